# Our own code builds with warnings as errors; third-party headers come in as
# system includes so their warnings stay theirs.
function(harvestline_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Werror
    # GCC 12 reports false -Wrestrict positives inside std::string concatenation.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    # The fuzz build (clang) keeps warnings as warnings.
    $<$<BOOL:${HARVESTLINE_FUZZ}>:-Wno-error>)
endfunction()

# One library per top folder: every .cpp under the folder, the repository root
# as include root ("platform/core/GameObject.h").
function(harvestline_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  harvestline_warnings(${name})
endfunction()

# A library built from several top folders ("game" spans gameplay/, production/, ...).
# An empty set of sources gives an interface library, so empty folders may wait.
function(harvestline_multi_folder_library name)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    harvestline_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
  endif()
endfunction()
