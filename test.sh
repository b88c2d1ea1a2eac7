#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite built by clang under
# AddressSanitizer and UndefinedBehaviorSanitizer with every example rendered by it, then the
# whole suite again as released (window tests on the offscreen platform in both), then the web
# edition (scripts/web-deps.sh installs what it needs).
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
jobs=$(nproc)
export XDG_RUNTIME_DIR="$PWD/build/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The sanitizer tree is clang's: GCC's sanitizers pass over faults in the Qt canvas that clang's
# stop at. A tree configured by another compiler is started afresh.
grep -qs '^CMAKE_CXX_COMPILER:.*clang' build/asan/CMakeCache.txt || rm -rf build/asan
cmake -S . -B build/asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DORVANTA_SANITIZE=ON -DORVANTA_WITH_QT=ON -DORVANTA_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test -j "$jobs"

status=0
# Leaks inside fontconfig and the other system libraries Qt loads are theirs, named in the list.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
echo "== all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" || status=1
echo "== every example rendered to PNG and SVG under the sanitizers"
pictures=build/asan/pictures
mkdir -p "$pictures"
for example in examples/*.ovw; do
  for format in png svg; do
    ASAN_OPTIONS=detect_leaks=1 build/asan/orvanta-cli render "$example" \
      -o "$pictures/$(basename "$example" .ovw).$format" || status=1
  done
done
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
