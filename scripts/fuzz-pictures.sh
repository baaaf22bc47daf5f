#!/usr/bin/env bash
# Runs the picture decoder's fuzz target for a while (default 60 seconds), from a seed
# corpus that the build generates: every coding the decoder meets and headers announcing
# pictures far larger than their data. Needs clang (Debian's clang and libclang-rt-14-dev)
# and dpkg-dev.
#
# The target decodes with libjpeg-turbo built from Debian's source package (the version
# the Linux build links) with the fuzzer's instrumentation and without SIMD, so that all
# of the decoding is code the fuzzer sees; it is built once, into
# build-fuzz/libjpeg-turbo. The run ends with the number of edges covered, and fails when
# it is below what an instrumented decoder gives at once.
#
# Limits: no single allocation above 64 MiB and no input above 5 s, so that an input that
# makes a picture of the wrong size costly is a find like a crash. A find is kept in
# build-fuzz/finds/; it becomes a case of the loader's failure table
# (tests/picture/picture_failure_test.cpp, with the file in tests/picture/fuzz_finds/).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
# Debian's own uninstrumented library gives some 40; the instrumented one well over 1000.
min_edges=500
log=build-fuzz/fuzz.log

scripts/build-libjpeg-turbo.sh build-fuzz/libjpeg-turbo \
  -DCMAKE_C_COMPILER=clang \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -g" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address \
  -DWITH_SIMD=OFF
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

rm -rf build-fuzz/seeds build-fuzz/finds
mkdir -p build-fuzz/seeds build-fuzz/corpus build-fuzz/finds
build-fuzz/bin/jpeg_seeds build-fuzz/seeds

echo "fuzz-pictures: fuzzing for $seconds s (the fuzzer's output is in $log)"
if ! build-fuzz/bin/picture_fuzz -max_total_time="$seconds" -timeout=5 -rss_limit_mb=512 \
    -malloc_limit_mb=64 -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/finds/ \
    build-fuzz/corpus build-fuzz/seeds >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "fuzz-pictures: a find in build-fuzz/finds/: add it to tests/picture/fuzz_finds/ and" \
       "a case of the failure table in tests/picture/picture_failure_test.cpp" >&2
  exit 1
fi

edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | awk '{ print $2 }')
runs=$(awk '/stat::number_of_executed_units:/ { print $2 }' "$log")
echo "fuzz-pictures: ${runs:-?} runs in $seconds s, ${edges:-no} edges covered, no find"
if [ "${edges:-0}" -lt "$min_edges" ]; then
  echo "fuzz-pictures: fewer than $min_edges edges covered: the decoder is not instrumented" \
       "(see build-fuzz/libjpeg-turbo)" >&2
  exit 1
fi
