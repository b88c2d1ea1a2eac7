#!/usr/bin/env bash
# The window on a private Xvfb, from the project's root (installs xvfb, xdotool, linux-perf):
#   bench/window_probe.sh profile [MOVES]   perf records the program while point A of
#       examples/euler_line.ovw (800 x 600 window) is dragged round a circle with the button
#       held (600 moves); prints the report, heaviest call chains first
#   bench/window_probe.sh repaint [FRAMES]  orvanta_repaint_cost: the program's and the X
#       server's time for a repaint by its shape, and the price of a rectangle in pixels
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-profile}
count=${2:-}

missing=()
for p in xvfb xdotool linux-perf; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) == "install ok installed" ]] \
    || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test --target orvanta orvanta_repaint_cost >/dev/null

work=$(mktemp -d /tmp/orvanta-probe.XXXX)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
program=
trap '[[ -n $program ]] && kill $program 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

if [[ $mode == repaint ]]; then
  build/test/orvanta_repaint_cost "$xvfb" ${count:+"$count"}
  exit
fi
[[ $mode == profile ]] || { echo "usage: bench/window_probe.sh profile|repaint [COUNT]" >&2; exit 2; }

build/test/orvanta examples/euler_line.ovw >"$work/program.log" 2>&1 &
program=$!
win=
for _ in $(seq 60); do
  sleep 0.25
  win=$(xdotool search --onlyvisible --class orvanta 2>/dev/null | head -1) || true
  [[ -n $win ]] && break
done
[[ -n $win ]] || { echo "the window did not appear" >&2; exit 1; }
xdotool windowsize "$win" 800 600 windowmove "$win" 0 0
sleep 1

# Point A (-6, -3) at 20 pixels a unit about the area's centre (400, 297), below the 19-pixel
# menu bar: a click offers it, the press confirms it, and the moves drag it.
ax=280 ay=357
xdotool mousemove $ax $ay click 1
sleep 0.7
xdotool mousedown 1
perf record -q -e cpu-clock -F 2000 --call-graph dwarf,16384 -p "$program" \
  -o "$work/perf.data" >/dev/null 2>&1 &
perf=$!
sleep 0.5
for ((i = 1; i <= ${count:-600}; ++i)); do
  read -r x y < <(awk -v i="$i" -v ax=$ax -v ay=$ay \
    'BEGIN { a = i * 0.025; printf "%d %d\n", ax - 70 + 70 * cos(a), ay - 70 * sin(a) }')
  xdotool mousemove "$x" "$y"
done
xdotool mouseup 1
kill -INT $perf
wait $perf || true

perf report -i "$work/perf.data" --children --sort sym --stdio -g none 2>/dev/null |
  grep -v '^#' | grep -v '^$' | head -60
echo "perf.data: $work/perf.data"
