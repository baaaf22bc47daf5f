#!/usr/bin/env bash
# Checks the code's format, builds everything from nothing and runs every test, one stage
# after another: the unit, sequence and end-to-end tests in a release build; the same
# again under AddressSanitizer and UndefinedBehaviorSanitizer; the frame core without any
# SSE2 or AVX2 code, and the frame core cross-built for 64-bit ARM under qemu-user, each
# with its unit tests and with demo-render's frames checked byte for byte against the
# release build's; the Windows programs, cross-built, under Wine on Xvfb with
# demo-render.exe's frames checked in the same way; the .deb and the .zip of
# scripts/package.sh; the web build, its demo-render under node checked in the same way
# and its page in headless chromium (scripts/test-web.sh); and the picture decoder's fuzz
# target for a minute.
#
# Every stage runs even when one before it failed. Its output goes to build-logs/NAME.log;
# the terminal gets one line per stage with its result and time, the end of a failing
# stage's log, and a verdict. The trees are the test presets' own (build-test and the
# others), never build/ or build-windows/, which users build and install from.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}  # JOBS=8 scripts/test.sh on a shared machine
logs=build-logs

rm -rf build-test build-test-windows build-asan build-scalar build-aarch64 "$logs"
# libjpeg-turbo, built for the fuzzer from its source package, is kept from an earlier
# run (build-windows keeps Windows' own, see the Wine stage).
if [ -d build-fuzz ]; then
  find build-fuzz -mindepth 1 -maxdepth 1 ! -name libjpeg-turbo -exec rm -rf {} +
fi
mkdir -p "$logs"

passed=0
failed=0
failed_names=()

# How many tests the ctest and node test runs of a stage's log ran, as " (N tests)", or
# nothing.
tests_run() {
  local count
  count=$(sed -n -e 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\)$/\1/p' \
    -e 's/^# tests \([0-9]*\)$/\1/p' "$1" | awk '{ n += $1 } END { if (n > 0) print n }')
  [ -n "$count" ] && printf '  (%d tests)' "$count"
  return 0
}

# stage NAME COMMAND...: runs the command with errexit, its output in build-logs/NAME.log.
stage() {
  local name=$1
  shift
  local log="$logs/$name.log" started=$SECONDS status=0
  set +e
  (set -e; "$@") >"$log" 2>&1
  status=$?
  set -e
  local took=$((SECONDS - started))
  local time
  time=$(printf '%dm%02ds' $((took / 60)) $((took % 60)))
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    printf '%-11s passed  %s%s\n' "$name" "$time" "$(tests_run "$log")"
  else
    failed=$((failed + 1))
    failed_names+=("$name")
    printf '%-11s FAILED  %s  (status %d, full log: %s)\n' "$name" "$time" "$status" "$log"
    tail -n 40 "$log" | sed 's/^/    | /'
  fi
}

# configure_build_test PRESET [CMAKE ARGUMENTS...]
configure_build_test() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

release_stage() {
  cmake --preset test -DDEMO_WINDOWS_BIN="$PWD/build-test-windows/bin"
  cmake --build --preset test -j "$jobs"
  ctest --preset test -j "$jobs" -LE wine
}

scalar_stage() {
  configure_build_test scalar
  # The scalar build has no SSE2 or AVX2 source in it at all.
  if ninja -C build-scalar -t targets all | grep -E '_(sse2|avx2)\.cpp'; then
    echo "build-scalar compiles SSE2 or AVX2 sources" >&2
    return 1
  fi
  scripts/compare-frames.sh build-test/bin/demo-render -- build-scalar/bin/demo-render
}

arm_stage() {
  configure_build_test aarch64
  scripts/compare-frames.sh build-test/bin/demo-render -- \
    qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/bin/demo-render
}

wine_stage() {
  # libjpeg-turbo, zlib and libpng, built for Windows from their source packages, are kept
  # in build-windows/ from an earlier run; the programs are built into the test preset's
  # own tree.
  bash scripts/build-windows.sh windows-test
  ctest --preset test -j "$jobs" -L wine
  # The Wine prefix that the tests made; drawing needs no display.
  WINEPREFIX="$PWD/build-test/tests/wine/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    scripts/compare-frames.sh build-test/bin/demo-render -- \
    env -u DISPLAY -u WAYLAND_DISPLAY wine build-test-windows/bin/demo-render.exe
}

# The .deb and the .zip as scripts/package.sh makes them, checked as a user meets them.
package_stage() {
  WINDOWS_PRESET=windows-test scripts/package.sh
  tests/package/check-packages.sh out/softrender_*.deb out/softrender-*-windows-x86_64.zip
}

stage format bash scripts/check-format.sh
stage release release_stage
stage sanitizers configure_build_test asan
stage scalar scalar_stage
stage ARM arm_stage
stage Wine wine_stage
stage package package_stage
stage web env DEMO_RENDER_REFERENCE=build-test/bin/demo-render scripts/test-web.sh
stage fuzz scripts/fuzz-pictures.sh 60

echo "Each stage's output is in $logs/."
[ "$failed" -eq 0 ] || echo "Failed: ${failed_names[*]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
