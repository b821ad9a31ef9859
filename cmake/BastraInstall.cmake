# Installation (cmake --install): the program in bin/, its shared libraries
# with their data files in lib/bastra/ (a library reads its data beside
# itself), and the desktop's parts: the desktop entry, the hicolor icons and
# the shared-mime-info package of the program's file types.
include(GNUInstallDirs)

set(BASTRA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/bastra)

# Every shared library target of the program, below the folders given.
function(bastra_shared_libraries out)
  set(_all)
  foreach(dir ${ARGN})
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${_targets})
      get_target_property(_type ${t} TYPE)
      get_target_property(_src ${t} SOURCE_DIR)
      # Libraries that only the tests load stay out.
      if(_type STREQUAL "SHARED_LIBRARY" AND NOT _src MATCHES "/tests(/|$)")
        list(APPEND _all ${t})
      endif()
    endforeach()
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(_subdirs)
      bastra_shared_libraries(_sub ${_subdirs})
      list(APPEND _all ${_sub})
    endif()
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

bastra_shared_libraries(_bastra_libs ${PROJECT_SOURCE_DIR})
install(TARGETS ${_bastra_libs} LIBRARY DESTINATION ${BASTRA_INSTALL_LIBDIR})
if(TARGET bastra32)
  install(TARGETS bastra32 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_target_properties(bastra32 PROPERTIES INSTALL_RPATH "$ORIGIN/../${BASTRA_INSTALL_LIBDIR}")
endif()
foreach(t ${_bastra_libs})
  set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()

# The data files that the build copies beside the libraries.
get_property(_bastra_data GLOBAL PROPERTY BASTRA_DATA_FILES)
if(_bastra_data)
  install(FILES ${_bastra_data} DESTINATION ${BASTRA_INSTALL_LIBDIR})
endif()

set(_desktop ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${_desktop}/bastra32.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/bastra32-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME bastra32.xml)
foreach(size 16 32 48 64 128)
  install(FILES ${_desktop}/icons/bastra32-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME bastra32.png)
  install(FILES ${_desktop}/icons/bastra-document-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
          RENAME application-x-bastra-document.png)
endforeach()
