# Writes the CTest file that runs every case of broken-resources.sh as a test of its own, so
# that the cases share the machine with the other tests instead of holding its slots for the
# length of the whole matrix. The cases are those the script lists for the resources the build
# generated, so they are known only after the build. Arguments: -DSCRIPT=<broken-resources.sh>
# -DKORVANE=<program> -DRESOURCES=<resource folder> -DWORK=<scratch folder> -DOUTPUT=<file>.
execute_process(COMMAND bash ${SCRIPT} --list ${RESOURCES}
  OUTPUT_VARIABLE cases RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} --list ${RESOURCES} failed (${status})")
endif()
string(REPLACE "\n" ";" cases "${cases}")
set(tests "")
foreach(case IN LISTS cases)
  if(case STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" fields "${case}")
  list(GET fields 0 resource)
  list(GET fields 1 damage)
  set(name "BrokenResources.${resource}.${damage}")
  # A drawn battle is the longest of the runs, and these cases come last in the list: without
  # times from an earlier run, CTest starts the drawn ones first by their cost instead, rather
  # than leaving them to hold up the end, and keeps the short ones to fill it.
  set(cost "")
  if(case MATCHES " drawn")
    set(cost " COST 4")
  endif()
  string(APPEND tests
    "add_test([==[${name}]==] bash [==[${SCRIPT}]==] --one [==[${KORVANE}]==] "
    "[==[${RESOURCES}]==] [==[${WORK}]==] [==[${resource}]==] [==[${damage}]==])\n"
    # The home run, the drawn battle and the headless one each stop themselves long before.
    "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT 900${cost})\n")
endforeach()
# Rewritten only when the cases change, so that CTest sees the same file build after build.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL tests)
  file(WRITE ${OUTPUT} "${tests}")
endif()
