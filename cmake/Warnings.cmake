# Warnings are errors in our code (not in GoogleTest's). Link project_warnings to every target of ours.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wconversion -Wsign-conversion -Wold-style-cast -Wshadow
  -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wcast-align
  -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
  -Wmissing-declarations -Wundef -Wuseless-cast -Wduplicated-cond -Wlogical-op
  # GCC 12 reports impossible overlaps in std::string::insert at -O3 (GCC bug 105651).
  -Wno-restrict)
# clang (the fuzzing build) does not know every GCC warning above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(project_warnings INTERFACE -Wno-unknown-warning-option)
endif()
if(WIN32)
  # Wide-character Win32 API throughout; text is UTF-8 inside the program.
  target_compile_definitions(project_warnings INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0601)
endif()
