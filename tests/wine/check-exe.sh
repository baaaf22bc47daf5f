#!/usr/bin/env bash
# Checks a Windows program as it would be handed out: 64-bit x86 (PE32+), the subsystem
# asked for (gui or console), and imports from system DLLs alone, ddraw.dll not among
# them (it is loaded at run time).
#   check-exe.sh OBJDUMP PROGRAM.exe gui|console
set -euo pipefail
objdump=$1 program=$2 subsystem=$3

headers=$("$objdump" -p "$program")
fail() { echo "$program: $*" >&2; exit 1; }

grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a PE32+ program"
grep -q 'x86-64' <<<"$("$objdump" -f "$program")" || fail "not for x86-64"
case $subsystem in
  gui) grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program" ;;
  console) grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || fail "not a console program" ;;
esac
system_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|oleaut32|ws2_32|winmm)\.dll$'
while read -r dll; do
  lower=${dll,,}
  [[ $lower =~ $system_dlls ]] || fail "imports $dll, which is not a system DLL"
done < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
echo "$program: PE32+ x86-64, $subsystem, system DLLs only"
