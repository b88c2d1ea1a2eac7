#!/usr/bin/env bash
# Renders every gallery figure to docs/gallery/ with orvanta-cli and writes docs/gallery.md.
# Figures with locus colours get a second picture after a replayed drag with the switch on.
set -euo pipefail
cd "$(dirname "$0")/.."

# FILE | title | what to drag and what to watch | replay for the traced picture:
#   circle I CX CY R N      point I dragged to N places around the circle about (CX, CY)
#   segment I X1 Y1 X2 Y2 N point I dragged to N places from (X1, Y1) to (X2, Y2)
gallery=(
  "euler_line.ovw|外心・重心・垂心とオイラー線|頂点 A, B, C のどれかを動かすと、外心 O（青）・重心 G（緑）・垂心 H（赤紫）がいつも赤い直線（オイラー線）の上に並び、OG : GH = 1 : 2 が保たれます。|"
  "nine_point_circle.ovw|九点円|頂点を動かしても、3 辺の中点を通る円（九点円）の半径が外接円のちょうど半分であることを確かめます。|"
  "tangents_from_point.ovw|円外の点から引いた接線|点 P を動かすと 2 本の接線が円に沿って回ります。P を円の内側に入れると接線は消えます。|"
  "measure_formula.ovw|辺の長さ・角・面積と式|頂点を動かしながら、右上の値の表で周の長さと内接円の半径（式で計算）が変わる様子を見ます。|"
  "point_on_segment.ovw|線分上を動く点|線分 AB 上の点 P を動かすと、P は線分からはみ出さず、距離 PQ が変わります。|"
  "ellipse_envelope.ovw|垂直二等分線の包絡線としての楕円|円周上の点 P を一周させると、AP の垂直二等分線の跡が楕円を包み、点 X が焦点 O, A の楕円を描きます。|circle 4 -2 0 8 90"
)

size=800x500
# Two decimals show the measured values better than the default whole numbers.
view=(--size "$size" --digits 2)
out=docs/gallery

cli=${ORVANTA_CLI:-}
if [[ -z "$cli" ]]; then
  scripts/deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_BENCH=OFF >/dev/null
  cmake --build build/release --target orvanta-cli >/dev/null
  cli=build/release/orvanta-cli
fi

# The --drag actions of a replay description.
replay_actions() {
  local kind=$1
  shift
  case "$kind" in
    circle)
      awk -v i="$1" -v cx="$2" -v cy="$3" -v r="$4" -v n="$5" 'BEGIN {
        for (k = 0; k <= n; k++) {
          t = 2 * 3.14159265358979 * k / n
          printf "--drag %d %.4f %.4f\n", i, cx + r * cos(t), cy + r * sin(t)
        }
      }'
      ;;
    segment)
      awk -v i="$1" -v x1="$2" -v y1="$3" -v x2="$4" -v y2="$5" -v n="$6" 'BEGIN {
        for (k = 0; k <= n; k++)
          printf "--drag %d %.4f %.4f\n", i, x1 + (x2 - x1) * k / n, y1 + (y2 - y1) * k / n
      }'
      ;;
    *)
      echo "gallery.sh: unknown replay '$kind'" >&2
      exit 1
      ;;
  esac
}

mkdir -p "$out"
rm -f "$out"/*.png
{
  echo "# ギャラリー"
  echo
  echo "examples/ にある作図ファイルの一覧です。どれも「例の読み込み」で開き、点を選んで"
  echo "マウスや矢印キーで動かせます。画像は \`scripts/gallery.sh\` が \`orvanta-cli render\`"
  echo "で作ったもので、軌跡のある図には、軌跡スイッチを入れて点を動かした後の画像も並べています。"
  echo "使い方は[ユーザーガイド](user-guide.md)をご覧ください。"
} >docs/gallery.md

for entry in "${gallery[@]}"; do
  IFS='|' read -r file title caption replay <<<"$entry"
  stem=${file%.ovw}
  "$cli" render "examples/$file" -o "$out/$stem.png" "${view[@]}"
  {
    echo
    echo "## $title"
    echo
    echo "\`examples/$file\` — $caption"
    echo
    echo "![$title](gallery/$stem.png)"
  } >>docs/gallery.md
  if [[ -n "$replay" ]]; then
    # shellcheck disable=SC2046 # one word per action field
    "$cli" render "examples/$file" -o "$out/${stem}_locus.png" "${view[@]}" --locus on \
      $(replay_actions $replay)
    {
      echo
      echo "軌跡スイッチを入れて動かした後:"
      echo
      echo "![$title（軌跡）](gallery/${stem}_locus.png)"
    } >>docs/gallery.md
  fi
done
echo "gallery.sh: wrote ${#gallery[@]} figures to $out and docs/gallery.md"
