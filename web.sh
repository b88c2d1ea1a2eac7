#!/usr/bin/env bash
# The web edition: builds the page into build/web/ (a folder of static files any web server
# serves) and, without --build, serves it on http://127.0.0.1:PORT/ for a try.
#   ./web.sh --build     build into build/web/ and exit
#   ./web.sh [PORT]      build, then serve until Ctrl+C (port 8080 unless given)
set -euo pipefail
cd "$(dirname "$0")"

scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds its Node modules there
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset wasm "${launcher[@]}" >/dev/null
cmake --build build/wasm --target orvanta_web -j "$(nproc)"

out=build/web
rm -rf "$out"
mkdir -p "$out/examples"
cp web/page/index.html web/page/orvanta.css web/page/orvanta-page.js "$out/"
cp build/wasm/orvanta.js build/wasm/orvanta.wasm "$out/"
cp examples/*.ovw "$out/examples/"
echo "The web edition is in $out/ (index.html at its top)."

[[ "${1:-}" == "--build" ]] && exit 0
port=${1:-8080}
echo "Serving on http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
