#!/usr/bin/env bash
# scripts/run.sh on a machine without a display, with a demo that ends at once: the
# status is the demo's, at once, and no screenshot is taken.
#   check-run.sh DEMO
set -euo pipefail
demo=$1
cd "$(dirname "$0")/../.."
failures=0
while read -r expected args; do
  status=0
  # shellcheck disable=SC2086  # the table's arguments are words
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY RUN_DEMO="$demo" scripts/run.sh $args 2>&1) || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "run.sh $args: status $status, not $expected: $output" >&2
    failures=$((failures + 1))
  fi
  if [[ "$output" == *"Screenshot:"* ]]; then
    echo "run.sh $args took a screenshot of a demo that had ended: $output" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
2 --bogus
2 --window --scale 9
0 --version
TABLE
[ "$failures" -eq 0 ]
