#!/usr/bin/env bash
# Checks the code's format and the scripts (shellcheck), builds everything from nothing
# and runs every test, one stage after another: the unit, sequence and end-to-end tests
# in a release build; the same again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the frame core without any SSE2 or AVX2 code, and the frame core cross-built for 64-bit
# ARM under qemu-user, each with its unit tests and with demo-render's frames checked byte
# for byte against the release build's; the Windows programs, cross-built, under Wine on
# Xvfb with demo-render.exe's frames checked in the same way; the .deb, the .zip and the
# installer of scripts/package.sh; the web build, its demo-render under node checked in
# the same way and its page in headless chromium (scripts/test-web.sh); and the picture
# decoder's fuzz target for a minute.
#   scripts/test.sh [STAGE...]   only the stages named, by the names its lines print, in
#                                any case (scripts/test.sh package wine), in the order
#                                below; all of them by default
#
# Every stage runs even when one before it failed. Its output goes to build-logs/NAME.log;
# the terminal gets one line per stage with its result and time, the end of a failing
# stage's log, and a verdict. It writes only trees of its own (build-test, build-asan, ...,
# build-test-windows-libs with the Windows libraries, build-test-package with the packages),
# never out/, build/, build-windows/ or build-web/, which users build, install and package
# from. A stage that checks against the release build's frames builds build-test first
# where the release stage is not run.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(format release sanitizers scalar ARM Wine package web fuzz)
selected=()
for wanted in "$@"; do
  match=""
  for name in "${all_stages[@]}"; do
    if [ "${name,,}" = "${wanted,,}" ]; then match=$name; fi
  done
  if [ -z "$match" ]; then
    echo "test.sh: there is no stage \"$wanted\"; the stages are: ${all_stages[*]}" >&2
    exit 2
  fi
  selected+=("$match")
done
# The stages run in their own order, whatever the order named: the release tree first.
if [ ${#selected[@]} -ne 0 ]; then
  named=" ${selected[*]} "
  selected=()
  for name in "${all_stages[@]}"; do
    if [[ "$named" == *" $name "* ]]; then selected+=("$name"); fi
  done
else
  selected=("${all_stages[@]}")
fi

bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}  # JOBS=8 scripts/test.sh on a shared machine
logs=build-logs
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

# configure_build_test PRESET [CMAKE ARGUMENTS...]: from nothing, in the preset's tree.
configure_build_test() {
  local preset=$1
  shift
  rm -rf "build-$preset"
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

# build-test, the release build that the other stages check against; built on what is
# there already, so that a stage run alone gets it.
release_tree() {
  cmake --preset test -DDEMO_WINDOWS_BIN="$PWD/build-test-windows/bin"
  cmake --build --preset test -j "$jobs"
}

format_stage() {
  bash scripts/check-format.sh
  local scripts
  mapfile -t scripts < <(git ls-files '*.sh')
  shellcheck "${scripts[@]}"
  echo "shellcheck: nothing to say of ${#scripts[@]} scripts"
}

release_stage() {
  rm -rf build-test
  release_tree
  ctest --preset test -j "$jobs" -LE wine
}

scalar_stage() {
  release_tree
  configure_build_test scalar
  # The scalar build has no SSE2 or AVX2 source in it at all.
  if ninja -C build-scalar -t targets all | grep -E '_(sse2|avx2)\.cpp'; then
    echo "build-scalar compiles SSE2 or AVX2 sources" >&2
    return 1
  fi
  scripts/compare-frames.sh build-test/bin/demo-render -- build-scalar/bin/demo-render
}

arm_stage() {
  release_tree
  configure_build_test aarch64
  scripts/compare-frames.sh build-test/bin/demo-render -- \
    qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/bin/demo-render
}

wine_stage() {
  release_tree
  # libjpeg-turbo, zlib and libpng, built for Windows from their source packages, are kept
  # in build-test-windows-libs/ from an earlier run; the programs are built from nothing
  # into the test preset's own tree.
  rm -rf build-test-windows
  bash scripts/build-windows.sh windows-test
  ctest --preset test -j "$jobs" -L wine
  # The Wine prefix that the tests made; drawing needs no display.
  WINEPREFIX="$PWD/build-test/tests/wine/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    scripts/compare-frames.sh build-test/bin/demo-render -- \
    env -u DISPLAY -u WAYLAND_DISPLAY wine build-test-windows/bin/demo-render.exe
}

# The .deb, the .zip and the installer as scripts/package.sh makes them, in a tree of
# their own, checked as a user meets them.
package_stage() {
  rm -rf build-test-package
  local out=build-test-package/out
  PACKAGE_OUT=$out PACKAGE_BUILD=build-test-package/deb WINDOWS_PRESET=windows-test \
    scripts/package.sh
  tests/package/check-packages.sh "$out"/softrender_*.deb "$out"/softrender-*-windows-x86_64.zip \
    "$out"/softrender-*-windows-x86_64.exe
}

web_stage() {
  release_tree
  DEMO_RENDER_REFERENCE=build-test/bin/demo-render scripts/test-web.sh
}

fuzz_stage() {
  # libjpeg-turbo, built for the fuzzer from its source package, is kept from an earlier
  # run.
  if [ -d build-fuzz ]; then
    find build-fuzz -mindepth 1 -maxdepth 1 ! -name libjpeg-turbo -exec rm -rf {} +
  fi
  scripts/fuzz-pictures.sh 60
}

for name in "${selected[@]}"; do
  rm -f "$logs/$name.log"
  case "$name" in
    sanitizers) stage "$name" configure_build_test asan ;;
    *) stage "$name" "${name,,}_stage" ;;
  esac
done

echo "Each stage's output is in $logs/."
[ "$failed" -eq 0 ] || echo "Failed: ${failed_names[*]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
