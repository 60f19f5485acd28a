# Resources of setup.exe: manifest and icon, and, once the package tool is
# known, the SETUP and PRODUCT packages made from the product folder.
set(VEXAL_SETUP_RC ${CMAKE_SOURCE_DIR}/resources/setup.rc)
if(NOT VEXAL_PACKAGE_TOOL)
  message(STATUS "VEXAL_PACKAGE_TOOL not set: setup.exe is built without SETUP and PRODUCT")
  return()
endif()

# Packs the folders into ${name}.pkg in the build folder. The tool's depfile
# lists every file and folder it read, so the package is made again when a
# product file changes, appears or goes away.
function(vexal_add_package name)
  set(_package ${CMAKE_CURRENT_BINARY_DIR}/${name}.pkg)
  add_custom_command(
    OUTPUT ${_package}
    COMMAND ${VEXAL_PACKAGE_TOOL} create --depfile ${_package}.d ${_package} ${ARGN}
    DEPENDS ${VEXAL_PACKAGE_TOOL} ${_standin_targets}
    DEPFILE ${_package}.d
    COMMENT "Packing ${name}"
    VERBATIM)
  set(VEXAL_${name}_PACKAGE ${_package} PARENT_SCOPE)
endfunction()

# The stand-ins for the player's files are built in this build and packed
# beside the product's own files.
set(_setup_sources ${VEXAL_PRODUCT_DIR}/setup)
set(_product_sources ${VEXAL_PRODUCT_DIR}/files)
set(_standin_targets)
if(TARGET product_standins)
  list(APPEND _setup_sources ${VEXAL_STANDIN_DIR}/setup)
  list(APPEND _product_sources ${VEXAL_STANDIN_DIR}/files)
  set(_standin_targets product_standins)
  foreach(_target standin_player standin_elevator standin_addon standin_menu64)
    if(TARGET ${_target})
      list(APPEND _standin_targets ${_target})
    endif()
  endforeach()
endif()
vexal_add_package(SETUP ${_setup_sources})
vexal_add_package(PRODUCT ${_product_sources})

set(_packages_rc ${CMAKE_CURRENT_BINARY_DIR}/setup_packages.rc)
file(CONFIGURE OUTPUT ${_packages_rc} CONTENT
"SETUP RCDATA \"${VEXAL_SETUP_PACKAGE}\"
PRODUCT RCDATA \"${VEXAL_PRODUCT_PACKAGE}\"
")
set_source_files_properties(${_packages_rc} PROPERTIES OBJECT_DEPENDS "${VEXAL_SETUP_PACKAGE};${VEXAL_PRODUCT_PACKAGE}")
list(APPEND VEXAL_SETUP_RC ${_packages_rc})
