# Include roots that keep the floors. Every source spells its includes from the repository root
# ("layer/file.h"), yet no target sees the whole root: each target gets a folder of its own in the build
# tree in which only the source folders it is made of appear (as links to them), and a library hands
# that folder on to whoever links it. A folder that a target neither is nor links is not found, so an
# include that climbs a floor, or reaches past what the target links, fails to build.

# tendril_include_root(TARGET FOLDER...): TARGET sees each FOLDER (a path from the repository root,
# such as imageserver/core) under its own name; a library hands it on to what links it. Once per target.
function(tendril_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "tendril_include_root(${target}): no folder ${folder}")
    endif()
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
