# One static library per folder: every .cpp below it is a source, so adding a
# file needs no edit here.
function(zolve_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/source ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/source ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# A test program that hangs fails after this long instead of holding CI.
set(ZOLVE_TEST_TIMEOUT 1200 CACHE STRING "Seconds before CTest fails a test program")

# What every CTest entry runs with, so that `ctest` alone works as
# scripts/test does: LeakSanitizer skips the outside libraries' own leaks
# (added to any options already set) and the fixtures are found.
function(zolve_test_environment test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "ZOLVE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "LSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
  set_property(TEST ${test} PROPERTY TIMEOUT ${ZOLVE_TEST_TIMEOUT})
endfunction()

# One test program per subsystem, from every .cpp in its tests folder.
function(zolve_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/headless_boxes.cpp)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Run by hand from any folder, a program still finds its fixtures.
  target_compile_definitions(test_${name} PRIVATE ZOLVE_TEST_DATA_DEFAULT="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main Threads::Threads)
  # One CTest entry per program: a sanitized process start per test case
  # would cost more than most of the cases themselves.
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  zolve_test_environment(${name})
endfunction()

# A test program that drives windows with real X input (xdotool) on its own
# X server, sharing the X input fixture.
function(zolve_x11_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  find_program(XVFB Xvfb)
  find_program(XDOTOOL xdotool)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/platform_x11/x_input_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/headless_boxes.cpp)
  list(REMOVE_DUPLICATES sources)
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/platform_x11)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main Threads::Threads)
  if(XVFB AND XDOTOOL)
    add_test(NAME ${name}
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-xvfb $<TARGET_FILE:test_${name}> --gtest_brief=1)
    zolve_test_environment(${name})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ZOLVE_HEADLESS=;XDOTOOL=${XDOTOOL}")
  endif()
endfunction()
