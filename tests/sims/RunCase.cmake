# Runs one headless case (Cases.cmake) and holds its output to the desktop's, recorded in
# DesktopOutputs.cmake. Arguments: -DPROGRAM=<the program, with what runs it, "|" between
# words> -DCASE=<a sim case's name, or a replay file's>.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Cases.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DesktopOutputs.cmake)
string(REPLACE "|" ";" program "${PROGRAM}")
set(record_command "cmake -DKORVANE=build/debug/desktop/korvane -DGAME_TESTS=build/debug/tests/game_tests -P tests/sims/Record.cmake")

if(CASE MATCHES "[.]kvr$")
  # The settings a replay books go to a store in memory; the data folder is only looked at.
  execute_process(COMMAND ${program} sim --replay ${CMAKE_CURRENT_LIST_DIR}/${CASE}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output MATCHES "the same as the recorded battle's")
    message(FATAL_ERROR "the desktop's recorded battle ${CASE} did not replay to its digest "
      "(status ${status}):\n${output}${errors}\nIf the desktop build no longer replays it "
      "either, the battles changed on purpose: record them again with\n  ${record_command}")
  endif()
  return()
endif()

foreach(entry ${korvane_sim_cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  if(name STREQUAL CASE)
    list(GET fields 1 arguments)
  endif()
endforeach()
if(NOT DEFINED arguments)
  message(FATAL_ERROR "no sim case named ${CASE} in Cases.cmake")
endif()
separate_arguments(arguments UNIX_COMMAND "${arguments}")
execute_process(COMMAND ${program} sim ${arguments}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
string(SHA256 printed "${output}")
if(NOT status EQUAL 0 OR NOT printed STREQUAL "${desktop_output_${CASE}}")
  string(REGEX MATCH "[^\n]*\n?$" last "${output}")
  message(FATAL_ERROR "korvane sim ${arguments} (status ${status}) printed other bytes than the "
    "desktop build recorded: SHA-256 ${printed}, ending \"${last}\"; the desktop's ended "
    "\"${desktop_last_line_${CASE}}\".\n${errors}\nIf the desktop build's battles changed on "
    "purpose, record them again with\n  ${record_command}")
endif()
