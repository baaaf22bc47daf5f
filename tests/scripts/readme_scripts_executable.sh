#!/usr/bin/env bash
# Every script that the README tells a user to run, as a command of its own
# ("    scripts/x.sh ..." in a code block, or `scripts/x.sh ...` in the text), must have its
# run bit: the README writes them without "bash" in front.
set -euo pipefail
readme=$1
root=$(dirname "$readme")

mapfile -t scripts < <(
  grep -oE '(^    |`)scripts/[A-Za-z0-9_.-]+\.sh' "$readme" | sed -E 's/^( {4}|`)//' | sort -u
)
if [ "${#scripts[@]}" -eq 0 ]; then
  echo "no script to run found in $readme" >&2
  exit 1
fi
status=0
for script in "${scripts[@]}"; do
  if [ ! -f "$root/$script" ]; then
    echo "$script: named in the README but missing" >&2
    status=1
  elif [ ! -x "$root/$script" ]; then
    echo "$script: named in the README as a command but not executable" \
      "(git update-index --chmod=+x $script)" >&2
    status=1
  fi
done
exit $status
