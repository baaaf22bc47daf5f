#!/usr/bin/env bash
# The clip benchmark: demo-render's sequence of 600 frames (10 s at 60 frames a second)
# as PNG files and as raw frames on stdout, drawn on one thread and on all the
# processors it may use, timed whole (process start to exit) and given in frames a
# second. Every file and stream of the run on all processors must equal the one-thread
# run's byte for byte; the goal is a PNG sequence at least 5 times as fast on all
# processors as on one, where there are 8 or more.
#   bench/clip-bench.sh [--render PROGRAM] [--runs N] [--count N] [DEMO-RENDER OPTIONS...]
# PROGRAM defaults to build/bin/demo-render; each time is the median of N runs (3);
# further options (--scale 2, --png-level 6) go to every run.
set -euo pipefail

render=build/bin/demo-render
runs=3
count=600
while [ $# -gt 0 ]; do
  case $1 in
    --render) render=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    *) break ;;
  esac
done
extra=("$@")
[ -x "$render" ] || { echo "clip-bench: no demo-render at $render (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
processors=$(nproc)
clip=(--ticks 0 --fps 60 --count "$count" "${extra[@]}")

# Seconds of one run of the command, to the millisecond.
seconds_of() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo "scale=3; ($end - $start) / 1000000000" | bc
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

# The median seconds of the PNG sequence on jobs threads, its files left in $work/jobs.
time_png() {
  local jobs=$1 times=() i
  for ((i = 0; i < runs; i++)); do
    rm -rf "${work:?}/$jobs"
    mkdir "$work/$jobs"
    times+=("$(seconds_of "$render" "${clip[@]}" --jobs "$jobs" --out "$work/$jobs/f.png")")
  done
  median "${times[@]}"
}

time_raw() {
  local jobs=$1 times=() i
  for ((i = 0; i < runs; i++)); do
    times+=("$(seconds_of sh -c '"$@" >/dev/null' sh "$render" "${clip[@]}" --jobs "$jobs" --out -)")
  done
  median "${times[@]}"
}

same=yes
png_one=$(time_png 1)
png_all=$(time_png "$processors")
diff -rq "$work/1" "$work/$processors" >/dev/null || same=no
raw_one=$(time_raw 1)
raw_all=$(time_raw "$processors")
[ "$("$render" "${clip[@]}" --jobs 1 --out - | sha256sum)" = \
  "$("$render" "${clip[@]}" --jobs "$processors" --out - | sha256sum)" ] || same=no

rate() { echo "scale=1; $count / $1" | bc; }
printf 'demo-render %s, %d frames, %d processors, median of %d runs\n' \
  "${extra[*]:-(defaults)}" "$count" "$processors" "$runs"
printf '%-22s %8s %10s %9s\n' "clip" "seconds" "frames/s" "speed-up"
printf '%-22s %8s %10s %9s\n' "png, 1 thread" "$png_one" "$(rate "$png_one")" ""
printf '%-22s %8s %10s %8sx\n' "png, $processors threads" "$png_all" "$(rate "$png_all")" \
  "$(echo "scale=2; $png_one / $png_all" | bc)"
printf '%-22s %8s %10s %9s\n' "raw stdout, 1 thread" "$raw_one" "$(rate "$raw_one")" ""
printf '%-22s %8s %10s %8sx\n' "raw stdout, $processors thr." "$raw_all" "$(rate "$raw_all")" \
  "$(echo "scale=2; $raw_one / $raw_all" | bc)"
echo "files and stream the same on 1 and $processors threads: $same"
if [ "$processors" -lt 8 ]; then
  echo "goal (png 5x faster on all processors): not checked, fewer than 8 processors"
elif [ "$(echo "$png_one >= 5 * $png_all" | bc)" = 1 ] && [ "$same" = yes ]; then
  echo "goal (png 5x faster on all processors): PASS"
else
  echo "goal (png 5x faster on all processors): MISS"
fi
[ "$same" = yes ]
