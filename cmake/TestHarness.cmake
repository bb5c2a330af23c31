# Tests: one process per test program, labelled with its layer. Under a cross build the programs
# run under Wine in a prefix inside the build tree, which a fixture creates before the first test
# and whose wineserver another fixture stops after the last.
if(CMAKE_CROSSCOMPILING)
  set(TEST_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  add_test(NAME wine_prefix_create
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix.sh create ${TEST_WINEPREFIX})
  set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine LABELS wine)
  add_test(NAME wine_prefix_stop
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix.sh stop ${TEST_WINEPREFIX})
  set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine)
endif()

# add_layer_test(NAME LAYER SOURCES... [LIBRARIES ...]) builds a GoogleTest program and registers it.
function(add_layer_test name layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main project_warnings)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS ${layer} TIMEOUT 600)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine
      ENVIRONMENT "WINEPREFIX=${TEST_WINEPREFIX}")
  endif()
endfunction()
