#!/usr/bin/env bash
# Builds the framework-kit tests with ThreadSanitizer and runs the ones that share
# objects between threads (safe queue, safe pool, singleton creation). Usage: scripts/tsan.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QX_TSAN_BUILD:-build-tsan}
FILTER=${1:-'SafeQueue*:SafeClassPool*:*Singleton*'}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target test_framework_common
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
"$BUILD/bin/test_framework_common" --gtest_filter="$FILTER"
