# tw_add_test(NAME SOURCES... LIBS... [LABELS threaded] [RESOURCE_LOCK NAME])
# One executable per group of test files; CTest runs each test case in its own process.
# The environment the tests need is set by tests/support/TestMain.cpp, because properties with
# lists do not survive test discovery.
add_library(tw_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(tw_test_main PUBLIC GTest::gtest GTest::gmock)
target_compile_definitions(tw_test_main PRIVATE TW_TEST_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")

function(tw_add_test name)
  cmake_parse_arguments(T "" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tw_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} assets)
  # The thread-sanitizer tree runs only the tests that use threads, so it builds only those.
  if(TW_SANITIZE STREQUAL "thread" AND NOT T_LABELS STREQUAL "threaded")
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  # A test that hangs fails after 15 minutes instead of holding the run for ever; tests that guard
  # against runaway work (a backtracking matcher, a page too deep to lay out) rely on it.
  set(properties TIMEOUT 900)
  if(T_LABELS)
    list(APPEND properties LABELS ${T_LABELS})
  endif()
  # Tests that hold one fixed resource (a port the build fixes) run one at a time.
  if(T_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ${properties})
endfunction()
