#!/usr/bin/env bash
# Draws the same frames with two demo-render programs and fails unless every file is the
# same byte for byte: over a table of clock values and every depth, from pictures made
# here for the purpose (not the project's own), so that any picture content is covered.
#   compare-frames.sh REFERENCE -- CANDIDATE [ARGUMENTS...]
# REFERENCE is a demo-render program; CANDIDATE with its arguments is the command that
# runs the other one (an emulator and the program, say).
set -euo pipefail

reference=$1
shift
[ "$1" = "--" ] && shift
candidate=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
convert -seed 5 -size 256x256 plasma:fractal -quality 92 "$work/data/texture.jpg"
convert -seed 6 -size 320x240 plasma:fractal -quality 85 "$work/data/image.jpg"
convert -seed 7 -size 320x240 gradient:black-white -swirl 270 -quality 95 "$work/data/text.jpg"

ticks=(0 1 999 1570 4712 123456 2718281 86400000 2147483647 4294967295)
depths=(32 24 16 15)
mismatches=0
for t in "${ticks[@]}"; do
  for d in "${depths[@]}"; do
    "$reference" --data "$work/data" --ticks "$t" --depth "$d" --out "$work/want.raw"
    "${candidate[@]}" --data "$work/data" --ticks "$t" --depth "$d" --out "$work/got.raw"
    if ! cmp -s "$work/want.raw" "$work/got.raw"; then
      echo "frames differ at ticks $t, depth $d" >&2
      mismatches=$((mismatches + 1))
    fi
  done
done
if [ "$mismatches" -ne 0 ]; then
  echo "$mismatches of $(( ${#ticks[@]} * ${#depths[@]} )) frames differ" >&2
  exit 1
fi
echo "${#ticks[@]} clock values x ${#depths[@]} depths: the same bytes"
