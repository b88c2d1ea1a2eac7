#!/usr/bin/env bash
# orvanta-cli's start-up against a peer tool, as whole processes, in turn: dump of the Euler
# line against eukleides compiling the same figure to EPS, and --version against
# eukleides --version; then one gallery picture against the whole gallery in one call.
# Usage: bench/cli_startup.sh [RUNS]   (default 200; installs eukleides when it is missing;
# BUILD=DIR uses that build folder, default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}

if ! command -v eukleides >/dev/null; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y --no-install-recommends eukleides >/dev/null
fi
build=${BUILD:-build/release}
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target orvanta-cli orvanta-render orvanta_process_bench >/dev/null
cli=$PWD/$build/orvanta-cli
bench=$build/orvanta_process_bench

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The figure of examples/euler_line.ovw in eukleides' language: the triangle, the
# circumcircle, the three centres and the line through them.
cat >"$work/euler.euk" <<'EUK'
A = point(-4, -3)
B = point(5, -2)
C = point(1, 5)
c = circle(A, B, C)
O = center(c)
G = barycenter(A, 1, B, 1, C, 1)
H = orthocenter(A, B, C)
draw A.B.C
draw c blue
draw O blue
draw G green
draw H magenta
draw line(O, H) red
EUK

echo "dump of the Euler line (A) against eukleides on the same figure (B):"
"$bench" "$runs" "$cli dump examples/euler_line.ovw" "eukleides --output $work/euler.euk"
echo "--version (A) against eukleides --version (B):"
"$bench" "$runs" "$cli --version" "eukleides --version"

# The gallery's pictures as a jobs list drawn into the scratch folder, and its first picture
# alone as a list of one.
ORVANTA_CLI=$cli GALLERY_JOBS=$work/all.jobs scripts/gallery.sh >/dev/null
sed -e "s|$PWD/docs/gallery/|$work/|" -e "s|$PWD/docs/guide/|$work/|" "$work/all.jobs" >"$work/gallery.jobs"
head -n 1 "$work/gallery.jobs" >"$work/one.jobs"
echo "pictures in the gallery: $(wc -l <"$work/gallery.jobs")"
echo "the whole gallery in one call (A) against one picture (B):"
"$bench" "$((runs / 20 + 1))" "$cli render --jobs $work/gallery.jobs" "$cli render --jobs $work/one.jobs"
