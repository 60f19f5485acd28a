# Delay-loaded imports for setup.exe. The loader resolves static imports (and
# what those DLLs import in turn) before the program can restrict the DLL
# search to the system folder, searching the program's own folder first. The
# shell and COM DLLs pull in further non-KnownDLLs that way, so setup.exe
# loads them on first use instead, after the restriction is in place.
function(vexal_delay_load target)
  find_program(VEXAL_DLLTOOL NAMES ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-dlltool x86_64-w64-mingw32-dlltool REQUIRED)
  find_program(VEXAL_NM NAMES ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-nm x86_64-w64-mingw32-nm REQUIRED)
  set(_dir ${CMAKE_BINARY_DIR}/delayload)
  file(MAKE_DIRECTORY ${_dir})
  foreach(_dll IN LISTS ARGN)
    set(_import /usr/x86_64-w64-mingw32/lib/lib${_dll}.a)
    set(_delay ${_dir}/lib${_dll}_delay.a)
    if(NOT EXISTS ${_delay})
      execute_process(COMMAND ${VEXAL_NM} -g ${_import} OUTPUT_VARIABLE _symbols COMMAND_ERROR_IS_FATAL ANY)
      string(REGEX MATCHALL "I __imp_[A-Za-z0-9_@?$]+" _imports "${_symbols}")
      list(TRANSFORM _imports REPLACE "^I __imp_" "")
      list(REMOVE_DUPLICATES _imports)
      list(JOIN _imports "\n" _exports)
      file(WRITE ${_dir}/${_dll}.def "LIBRARY ${_dll}.dll\nEXPORTS\n${_exports}\n")
      execute_process(COMMAND ${VEXAL_DLLTOOL} --input-def ${_dir}/${_dll}.def --dllname ${_dll}.dll
                              --output-delaylib ${_delay} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    target_link_libraries(${target} PRIVATE ${_delay})
  endforeach()
  target_link_libraries(${target} PRIVATE delayimp)
endfunction()
