# Written by Record.cmake from the desktop build: the SHA-256 of what `korvane sim`
# printed for each case of Cases.cmake, and its last line.
set(desktop_output_timed-battles 25bc610bc3fe19e2a25fb3266c6d7d6ec706369c33e0d024963db4c16745c1ca)
set(desktop_last_line_timed-battles "digest 0fd3a76b24534377")
set(desktop_output_elimination-battles e83d6f844af4444b8e233cc4d0055f630eb68d2c42260cdabe1603348a1ce525)
set(desktop_last_line_elimination-battles "digest d3247a56d3b35860")
set(desktop_output_timed-battles-as-json 09f5a60cdaf28bdee89b2519fb9be8d95dae405b80476b359b43e735943f08fe)
set(desktop_last_line_timed-battles-as-json "{\"digest\":\"433833d2c410a273\"}")
set(desktop_output_every-stage 7122d5c3071deef7594b946ea9a96e7de1791f8e5062ebe27326ce2589da148f)
set(desktop_last_line_every-stage "lowest enemy stage: 9, 0 %")
set(desktop_output_one-stage-as-json 2a9dd462635c8ee2d1f0ab07f703c646cf5c8a16701acd51e2a0df4940f8280a)
set(desktop_last_line_one-stage-as-json "{\"lowestEnemyStage\":{\"stage\":7,\"clearRate\":100.0}}")
