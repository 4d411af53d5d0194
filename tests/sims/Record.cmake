# Records what the desktop build prints for each case of Cases.cmake into DesktopOutputs.cmake,
# and the desktop's recorded battles beside it, from a desktop build of the tree as it is:
#
#   cmake -DKORVANE=build/debug/desktop/korvane -DGAME_TESTS=build/debug/tests/game_tests \
#         -P tests/sims/Record.cmake
#
# For when the desktop's battles change on purpose (the rules, the bots, the content).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Cases.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})

# The replay suite plays its battles through the keys as a player would and keeps the records.
set(scratch ${here}/.recording)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KORVANE_KEEP_REPLAYS=${here} KORVANE_DATA_DIR=${scratch}
          SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          ${GAME_TESTS} --gtest_filter=ReplayBattleTest.*
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
file(REMOVE_RECURSE ${scratch})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the replay suite failed (${status}); nothing is recorded:\n${errors}")
endif()

string(CONCAT text "# Written by Record.cmake from the desktop build: the SHA-256 of what "
  "`korvane sim`\n# printed for each case of Cases.cmake, and its last line.\n")
foreach(entry ${korvane_sim_cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 arguments)
  separate_arguments(arguments UNIX_COMMAND "${arguments}")
  execute_process(COMMAND ${KORVANE} sim ${arguments}
    OUTPUT_VARIABLE output ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "korvane sim ${arguments} failed (${status})")
  endif()
  string(SHA256 printed "${output}")
  string(REGEX MATCH "[^\n]*\n?$" last "${output}")
  string(STRIP "${last}" last)
  string(REPLACE "\"" "\\\"" last "${last}")
  string(APPEND text "set(desktop_output_${name} ${printed})\n"
                     "set(desktop_last_line_${name} \"${last}\")\n")
endforeach()
file(WRITE ${here}/DesktopOutputs.cmake "${text}")
message(STATUS "Recorded ${here}/DesktopOutputs.cmake and the battles beside it")
