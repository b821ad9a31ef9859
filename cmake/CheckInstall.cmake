# Installs the build into a scratch prefix and checks what the desktop
# needs of it: the program (whose libraries all resolve from the prefix),
# the desktop entry, the icons and the file types' package.
# cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE _rc OUTPUT_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_rc})")
endif()
foreach(f bin/bastra32 share/applications/bastra32.desktop share/mime/packages/bastra32.xml
          share/icons/hicolor/32x32/apps/bastra32.png share/icons/hicolor/16x16/apps/bastra32.png
          share/icons/hicolor/48x48/mimetypes/application-x-bastra-document.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "${f} is not installed")
  endif()
endforeach()
file(GLOB _libs ${PREFIX}/lib*/bastra/libidelib.so ${PREFIX}/lib*/*/bastra/libidelib.so)
if(NOT _libs)
  message(FATAL_ERROR "the libraries are not installed in lib/bastra")
endif()
file(GLOB _data ${PREFIX}/lib*/bastra/*.qdb ${PREFIX}/lib*/*/bastra/*.qdb)
if(NOT _data)
  message(FATAL_ERROR "the libraries' data files are not installed beside them")
endif()
execute_process(COMMAND ldd ${PREFIX}/bin/bastra32 OUTPUT_VARIABLE _ldd RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR _ldd MATCHES "not found")
  message(FATAL_ERROR "the installed program does not find its libraries:\n${_ldd}")
endif()
string(REGEX MATCHALL "libidelib[^\n]*" _ide "${_ldd}")
if(NOT _ide MATCHES "${PREFIX}")
  message(FATAL_ERROR "the installed program loads the build's libraries, not its own: ${_ide}")
endif()
file(REMOVE_RECURSE ${PREFIX})
