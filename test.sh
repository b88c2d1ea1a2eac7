#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite (window tests on the offscreen platform).
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
jobs=$(nproc)
export XDG_RUNTIME_DIR="$PWD/build/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON \
  -DORVANTA_WITH_QT=OFF -DORVANTA_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test -j "$jobs"

status=0
echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan --output-on-failure -j "$jobs" \
  || status=1
echo "== all tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j "$jobs" || status=1
echo "== fuzzing, 30 seconds a target"
fuzz/run.sh 30 || status=1
exit $status
