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

# The include root of a top folder: a folder of the build tree that holds only a link to it,
# so "platform/core/GameObject.h" resolves for the libraries that link the folder's library
# and for no other. An include that reaches a folder its library does not link fails to
# compile (and scripts/check-layers.sh names it).
function(harvestline_folder_include_roots target scope)
  foreach(folder ${ARGN})
    set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
    if(NOT EXISTS "${root}/${folder}")
      file(MAKE_DIRECTORY "${root}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} "${root}")
  endforeach()
endfunction()

# One library per top folder: every .cpp under the folder, included as "folder/...".
function(harvestline_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  add_library(${name} STATIC ${sources})
  harvestline_folder_include_roots(${name} PUBLIC ${folder})
  harvestline_warnings(${name})
endfunction()

# A library built from several top folders ("brindle" spans shell/ and monetization/).
# An empty set of sources gives an interface library, so empty folders may wait.
function(harvestline_multi_folder_library name)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    harvestline_folder_include_roots(${name} PUBLIC ${ARGN})
    harvestline_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    harvestline_folder_include_roots(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# A floor of the game: one top folder, its own library, linking only the floors and
# libraries below it.
function(harvestline_floor name folder)
  harvestline_multi_folder_library(${name} ${folder})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
