#!/usr/bin/env bash
# The web edition's speed and size (README table): builds build/web/ and measures it in
# Debian's headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./web.sh --build >/dev/null
node web/test/web_bench.mjs build/web
