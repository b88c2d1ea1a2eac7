#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30), from the seed
# corpora (examples/ and the test fixtures) with the step-code dictionary; the Qt canvas target
# on the offscreen platform. Anything found is left as crash-*, timeout-* or leak-* under
# build/fuzz/findings and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${2:-1}

scripts/deps.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTA_FUZZ=ON -DORVANTA_WITH_QT=ON -DORVANTA_BENCH=OFF >/dev/null
cmake --build build/fuzz --target construction_fuzz text_fuzz qt_canvas_fuzz -j "$(nproc)"
export XDG_RUNTIME_DIR="$PWD/build/fuzz/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Leaks inside fontconfig and the other system libraries Qt loads are theirs, named in the list.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

parallel=""
[[ "$jobs" -gt 1 ]] && parallel="-fork=$jobs"
findings=build/fuzz/findings
mkdir -p "$findings"
status=0
run() {
  local target=$1; shift
  local corpus=build/fuzz/corpus-$target
  mkdir -p "$corpus"
  for seed in "$@"; do cp -n "$seed" "$corpus/" 2>/dev/null || true; done
  echo "== $target for ${seconds}s"
  if ! build/fuzz/$target "$corpus" -dict=fuzz/construction.dict -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" $parallel \
      2>&1 | tail -n 25; then
    status=1
  fi
  if compgen -G "$findings/$target-*" >/dev/null; then status=1; fi
}
run construction_fuzz examples/*.ovw tests/data/*.ovw tests/data/regressions/*.ovw
run qt_canvas_fuzz examples/*.ovw tests/data/*.ovw tests/data/regressions/*.ovw
run text_fuzz fuzz/text_seeds/*
exit $status
