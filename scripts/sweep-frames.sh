#!/usr/bin/env bash
# Whether the web build's trigonometry (emscripten's musl) can change a frame against
# the native build's (glibc): demo-sweep digests the deformed grid and the crossfade
# weight at every clock value of a range in both builds, natively and under node; where
# a digest differs, it digests the texture mapped through that grid from a texture
# whose every texel is its own index, which is equal exactly when every pixel takes the
# same texel, i.e. when the frame is the same for any pictures. Not part of the test
# command (it takes minutes); it needs build/ and build-web/ (scripts/build-web.sh).
#   sweep-frames.sh [FROM COUNT STEP]...   default: every clock value of the first
#                                          2^26 ms, and every 61st over all of 2^32
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-6}
native=(build/bin/demo-sweep)
web=(node build-web/simd/bin/demo-sweep.js)
cmake --build build --target demo-sweep >/dev/null
cmake --build build-web/simd --target demo-sweep >/dev/null

ranges=("$@")
if [ ${#ranges[@]} -eq 0 ]; then ranges=(0 67108864 1 0 70409299 61); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

total=0
grid_differs=0
map_differs=0
for ((r = 0; r < ${#ranges[@]}; r += 3)); do
  from=${ranges[r]} count=${ranges[r + 1]} step=${ranges[r + 2]}
  total=$((total + count))
  echo "clock values $from, $((from + step)), ... ($count of them)"
  rm -f "$work"/*
  # Native and web pieces of 4096 clock values a line.
  per=$(((count + jobs - 1) / jobs))
  for ((piece = 0; piece < jobs; ++piece)); do
    start=$((piece * per)); n=$per
    [ $((start + n)) -gt "$count" ] && n=$((count - start))
    [ "$n" -le 0 ] && continue
    first=$(((from + start * step) % 4294967296))
    echo "$first $n native $piece"
    echo "$first $n web $piece"
  done > "$work/pieces"
  # shellcheck disable=SC2016
  xargs -P "$jobs" -L 1 bash -c '
    if [ "$2" = native ]; then run=(build/bin/demo-sweep); else run=(node build-web/simd/bin/demo-sweep.js); fi
    "${run[@]}" "$0" "$1" '"$step"' 4096 > "'"$work"'/$2.$3"' < "$work/pieces"
  # The pieces in their order (piece 10 after 9), those that were run.
  : > "$work/native"
  : > "$work/web"
  for ((piece = 0; piece < jobs; ++piece)); do
    if [ -f "$work/native.$piece" ]; then
      cat "$work/native.$piece" >> "$work/native"
      cat "$work/web.$piece" >> "$work/web"
    fi
  done
  # Each differing line of 4096 again, one clock value a line.
  paste -d' ' "$work/native" "$work/web" | awk '$2 != $4 { print $1 }' > "$work/chunks"
  : > "$work/ticks"
  while read -r first; do
    paste -d' ' <("${native[@]}" "$first" 4096 "$step" 1) <("${web[@]}" "$first" 4096 "$step" 1) |
      awk '$2 != $4 { print $1 }' >> "$work/ticks"
  done < "$work/chunks"
  while read -r t; do
    grid_differs=$((grid_differs + 1))
    if [ "$("${native[@]}" "$t" 1 1 1 map)" != "$("${web[@]}" "$t" 1 1 1 map)" ]; then
      map_differs=$((map_differs + 1))
      echo "  clock value $t: the mapped texels differ"
    else
      echo "  clock value $t: a grid point differs, every texel the same"
    fi
  done < "$work/ticks"
done
echo "$total clock values: $grid_differs with a grid point that differs, $map_differs with a frame that can differ"
[ "$map_differs" -eq 0 ]
