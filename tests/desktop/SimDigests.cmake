# Runs `korvane sim` on one rule three times: twice with one seed, whose outputs must be the
# same byte for byte and end with the same digest, and once with another seed, whose digest
# must differ. The player's data folder must stay as it was: the simulation keeps a store of
# its own. Arguments: -DKORVANE=<program> -DRULE=<timed|elimination> -DDATA_DIR=<folder>.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(WRITE ${DATA_DIR}/settings.sqlite "the player's own saves")
file(SHA256 ${DATA_DIR}/settings.sqlite saves_before)

function(simulate seed output_var digest_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KORVANE_DATA_DIR=${DATA_DIR}
            ${KORVANE} sim --rule ${RULE} --seconds 20 --seed ${seed}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "korvane sim --seed ${seed} failed (${status}):\n${errors}")
  endif()
  if(NOT output MATCHES "\ndigest ([0-9a-f]+)\n$")
    message(FATAL_ERROR "no digest at the end of the output:\n${output}")
  endif()
  set(${output_var} "${output}" PARENT_SCOPE)
  set(${digest_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

simulate(7 first first_digest)
simulate(7 again again_digest)
simulate(8 other other_digest)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "two runs with seed 7 printed different outputs:\n${first}\n----\n${again}")
endif()
if(first_digest STREQUAL other_digest)
  message(FATAL_ERROR "seeds 7 and 8 ended in the same digest ${first_digest}")
endif()

file(GLOB left ${DATA_DIR}/*)
file(SHA256 ${DATA_DIR}/settings.sqlite saves_after)
list(LENGTH left count)
if(NOT count EQUAL 1 OR NOT saves_before STREQUAL saves_after)
  message(FATAL_ERROR "the simulation touched the player's data folder: ${left}")
endif()
message(STATUS "${RULE}: seed 7 gives ${first_digest} twice, seed 8 gives ${other_digest}")
