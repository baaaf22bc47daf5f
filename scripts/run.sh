#!/usr/bin/env bash
# Builds the demo and runs it; arguments go to the demo (scripts/run.sh --window); with
# --web it builds the web page and serves it on 127.0.0.1 at the address it prints. Only
# what building and running need is installed: no test or benchmark packages. On a
# desktop it runs until Escape or the window's close. Without a display it runs on a
# virtual X server for a few seconds and saves a screenshot under out/.
set -euo pipefail
cd "$(dirname "$0")/.."

# scripts/run.sh --web: the page, built and served on this machine only.
if [ "${1:-}" = "--web" ]; then
  bash scripts/build-web.sh
  exec python3 scripts/serve-site.py build-web/site
fi

bash scripts/deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEMO_BUILD_TESTS=OFF \
  -DDEMO_BUILD_BENCH=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target demo demo-render

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build-run/bin/demo "$@"
fi

mkdir -p out
display_number=99
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
  display_number=$((display_number + 1))
done
Xvfb ":$display_number" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "No display here: running the demo on a virtual X server ($DISPLAY, 640x480) for 4 seconds."
build-run/bin/demo "$@" &
demo_pid=$!
sleep 4
import -window root out/demo-screenshot.png
xdotool key Escape || true
for _ in $(seq 30); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$demo_pid" 2>/dev/null; then kill "$demo_pid"; fi
status=0
wait "$demo_pid" || status=$?
echo "The demo ended with status $status. Screenshot: out/demo-screenshot.png"
