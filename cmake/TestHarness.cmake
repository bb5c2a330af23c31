# Tests: one process per test program, labelled with its layer. Under a cross build the programs
# run under Wine in a prefix inside the build tree, which a fixture creates before the first test
# and whose wineserver another fixture stops after the last.
if(CMAKE_CROSSCOMPILING)
  # Test programs run in TEST_WINEPREFIX and leave what they install there; scripts that need a
  # fresh user's or author's machine copy TEST_CLEAN_WINEPREFIX, in which nothing ever runs.
  set(TEST_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(TEST_CLEAN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix-clean)
  add_test(NAME wine_prefix_create
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix.sh create ${TEST_WINEPREFIX} ${TEST_CLEAN_WINEPREFIX})
  set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine LABELS wine)
  add_test(NAME wine_prefix_stop
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix.sh stop ${TEST_WINEPREFIX})
  set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine)

  # Screenshot tests draw through X11 into an Xvfb that the run starts on a free display and
  # stops at the end, in a prefix of their own; the pictures go to screenshots/.
  set(TEST_XVFB_DIR ${CMAKE_BINARY_DIR}/xvfb)
  set(TEST_X11_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix-x11)
  set(TEST_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
  add_test(NAME xvfb_start COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb.sh start ${TEST_XVFB_DIR})
  set_tests_properties(xvfb_start PROPERTIES FIXTURES_SETUP xvfb LABELS wine)
  add_test(NAME xvfb_stop COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb.sh stop ${TEST_XVFB_DIR})
  set_tests_properties(xvfb_stop PROPERTIES FIXTURES_CLEANUP xvfb LABELS wine)
  add_test(NAME wine_x11_prefix_create
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix.sh create-x11 ${TEST_X11_WINEPREFIX} ${TEST_CLEAN_WINEPREFIX})
  set_tests_properties(wine_x11_prefix_create PROPERTIES FIXTURES_SETUP winex11 FIXTURES_REQUIRED wine
    LABELS wine)
  add_test(NAME wine_x11_prefix_stop COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix.sh stop ${TEST_X11_WINEPREFIX})
  set_tests_properties(wine_x11_prefix_stop PROPERTIES FIXTURES_CLEANUP winex11 LABELS wine)
endif()

# add_screenshot_test(NAME LAYER COMMAND...) runs a script with the Xvfb display (in the file
# $XVFB_DIR/display), the X11 prefix ($WINEPREFIX) and the folder for its pictures
# ($SCREENSHOT_DIR).
function(add_screenshot_test name layer)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS ${layer} TIMEOUT 300
    FIXTURES_REQUIRED "wine;xvfb;winex11"
    ENVIRONMENT "WINEPREFIX=${TEST_X11_WINEPREFIX};XVFB_DIR=${TEST_XVFB_DIR};SCREENSHOT_DIR=${TEST_SCREENSHOT_DIR}")
endfunction()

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
