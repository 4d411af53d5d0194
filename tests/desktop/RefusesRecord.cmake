# Runs korvane with --record FILE and a command that plays nothing to record, and holds it to
# refusing the pair: a non-zero status, a message that names --record, and no file written.
# Arguments: -DKORVANE=<program> -DFOLDER=<scratch folder> -DARGS=<arguments, split by '|'>.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
string(REPLACE "|" ";" arguments "${ARGS}")
set(recorded ${FOLDER}/run.kvr)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KORVANE_DATA_DIR=${FOLDER}/data
          ${KORVANE} --record ${recorded} ${arguments}
  WORKING_DIRECTORY ${FOLDER}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "korvane --record with ${arguments} ended with status 0:\n${output}${errors}")
endif()
if(NOT errors MATCHES "--record")
  message(FATAL_ERROR "the refusal does not name --record:\n${errors}")
endif()
file(GLOB written ${FOLDER}/run*)
if(written)
  message(FATAL_ERROR "a refused run wrote ${written}")
endif()
