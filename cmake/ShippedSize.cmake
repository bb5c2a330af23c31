# The programs and the library we ship travel inside every setup.exe, so their code is built for
# size: -Os (the time goes to files, zlib and Windows, not to our code, and zlib comes built), each
# function and object in a section of its own, and the linker drops the sections nothing uses.
# Release builds for Windows only (BUILD_FOR_SIZE); the tests' own code keeps the usual flags.
function(build_for_size directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      target_compile_options(${target} PRIVATE
        $<$<CONFIG:Release,MinSizeRel>:-Os -ffunction-sections -fdata-sections>)
    endif()
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-Wl,--gc-sections>)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    build_for_size(${subdirectory})
  endforeach()
endfunction()
