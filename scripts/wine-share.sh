#!/usr/bin/env bash
# What showing the demo costs under Wine against Linux, side by side in one run: demo.exe
# under Wine and the Linux demo, each on an Xvfb screen of its own of the same size,
# both running at once; after a few seconds to settle, the processor time of each over
# the same span, as a share of one core: demo.exe's own thread (the process's main one),
# all threads of its Wine process, and all threads of the Linux demo. Not a test; BENCHMARKS.md gives
# its numbers.
#   scripts/wine-share.sh [fullscreen|window|both] [SECONDS]   (default fullscreen 10;
#                                       both: fullscreen, then a window, one line each)
#   SCREEN=WxH (default 1920x1080), DEMO (build/bin/demo), DEMO_EXE
#   (build-windows/bin/demo.exe), WINEPREFIX (default: a fresh prefix, made and removed)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-fullscreen}
seconds=${2:-10}
screen=${SCREEN:-1920x1080}
demo=${DEMO:-build/bin/demo}
demo_exe=${DEMO_EXE:-build-windows/bin/demo.exe}
case "$mode" in
  fullscreen) args=() ;;
  window) args=(--window) ;;
  both) ;;
  *) echo "usage: scripts/wine-share.sh [fullscreen|window|both] [SECONDS]" >&2; exit 2 ;;
esac
for program in "$demo" "$demo_exe"; do
  [ -x "$program" ] || { echo "wine-share: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}" $(cat "$work/xvfb.pids" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
  if [ -n "${own_prefix:-}" ]; then wineserver -k 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${WINEPREFIX:-}" ]; then
  own_prefix=1
  export WINEPREFIX=$work/prefix
  bash tests/wine/make-prefix.sh "$WINEPREFIX"
fi
# Both modes in the one prefix, each measured as a run of its own.
if [ "$mode" = both ]; then
  WINEPREFIX=$WINEPREFIX bash "$0" fullscreen "$seconds"
  WINEPREFIX=$WINEPREFIX bash "$0" window "$seconds"
  exit 0
fi
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="

# An Xvfb on the first free display from $1 on; its display number on stdout.
start_xvfb() {
  local n=$1
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  # Called in a command substitution, whose own pids+=() the script would never see.
  echo $! >>"$work/xvfb.pids"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  echo "$n"
}

# utime + stime of pid's threads $2 (its main thread: $pid; all of them: '*').
thread_ticks() {
  local pid=$1 sum=0 task
  for task in /proc/"$pid"/task/$2; do
    sum=$((sum + $(sed 's/.*) //' "$task/stat" | awk '{ print $12 + $13 }')))
  done
  echo "$sum"
}

# The process that runs demo.exe on display :$1: the one whose main thread Wine names so
# (other programs' demo.exe may run on other displays).
wine_process() {
  local pid
  for pid in $(pgrep -f 'demo\.exe'); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = demo.exe ] || continue
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=:$1"; then
      echo "$pid"
      return
    fi
  done
}

wine_display=$(start_xvfb 90)
DISPLAY=:$wine_display wine "$demo_exe" --data data "${args[@]}" >"$work/wine.log" 2>&1 &
pids+=($!)
linux_display=$(start_xvfb $((wine_display + 1)))
DISPLAY=:$linux_display "$demo" --data data "${args[@]}" >"$work/linux.log" 2>&1 &
linux_pid=$!
pids+=("$linux_pid")
sleep 5
wine_pid=$(wine_process "$wine_display")
[ -n "$wine_pid" ] || { echo "wine-share: demo.exe did not start" >&2; cat "$work/wine.log" >&2; exit 1; }

hz=$(getconf CLK_TCK)
before=("$(thread_ticks "$wine_pid" "$wine_pid")" "$(thread_ticks "$wine_pid" '*')"
  "$(thread_ticks "$linux_pid" '*')")
sleep "$seconds"
after=("$(thread_ticks "$wine_pid" "$wine_pid")" "$(thread_ticks "$wine_pid" '*')"
  "$(thread_ticks "$linux_pid" '*')")
share() { awk -v t=$(($2 - $1)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
exe=$(share "${before[0]}" "${after[0]}")
process=$(share "${before[1]}" "${after[1]}")
linux=$(share "${before[2]}" "${after[2]}")
echo "$mode on ${screen}, ${seconds} s: demo.exe thread ${exe} %, its Wine process ${process} %," \
  "the Linux demo ${linux} % of one core;" \
  "$(awk -v a="$exe" -v b="$linux" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }') x"
