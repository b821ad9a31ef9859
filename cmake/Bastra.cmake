# Helpers shared by every library of the build.

# bastra_add_tests(<name> <libs...>): one GoogleTest executable from the
# tests/*.cpp files of the calling folder, registered test by test with CTest.
function(bastra_add_tests name)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  # A test folder with its own main.cpp (one that makes a QApplication, say)
  # does without gtest_main.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  # Where the tests find their fixture files (tests/data): the folder as
  # the build names it, not __FILE__, which a compiler cache may shorten.
  target_compile_definitions(${name} PRIVATE BASTRA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
  # The tests' scratch folder and user data folder reach every test through
  # ctest's own environment: a discovered test's ENVIRONMENT property keeps
  # only its first variable.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/bastra_testenv.cmake)
endfunction()

file(WRITE ${CMAKE_BINARY_DIR}/bastra_testenv.cmake
  "set(ENV{BASTRA_TEST_TMP} \"${CMAKE_BINARY_DIR}/testtmp\")\n"
  "set(ENV{XDG_DATA_HOME} \"${CMAKE_BINARY_DIR}/testtmp/userdata\")\n")

# bastra_add_resources(<target> <deliverable> [<folder>]): compiles the text
# and image resources under resources/<deliverable>/ (or the folder given)
# into the target, where the library's module object finds them under
# ":/<deliverable>/".
function(bastra_add_resources target deliverable)
  if(ARGC GREATER 2)
    set(_base ${ARGV2})
  else()
    set(_base ${PROJECT_SOURCE_DIR}/resources/${deliverable})
  endif()
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE ${_base} ${_base}/*)
  if(NOT _files)
    return()
  endif()
  set(_abs)
  foreach(f ${_files})
    list(APPEND _abs ${_base}/${f})
  endforeach()
  qt_add_resources(${target} "${target}_resources"
    PREFIX "/${deliverable}"
    BASE ${_base}
    FILES ${_abs})
endfunction()

# bastra_copy_data(<target> <files...>): copies data files beside the
# built libraries, where the libraries look for them; the installation puts
# them beside the installed libraries.
function(bastra_copy_data target)
  set_property(GLOBAL APPEND PROPERTY BASTRA_DATA_FILES ${ARGN})
  foreach(f ${ARGN})
    get_filename_component(_name ${f} NAME)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/bin/${_name})
  endforeach()
endfunction()

# The program's version information, as the title blocks print it and the
# About and splash boxes show it.
set(BASTRA_PRODUCT_NAME "Bastra" CACHE STRING "Product name printed in the reports")
set(BASTRA_LEGAL_COPYRIGHT "Copyright (C) Quorvane" CACHE STRING "Legal notice printed in the reports")
set(BASTRA_SPECIAL_BUILD "" CACHE STRING "Special-build note of the version information (empty: none)")

# bastra_add_version_info(<target> <deliverable>): compiles the version
# information (versioninfo.h) into the target's resources under
# ":/<deliverable>/version/version.txt".
function(bastra_add_version_info target deliverable)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_version)
  set(_text "ProductName=${BASTRA_PRODUCT_NAME}\nProductVersion=${PROJECT_VERSION}\nLegalCopyright=${BASTRA_LEGAL_COPYRIGHT}\n")
  if(BASTRA_SPECIAL_BUILD)
    string(APPEND _text "SpecialBuild=${BASTRA_SPECIAL_BUILD}\n")
  endif()
  file(CONFIGURE OUTPUT ${_dir}/version/version.txt CONTENT "${_text}")
  qt_add_resources(${target} "${target}_version"
    PREFIX "/${deliverable}"
    BASE ${_dir}
    FILES ${_dir}/version/version.txt)
endfunction()
