# Resources of setup.exe: manifest and icon, and, once the package tool is
# known, the SETUP and PRODUCT packages made from the product folder.
set(VEXAL_SETUP_RC ${CMAKE_SOURCE_DIR}/resources/setup.rc)
