#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite (window tests on the offscreen platform),
# then the web edition (scripts/web-deps.sh installs what it needs).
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
echo "== the web edition: the core as WebAssembly under Node, the page in headless Chromium"
./web.sh --build >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build/wasm --target orvanta-cli core_tests -j "$jobs"
ctest --test-dir build/wasm --output-on-failure || status=1
node web/test/dump_test.mjs build/test/orvanta-cli build/wasm/orvanta-cli.js || status=1
node web/test/page_test.mjs build/web build/test/orvanta-cli || status=1
echo "== fuzzing, 30 seconds a target"
fuzz/run.sh 30 || status=1
exit $status
