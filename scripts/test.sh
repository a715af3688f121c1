#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with all tests, then
# all of them again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh
ctest --test-dir build --output-on-failure -j2 --timeout 600

# The fuzz targets as the README builds them (configured and built only; the
# fuzzing itself is a manual step).
CC=clang CXX=clang++ BUILD_DIR=build-fuzz bash scripts/build.sh -DVARNHOLT_FUZZ=ON -DVARNHOLT_UI=OFF \
  -DVARNHOLT_BENCH=OFF

BUILD_DIR=build-asan bash scripts/build.sh -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j2 --timeout 900
