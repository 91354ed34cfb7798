#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each for a bounded time: first every kept regression input, then the seed
# corpus, which grows in a scratch copy. Usage: scripts/fuzz.sh [seconds-per-target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-10}
shift || true
BUILD=${QX_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target qx_fuzz_targets >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in "$BUILD"/bin/fuzz_*; do targets+=("$(basename "$bin" | sed 's/^fuzz_//')"); done
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in "${targets[@]}"; do
  bin="$BUILD/bin/fuzz_$t"
  regress="fuzz/regressions/$t"
  if [ -d "$regress" ] && [ -n "$(ls -A "$regress")" ]; then
    "$bin" "$regress"/* >"$scratch/$t.regress.log" 2>&1 || { cat "$scratch/$t.regress.log"; echo "fuzz: $t fails on a kept regression input"; exit 1; }
  fi
  mkdir -p "$scratch/$t"
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$scratch/$t/"
  echo "fuzz: $t for ${SECONDS_PER_TARGET}s"
  if ! "$bin" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$scratch/$t-" \
       "$scratch/$t" >"$scratch/$t.log" 2>&1; then
    tail -40 "$scratch/$t.log"
    mkdir -p "$regress"
    for a in "$scratch/$t"-crash-* "$scratch/$t"-leak-* "$scratch/$t"-timeout-* "$scratch/$t"-oom-*; do
      [ -f "$a" ] && cp "$a" "$regress/" && echo "fuzz: kept $(basename "$a") in $regress"
    done
    echo "fuzz: $t found a failure"
    exit 1
  fi
  grep -E '^#[0-9]+.*DONE' "$scratch/$t.log" | tail -1 || true
done
echo "fuzz: all targets clean"
