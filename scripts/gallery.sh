#!/usr/bin/env bash
# Renders every gallery figure to docs/gallery/ with orvanta-cli and writes docs/gallery.md.
# Figures with locus colours get a second picture after a replayed drag with the switch on and
# an animated GIF of the point moving by itself (orvanta-cli animate). Every picture is one
# line of a jobs list that one orvanta-cli render --jobs call draws; with GALLERY_JOBS=FILE set,
# only the list (absolute paths) is written, to FILE, and nothing under docs/ is touched.
set -euo pipefail
cd "$(dirname "$0")/.."

# FILE | title | what to drag and what to watch | replay for the traced picture | animation:
#   replay, one of:
#     circle I CX CY R N      point I dragged to N places around the circle about (CX, CY)
#     path I N X1 Y1 X2 Y2 ... point I dragged in N steps along each leg of the polyline
#   animation: the options of orvanta-cli animate (--point I, and --path for a free point)
gallery=(
  "euler_line.ovw|外心・重心・垂心とオイラー線|頂点 A, B, C のどれかを動かすと、外心 O（青）・重心 G（緑）・垂心 H（紫）がいつも赤い直線（オイラー線）の上に並び、OG : GH = 1 : 2 が保たれます。|"
  "nine_point_circle.ovw|九点円|頂点を動かしても、九点円（緑）は 3 辺の中点 L, M, N（青）・3 本の垂線（灰色）の足 P, Q, R（黒）・頂点と垂心 H（紫）を結ぶ線分の中点 S, T, U（赤）の 9 点を通り続け、その半径はいつも外接円（青）の半径のちょうど半分です。中心 F（緑）は外心と垂心の中点です。|"
  "incircle_excircles.ovw|内接円・傍接円と九点円|頂点 A, B, C を動かしても、内接円と傍接円は 3 辺（直線）に接し続け、九点円はその両方に点 X, Y で接し続けます（フォイエルバッハの定理）。|"
  "simson_line.ovw|シムソン線|外接円上の点 P を動かすと、P から 3 辺に下ろした垂線の足 D, E, F はいつも一直線（シムソン線）の上にあります。軌跡のスイッチを入れて一周させると、その包絡線に三角形の内サイクロイド（デルトイド）が現れます。|circle 4 0 0.017 4.98 72|--point 4"
  "tangents_from_point.ovw|円外の点から引いた接線|点 P を動かすと 2 本の接線（緑）が円に沿って回ります。P を円の内側に入れると接線は消えます。円周上の赤い四角の点 X は円に沿って動かせる点で、線分 OX は半径です（接点ではありません）。|"
  "common_tangents.ovw|2 円の共通接線|中心 O, O' を動かすと 4 本の共通接線がついてきます。外側の 2 本（外接線）は緑、内側の 2 本（内接線）は紫です。2 円が交わると内接線が、一方が他方を含むと外接線も消え、中心間の距離 OO' と 2 円の距離がその様子を数で示します。|"
  "pole_polar.ovw|極と極線|点 P を動かすと、極線はいつも P の反転 P' を通り（OP×OP' = r² = 16）、P が円の外にあるときは P からの 2 本の接線の接点 S, T を通ります。P が円の中に入ると接線と接点が消え、極線は円の外に出ます。|"
  "angle_nsectors.ovw|角の二等分線と三等分線|点 A, V, B を動かしても、2 本の三等分線が ∠AVB を等しい 3 つの角に分け、二等分線がその半分の角をなすことを測定値の一覧で確かめます。|"
  "thales_circle.ovw|直径に対する円周角（タレスの定理）|円周上の点 P を動かしても ∠APB はいつも 90° で、円周 ÷ 直径 AB は円周率 3.14… になります。|"
  "point_on_segment.ovw|線分上を動く点|線分 AB 上の点 P を動かすと、P は線分からはみ出さず、距離 PQ が変わります。|"
  "midpoint_locus.ovw|中点の軌跡|円 K 上の点 P を一周させると、AP の中点 M は AO の中点 N を中心とする半径が半分の円を描きます。NM は OP に平行で、測定値の一覧の「円Kの半径/NM = 2」が保たれます。|circle 4 -5 0 5 90|--point 4"
  "ellipse_envelope.ovw|垂直二等分線の包絡線としての楕円|円周上の点 P を一周させると、AP の垂直二等分線の跡が楕円を包み、点 X が焦点 O, A の楕円を描きます。|circle 4 -2 0 8 90|--point 4"
  "parabola_locus.ovw|放物線（焦点と準線）|準線 DE 上の点 P を動かすと、X は焦点 F と準線から等距離のまま放物線を描き、FP の垂直二等分線が X での接線として放物線を包みます。|path 4 80 -8 -4 8 -4|--point 4"
  "measure_formula.ovw|辺の長さ・角・面積と式|頂点を動かしながら、左下の測定値の一覧で周の長さと内接円の半径（式で計算）が変わる様子を見ます。|"
  "heron_formula.ovw|ヘロンの公式|頂点 A, B, C を動かし、3 辺から求めたヘロンの公式の値が、測った面積 ΔABC といつも一致することを見ます。符号付き面積は三角形の向きで正負が変わります。|"
  "law_of_cosines.ovw|余弦定理|頂点を動かし、BC²+CA²−2·BC·CA·cos C が AB² と、BC·CA·sin C/2 が面積 ΔABC と一致し、sin C/cos C が tan C に等しいことを見ます。|"
  "complex_numbers.ovw|複素数の演算|点 z, w（赤の四角）を動かし、和 z+w（緑）・差 z−w（青緑）・積 zw（紫）・商 z/w（オリーブ色）・z²（茶）・1/z（紺）の点の動きを見ます。黒の点は原点 O と 1, i です。積 zw の絶対値が z と w の絶対値の積に、偏角（∠1Ozw）が z と w の偏角の和（360° 以上なら 360° を引いた値）に等しいことを測定値の一覧で確かめます。|"
  "trail_points.ovw|移動の跡（回転・線対称・点対称・縮小）|軌跡のスイッチを入れて点 P を動かすと、P（赤）の跡と同時に、O を中心とする 90° の回転移動（青）・直線 ST についての線対称（緑）・O についての点対称（紫）・O を中心とした 1/2 縮小（茶）の像が跡を残します。|path 1 12 -6 4 -7 3 -7 7 -5 6 -7 5|--point 1 --path -6 4 -7 3 -7 7 -5 6 -7 5 -6 4"
)

size=800x500
# Two decimals show the measured values better than the default whole numbers; names on the
# figure tell the points apart.
view=(--size "$size" --digits 2 --labels)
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
    path)
      # path I N X1 Y1 X2 Y2 ...: N steps along each leg of the polyline.
      awk -v i="$1" -v n="$2" -v pts="${*:3}" 'BEGIN {
        m = split(pts, v, " ")
        printf "--drag %d %s %s\n", i, v[1], v[2]
        for (j = 3; j + 1 <= m; j += 2)
          for (k = 1; k <= n; k++)
            printf "--drag %d %.4f %.4f\n", i, v[j-2] + (v[j] - v[j-2]) * k / n,
                   v[j-1] + (v[j+1] - v[j-1]) * k / n
      }'
      ;;
    *)
      echo "gallery.sh: unknown replay '$kind'" >&2
      exit 1
      ;;
  esac
}

page=docs/gallery.md
if [[ -n "${GALLERY_JOBS:-}" ]]; then
  page=/dev/null
else
  mkdir -p "$out"
  rm -f "$out"/*.png "$out"/*.gif
fi
jobs=()
animations=()
{
  echo "# ギャラリー"
  echo
  echo "examples/ にある作図ファイルの一覧です。どれも「例の読み込み」で開き、点を選んで"
  echo "マウスや矢印キーで動かせます。画像は \`scripts/gallery.sh\` が \`orvanta-cli render\`"
  echo "で作ったもので、軌跡のある図には、軌跡のスイッチを入れて点を動かした後の画像と、"
  echo "\`orvanta-cli animate\` で点がひとりでに動く様子を記録した GIF も並べています。"
  echo "使い方は[利用の手引き](user-guide.md)をご覧ください。"
} >"$page"

for entry in "${gallery[@]}"; do
  IFS='|' read -r file title caption replay animation <<<"$entry"
  stem=${file%.ovw}
  jobs+=("\"$PWD/examples/$file\" -o \"$PWD/$out/$stem.png\" ${view[*]}")
  {
    echo
    echo "## $title"
    echo
    echo "\`examples/$file\` — $caption"
    echo
    echo "![$title](gallery/$stem.png)"
  } >>"$page"
  if [[ -n "$replay" ]]; then
    # shellcheck disable=SC2086 # the replay is words: a kind and its numbers
    actions=$(replay_actions $replay)
    # The full redraw at the end puts back every trace the moving objects rubbed out.
    jobs+=("\"$PWD/examples/$file\" -o \"$PWD/$out/${stem}_locus.png\" ${view[*]} --locus on ${actions//$'\n'/ } --redraw")
    animations+=("examples/$file|$out/$stem.gif|$animation")
    {
      echo
      echo "軌跡のスイッチを入れて動かした後:"
      echo
      echo "![$title（軌跡）](gallery/${stem}_locus.png)"
      echo
      echo "ひとりでに動かすと（GIF）:"
      echo
      echo "![$title（動き）](gallery/$stem.gif)"
    } >>"$page"
  fi
done
# The user guide's worksheet and PDF (its section on worksheets and slides shows the same
# commands).
guide=docs/guide
jobs+=("\"$PWD/examples/nine_point_circle.ovw\" -o \"$PWD/$guide/worksheet.png\" --style print ${view[*]}")
jobs+=("\"$PWD/examples/nine_point_circle.ovw\" -o \"$PWD/$guide/worksheet.pdf\" --style print ${view[*]}")
if [[ -n "${GALLERY_JOBS:-}" ]]; then
  printf '%s\n' "${jobs[@]}" >"$GALLERY_JOBS"
  exit 0
fi
mkdir -p "$guide"
printf '%s\n' "${jobs[@]}" | "$cli" render --jobs -
for a in "${animations[@]}"; do
  IFS='|' read -r figure gif options <<<"$a"
  # shellcheck disable=SC2086 # the animation is options and their words
  "$cli" animate "$figure" -o "$gif" "${view[@]}" --locus on --frames 60 $options
done
"$cli" animate examples/simson_line.ovw -o "$guide/slide.gif" --point 4 --locus on "${view[@]}" \
  --frames 60 --delay 5
echo "gallery.sh: wrote ${#gallery[@]} figures to $out and docs/gallery.md, and $guide"
