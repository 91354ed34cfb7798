#!/usr/bin/env bash
# Builds the Release configuration as a game team would (libraries and tools; warnings
# shown, not errors), installs it into a scratch prefix, builds the sample game's code
# module out of tree against the installed package (CMake and pkg-config), and runs the
# demo with the installed qxbundle, qxserve and qxplayer.
#   scripts/install-test.sh   (QX_RELEASE_BUILD: the build folder, default build-release;
#                              QX_JOBS: parallel compile jobs, default all processors)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QX_RELEASE_BUILD:-build-release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_TESTS=OFF -DQX_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${QX_JOBS:-$(nproc)}" --target qxengine qxframework qxbundle qxserve qxplayer
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
fail() { echo "install-test: $*"; exit 1; }

# Versioned libraries with their SONAMEs, and tools that find them inside the prefix.
libdir=$(dirname "$(find "$prefix" -name 'libqxframework.so' -print -quit)")
[ -n "$libdir" ] || fail "no libqxframework.so installed"
for lib in qxengine qxframework; do
  soname=$(readelf -d "$libdir/lib$lib.so" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$lib.so.1" ] || fail "lib$lib.so has SONAME '$soname'"
  [ -f "$libdir/lib$lib.so.1.0.0" ] || fail "lib$lib.so.1.0.0 is not installed"
done
for tool in qxbundle qxserve qxplayer; do
  [ -x "$prefix/bin/$tool" ] || fail "$tool is not installed"
  if ldd "$prefix/bin/$tool" | grep -q "$(cd "$BUILD" && pwd)"; then fail "$tool loads libraries from the build folder"; fi
done
[ -f "$prefix/include/qxgame/framework/resource/ResourceManager.h" ] || fail "the framework headers are not installed"

# The sample's code module, out of tree against find_package(QXGame).
cmake -S samples/code -B "$scratch/code" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/code" >/dev/null

# pkg-config gives the same libraries to a plain compiler line.
export PKG_CONFIG_PATH=$libdir/pkgconfig
cat > "$scratch/probe.cpp" <<'CPP'
#include "framework/FrameworkInfo.h"
#include <cstdio>
int main() { std::printf("%s\n", QXGame::FrameworkInfo::Version()); }
CPP
# shellcheck disable=SC2046
c++ $(pkg-config --cflags qxgame) "$scratch/probe.cpp" -o "$scratch/probe" $(pkg-config --libs qxgame) -Wl,-rpath,"$libdir"
[ "$("$scratch/probe")" = "$(pkg-config --modversion qxgame)" ] || fail "the pkg-config probe does not print the installed version"

# The demo on the installed tools with the module built apart.
QX_DEMO_BIN=$prefix/bin QX_DEMO_CODE=$scratch/code samples/demo.sh "$BUILD" "$scratch/demo" > "$scratch/demo.log" 2>&1 ||
  { cat "$scratch/demo.log"; fail "the demo fails on the installed copy"; }
for run in first second; do
  grep -q "qxplayer: the game started and asked to quit" "$scratch/demo/$run.out" || { cat "$scratch/demo.log"; fail "the $run start did not enter the game"; }
done
grep -q "\[game\] code v2 running" "$scratch/demo/first.out" || fail "the first start did not run the out-of-tree code module v2"
echo "install-test: Release build installed, the sample's code module built against it, the demo ran on the installed tools"
