# Real PE images with version resources, made by the resource compiler and the mingw-w64 linkers
# for every build (the native one too, whose own reader parses them). They land in
# version_fixtures/ beside the test program; nothing of them is kept in the repository.
find_program(FIXTURE_CC64 x86_64-w64-mingw32-gcc REQUIRED)
find_program(FIXTURE_RC64 x86_64-w64-mingw32-windres REQUIRED)
find_program(FIXTURE_CC32 i686-w64-mingw32-gcc REQUIRED)
find_program(FIXTURE_RC32 i686-w64-mingw32-windres REQUIRED)

set(VERSION_FIXTURE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/version_fixtures)
set(VERSION_FIXTURE_DIR ${CMAKE_CURRENT_BINARY_DIR}/version_fixtures)
set(VERSION_FIXTURES)

# add_version_fixture(FILE BITS [RC file.rc] [DEFINES -D...]): FILE is a DLL when it ends in .dll,
# else an EXE; BITS is 32 or 64. Without RC the image has no resources at all.
function(add_version_fixture file bits)
  cmake_parse_arguments(ARG "" "RC" "DEFINES" ${ARGN})
  set(output ${VERSION_FIXTURE_DIR}/${file})
  set(cc ${FIXTURE_CC${bits}})
  # The 32-bit compiler prefixes C symbols with an underscore.
  if(bits EQUAL 32)
    set(entry _FixtureEntry)
  else()
    set(entry FixtureEntry)
  endif()
  set(link_options -nostdlib -Wl,--no-insert-timestamp -Wl,-e,${entry})
  if(file MATCHES "\\.dll$")
    list(APPEND link_options -shared)
  endif()
  set(objects)
  set(depends ${VERSION_FIXTURE_SOURCES}/stub.c)
  if(ARG_RC)
    set(resource ${VERSION_FIXTURE_DIR}/${file}.res.o)
    add_custom_command(OUTPUT ${resource}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VERSION_FIXTURE_DIR}
      COMMAND ${FIXTURE_RC${bits}} ${ARG_DEFINES} -i ${VERSION_FIXTURE_SOURCES}/${ARG_RC} -O coff -o ${resource}
      DEPENDS ${VERSION_FIXTURE_SOURCES}/${ARG_RC}
      VERBATIM)
    list(APPEND objects ${resource})
    list(APPEND depends ${resource})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VERSION_FIXTURE_DIR}
    COMMAND ${cc} ${link_options} -o ${output} ${VERSION_FIXTURE_SOURCES}/stub.c ${objects}
    DEPENDS ${depends}
    VERBATIM)
  set(VERSION_FIXTURES ${VERSION_FIXTURES} ${output} PARENT_SCOPE)
endfunction()

add_version_fixture(full64.exe 64 RC full.rc)
add_version_fixture(full32.dll 32 RC full.rc)
add_version_fixture(driver64.dll 64 RC driver.rc)
add_version_fixture(font32.dll 32 RC font.rc)
add_version_fixture(strings-only64.dll 64 RC strings-only.rc)
add_version_fixture(no-resources32.exe 32)
add_version_fixture(english64.dll 64 RC languages.rc DEFINES -DWITH_ENGLISH)
add_version_fixture(neutral32.dll 32 RC languages.rc)
foreach(version 1.2.3.4 1.10.0.0 9.9.9.9 10.0.0.0)
  string(REPLACE "." "," commas ${version})
  add_version_fixture(v${version}.dll 64 RC versioned.rc DEFINES -DFIXTURE_VERSION=${commas})
endforeach()
# A second file of an existing version: equal versions, different files.
add_version_fixture(v1.2.3.4-copy.dll 32 RC versioned.rc DEFINES -DFIXTURE_VERSION=1,2,3,4)

add_custom_target(version_fixtures DEPENDS ${VERSION_FIXTURES})
