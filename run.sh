#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Orvanta with FILE, or with the
# gallery's first figure when no FILE is given.
set -euo pipefail
# A relative FILE names a file from where run.sh was started, not from the repository.
args=()
for a in "$@"; do
  if [[ -z "$a" || "$a" == -* || "$a" == /* ]]; then args+=("$a"); else args+=("$PWD/$a"); fi
done
cd "$(dirname "$0")"
[[ $# -gt 0 ]] || args=(examples/euler_line.ovw)

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_BENCH=OFF >/dev/null
cmake --build build/release --target orvanta orvanta-cli

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); Orvanta needs a" >&2
  echo "graphical session to open its window. A picture of a figure needs none:" >&2
  echo "  $PWD/build/release/orvanta-cli render FILE -o picture.png" >&2
  exit 1
fi
exec build/release/orvanta "${args[@]}"
