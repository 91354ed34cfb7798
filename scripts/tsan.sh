#!/usr/bin/env bash
# Builds the tests whose objects are shared between threads with ThreadSanitizer and
# runs those tests: the safe queue, safe pool and singleton creation, the payment
# result that arrives on the payment library's thread while the game pays again, and
# the engine's worker pool with the bundle and asset loads it runs, and the network
# thread with the hash workers behind every transfer, and the content build's workers.
# Usage: scripts/tsan.sh [gtest filter for the framework-kit tests]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QX_TSAN_BUILD:-build-tsan}
FILTER=${1:-'SafeQueue*:SafeClassPool*:*Singleton*'}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BENCH=OFF -DQX_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target test_framework_common test_framework_sdk test_engine_sdk test_engine test_engine_bundle test_engine_net test_tools
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
"$BUILD/bin/test_framework_common" --gtest_filter="$FILTER"
"$BUILD/bin/test_framework_sdk" --gtest_filter='QXPayMgr*'
"$BUILD/bin/test_engine_sdk"
"$BUILD/bin/test_engine" --gtest_filter='WorkerPool*'
"$BUILD/bin/test_engine_bundle" --gtest_filter='*AsyncBundleLoading*:*AssetBundleTest*:*BundleLoadingWithPlayer*'
"$BUILD/bin/test_engine_net" --gtest_filter='HttpTransportTest*:StreamHasherTest*:TransferLimitsTest*'
"$BUILD/bin/test_tools" --gtest_filter='ParallelEach*:FolderRemover*:SamplesBuildTest.TheNumberOfWorkers*'
