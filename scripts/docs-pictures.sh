#!/usr/bin/env bash
# Draws the pictures of docs/how-a-frame-is-made.md with demo-render from data/'s
# pictures, one for each line of docs/frame/pictures.txt, into docs/frame/. Run it after
# a change that moves a frame's pixels, and commit the pictures with the change; the unit
# tests fail until then.
#   scripts/docs-pictures.sh [DEMO_RENDER]   (default build/bin/demo-render)
set -euo pipefail
cd "$(dirname "$0")/.."

render=${1:-build/bin/demo-render}
if [ ! -x "$render" ]; then
  echo "docs-pictures: no $render; build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
while read -r name options; do
  case "$name" in '' | '#'*) continue ;; esac
  # shellcheck disable=SC2086 # the options are words to split
  "$render" --data data $options --out "docs/frame/$name.png"
  echo "docs/frame/$name.png: demo-render $options"
done <docs/frame/pictures.txt
