#!/usr/bin/env bash
# The main job: builds everything and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD=${QX_DEMO_BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
if [ -x samples/demo.sh ]; then
  exec samples/demo.sh "$BUILD"
fi
echo "demo: running the engine smoke program"
exec "$BUILD/bin/qxsmoke"
