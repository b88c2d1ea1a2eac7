#!/usr/bin/env bash
# Builds the soak run in Release and runs it at low priority: a million drag and key steps over
# the gallery figures with the locus switch on (several minutes). Arguments go to orvanta_soak:
# the number of steps and the folder of figures.
set -euo pipefail
cd "$(dirname "$0")/.."

export XDG_RUNTIME_DIR="$PWD/build/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test -j "${JOBS:-2}" --target orvanta_soak
QT_QPA_PLATFORM=offscreen nice -n 10 build/test/orvanta_soak "$@"
