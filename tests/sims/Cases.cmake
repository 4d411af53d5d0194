# The headless runs whose output every build of the program must print byte for byte as the
# desktop build does: `korvane sim` with these arguments, and the desktop's recorded battles
# (the .kvr files beside this one) played again with `korvane sim --replay`.
set(korvane_sim_cases
  "timed-battles|--battles 3 --seed 11"
  "elimination-battles|--rule elimination --battles 3 --seed 3"
  "timed-battles-as-json|--json --battles 2 --seconds 60 --seed 5"
  "every-stage|--stages 1-40 --battles 2 --seed 300"
  "one-stage-as-json|--stage 7 --battles 3 --json")
set(korvane_replay_cases arena.kvr arena-revived.kvr stage.kvr)
