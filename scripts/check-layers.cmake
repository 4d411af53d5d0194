# Lists the game's layers with what each links, and fails when a folder of Classes/ includes a
# folder above it or one it does not link, or is no layer at all. The build already refuses such
# an include where it is compiled; this says so for the whole tree at once, headers included.
#
#   cmake -P scripts/check-layers.cmake build/debug/game-layers.cmake [Classes]
#
# The layers file is written when the build is configured (Classes/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)

if(CMAKE_ARGC LESS 4)
  message(FATAL_ERROR "usage: cmake -P check-layers.cmake <game-layers.cmake> [<source folder>]")
endif()
set(layer_file "${CMAKE_ARGV3}")
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/../Classes" ABSOLUTE)
if(CMAKE_ARGC GREATER 4)
  set(source "${CMAKE_ARGV4}")
endif()
if(NOT EXISTS "${layer_file}")
  message(FATAL_ERROR "no layers file at ${layer_file}: configure the build first")
endif()
set(layers "")
include("${layer_file}")

# Every layer a folder may include: itself, what it links and, through them, what they link.
function(reachable_layers folder out)
  set(seen ${folder})
  set(queue ${below_${folder}})
  while(queue)
    list(POP_FRONT queue next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND queue ${below_${next}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(findings "")
foreach(folder ${layers})
  list(JOIN links_${folder} " " links)
  message(STATUS "${folder}: links ${links}")
  list(FIND layers ${folder} level)
  reachable_layers(${folder} reachable)
  # The browser build's own sources of a folder, in its web/ folder, are held to the same order.
  file(GLOB files "${source}/${folder}/*.h" "${source}/${folder}/*.cpp"
                  "${source}/${folder}/web/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^#include \"[A-Za-z0-9_]+/")
    get_filename_component(name "${file}" NAME)
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([A-Za-z0-9_]+)/.*" "\\1" target "${line}")
      list(FIND layers ${target} target_level)
      if(target_level LESS 0 OR target IN_LIST reachable)
        continue()
      endif()
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(target_level GREATER level)
        list(APPEND findings "${folder}/${name} includes ${header}, a layer above ${folder}")
      else()
        list(APPEND findings "${folder}/${name} includes ${header}, which ${folder} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB entries LIST_DIRECTORIES true "${source}/*")
foreach(entry ${entries})
  get_filename_component(name "${entry}" NAME)
  if(IS_DIRECTORY "${entry}" AND NOT name IN_LIST layers)
    list(APPEND findings "${name} is a folder of the game but no layer")
  endif()
endforeach()

if(findings)
  list(JOIN findings "\n  " text)
  message(FATAL_ERROR "The game's layers are crossed:\n  ${text}")
endif()
message(STATUS "No folder includes a folder above it or one it does not link.")
