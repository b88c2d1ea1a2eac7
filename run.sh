#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Orvanta, loading FILE if given.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_BENCH=OFF >/dev/null
cmake --build build/release --target orvanta orvanta-cli

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); Orvanta needs a" >&2
  echo "graphical session to open its window. A picture of a figure needs none:" >&2
  echo "  $PWD/build/release/orvanta-cli render FILE -o picture.png" >&2
  exit 1
fi
exec build/release/orvanta "$@"
