#!/bin/sh
# Runs a command against a virtual X server of its own, started for it and stopped after:
#   with-xvfb.sh WIDTHxHEIGHTxDEPTH command [arguments...]
# Xvfb picks a free display number itself (-displayfd), so runs in parallel never meet.
# The exit status is the command's, or 1 when Xvfb cannot be started.
set -u
geometry=$1
shift
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
tries=0
while [ ! -s "$dir/display" ]; do
    tries=$((tries + 1))
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -gt 100 ]; then
        echo "with-xvfb: Xvfb did not start" >&2
        cat "$dir/xvfb.log" >&2
        kill "$xvfb" 2>/dev/null
        rm -rf "$dir"
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$dir"
exit "$status"
