# korvane_sim_tests(<prefix> <program>...): a test for each case of Cases.cmake, holding what
# <program> (with what runs it) prints to the desktop build's recorded output. The desktop
# suite runs them too, so that a change to the battles shows at once and is recorded again.
function(korvane_sim_tests prefix)
  include(${PROJECT_SOURCE_DIR}/tests/sims/Cases.cmake)
  list(JOIN ARGN "|" program)
  set(names ${korvane_replay_cases})
  foreach(entry ${korvane_sim_cases})
    string(REGEX REPLACE "[|].*" "" name "${entry}")
    list(APPEND names ${name})
  endforeach()
  foreach(name ${names})
    add_test(NAME ${prefix}.PrintsWhatTheDesktopPrints.${name}
      COMMAND ${CMAKE_COMMAND} "-DPROGRAM=${program}" -DCASE=${name}
              -P ${PROJECT_SOURCE_DIR}/tests/sims/RunCase.cmake)
    set_tests_properties(${prefix}.PrintsWhatTheDesktopPrints.${name} PROPERTIES
      ENVIRONMENT KORVANE_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data-sims-${prefix}-${name})
  endforeach()
endfunction()
