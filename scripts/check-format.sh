#!/usr/bin/env bash
# Checks that every C++ file of the tree follows the project's .clang-format; with --fix
# it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  head -n 20 "$report" >&2
  echo "Some files do not follow .clang-format: scripts/check-format.sh --fix formats them." >&2
  exit 1
fi
echo "format: all ${#files[@]} C++ files follow .clang-format"
