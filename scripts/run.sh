#!/usr/bin/env bash
# Builds the demo and runs it; arguments go to the demo (scripts/run.sh --window); with
# --web it builds the web page and serves it on 127.0.0.1 at the address it prints. Only
# what building and running need is installed: no test or benchmark packages. On a
# desktop it runs until Escape or the window's close. Without a display it runs on a
# virtual X server, as large as the window asked for, for a few seconds and saves a
# screenshot under out/; a demo that ends before then (a bad option, a missing picture)
# leaves no screenshot. Either way the status is the demo's.
# RUN_DEMO=PROGRAM runs that program instead of building one (build/bin/demo, say);
# JOBS=N builds with N jobs (default: one a processor), as the other scripts do.
set -euo pipefail
cd "$(dirname "$0")/.."

# scripts/run.sh --web: the page, built and served on this machine only.
if [ "${1:-}" = "--web" ]; then
  bash scripts/build-web.sh
  exec python3 scripts/serve-site.py build-web/site
fi

bash scripts/deps.sh run
demo=${RUN_DEMO:-build-run/bin/demo}
if [ -z "${RUN_DEMO:-}" ]; then
  cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEMO_BUILD_TESTS=OFF \
    -DDEMO_BUILD_BENCH=OFF >/dev/null
  cmake --build build-run -j "${JOBS:-$(nproc)}" --target demo demo-render
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo" "$@"
fi

# The virtual screen: the window's size for --window (and --scale N, default 2), with room
# for its frame; 640x480 for the fullscreen mode, which needs only 320x240.
screen_size() {
  local window=false scale=2 previous=""
  for arg in "$@"; do
    case "$arg" in
      --window) window=true ;;
      --scale=*) scale=${arg#--scale=} ;;
    esac
    if [ "$previous" = --scale ]; then scale=$arg; fi
    previous=$arg
  done
  # A scale the demo refuses ends it before any window; the screen's size does not matter.
  if ! $window || ! [[ "$scale" =~ ^[1-8]$ ]]; then
    echo 640x480
    return
  fi
  local width=$((320 * scale + 64)) height=$((240 * scale + 64))
  echo "$((width > 640 ? width : 640))x$((height > 480 ? height : 480))"
}

screen=$(screen_size "$@")
display_file=$(mktemp)
# The server picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
if ! [ -s "$display_file" ]; then
  echo "run.sh: the virtual X server (Xvfb) did not start" >&2
  exit 1
fi
display_number=$(cat "$display_file")
export DISPLAY=":$display_number"

echo "No display here: running the demo on a virtual X server ($DISPLAY, $screen) for 4 seconds."
"$demo" "$@" &
demo_pid=$!
for _ in $(seq 40); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$demo_pid" 2>/dev/null; then
  status=0
  wait "$demo_pid" || status=$?
  echo "The demo ended early, with status $status; no screenshot was taken."
  exit "$status"
fi
mkdir -p out
rm -f out/demo-screenshot.png
import -window root out/demo-screenshot.png
xdotool key Escape || true
for _ in $(seq 30); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$demo_pid" 2>/dev/null; then kill "$demo_pid"; fi
status=0
wait "$demo_pid" || status=$?
echo "The demo ended with status $status. Screenshot: out/demo-screenshot.png"
exit "$status"
