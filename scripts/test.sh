#!/usr/bin/env bash
# Runs the whole test suite: setup, configure, build (with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors), ctest, the fuzzers, the
# ThreadSanitizer subset, then a Release build that is installed and used from outside.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD=${QX_TEST_BUILD:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_SANITIZE=ON -DQX_BENCH=OFF -DQX_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 600
# Every reader of outside data, fuzzed for a bounded time (longer: scripts/fuzz.sh 600).
scripts/fuzz.sh "${QX_FUZZ_SECONDS:-10}"
# What shares objects between threads, under ThreadSanitizer.
scripts/tsan.sh
# A game team's view: the Release configuration, installed, with the sample's code
# module built out of tree against it and run by the installed player.
scripts/install-test.sh
