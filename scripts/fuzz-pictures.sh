#!/usr/bin/env bash
# Runs the picture decoder's fuzz target for a while (default 60 seconds), from a seed
# corpus that the build generates: every coding the decoder meets and headers announcing
# pictures far larger than their data. Needs clang (Debian's clang and libclang-rt-14-dev).
#
# Limits: no single allocation above 64 MiB and no input above 5 s, so that an input that
# makes a picture of the wrong size costly is a find like a crash. A find is kept in
# build-fuzz/finds/; it becomes a case of the loader's failure table
# (tests/picture/picture_failure_test.cpp, with the file in tests/picture/fuzz_finds/).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

rm -rf build-fuzz/seeds build-fuzz/finds
mkdir -p build-fuzz/seeds build-fuzz/corpus build-fuzz/finds
build-fuzz/bin/jpeg_seeds build-fuzz/seeds

if ! build-fuzz/bin/picture_fuzz -max_total_time="$seconds" -timeout=5 -rss_limit_mb=512 \
    -malloc_limit_mb=64 -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/finds/ \
    build-fuzz/corpus build-fuzz/seeds; then
  echo "fuzz-pictures: a find in build-fuzz/finds/: add it to tests/picture/fuzz_finds/ and" \
       "a case of the failure table in tests/picture/picture_failure_test.cpp" >&2
  exit 1
fi
