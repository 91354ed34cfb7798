#!/usr/bin/env bash
# The main job: builds everything and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD=${QX_DEMO_BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
if [ -x samples/demo.sh ]; then
  # Pictures of the screens as a phone shows them (see docs/screenshots.md).
  export QX_DEMO_SCREENSHOTS=${QX_DEMO_SCREENSHOTS:-$PWD/$BUILD/demo-screens}
  echo "demo: pictures of the screens go to $QX_DEMO_SCREENSHOTS"
  exec samples/demo.sh "$BUILD"
fi
echo "demo: running the engine smoke program"
exec "$BUILD/bin/qxsmoke"
