#!/bin/sh
# Runs the desktop program where no display can be found: it must stop at once, failing, with
# one line that points to --offscreen.
program="$1"
shift
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" "$@" 2>&1 >/dev/null)
status=$?
printf '%s\n' "$output"
[ "$status" -ne 0 ] || { echo "exit status 0"; exit 1; }
printf '%s\n' "$output" | grep -v '^\[' | grep -c -- '--offscreen' | grep -qx 1
