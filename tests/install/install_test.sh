#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks the installed files and that the programs run.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail

build=$1 source=$2 version=$3
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

for program in orvanta orvanta-cli; do
  [[ -f "$prefix/bin/$program" && -x "$prefix/bin/$program" ]] || fail "bin/$program is not an executable"
done
share=$prefix/share
desktop=$share/applications/orvanta.desktop
icon=$share/icons/hicolor/scalable/apps/orvanta.svg
mime=$share/mime/packages/orvanta.xml
man=$share/man/man1/orvanta-cli.1
window_man=$share/man/man1/orvanta.1
for f in "$desktop" "$icon" "$mime" "$man" "$window_man"; do
  [[ -s "$f" ]] || fail "${f#"$prefix"/} is missing"
done
shopt -s nullglob
examples=("$source"/examples/*.ovw)
[[ ${#examples[@]} -gt 0 ]] || fail "no examples/*.ovw in the source tree"
for e in "${examples[@]}"; do
  cmp -s "$e" "$share/orvanta/examples/${e##*/}" || fail "example ${e##*/} not installed"
done

# The desktop entry, the file type and the icon, as the desktop's own tools read them.
if have desktop-file-validate; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  echo "skipped: desktop-file-validate is not installed"
fi
grep -qx 'Exec=orvanta %f' "$desktop" || fail "Exec of the desktop entry"
grep -qx 'MimeType=application/x-orvanta-construction;' "$desktop" || fail "MimeType of the desktop entry"
# The second action starts the edit mode and has a Japanese name.
grep -qx 'Actions=edit;' "$desktop" || fail "the desktop entry does not list its edit action"
action=$(sed -n '/^\[Desktop Action edit\]$/,/^\[/p' "$desktop")
grep -qx 'Exec=orvanta --edit %f' <<<"$action" || fail "Exec of the edit action"
grep -q '^Name\[ja\]=.*編集' <<<"$action" || fail "the edit action has no Japanese name"
if have xmllint; then
  xmllint --noout "$mime" "$icon" || fail "the file type or the icon is not well-formed XML"
else
  python3 -c 'import sys, xml.dom.minidom as m; [m.parse(f) for f in sys.argv[1:]]' "$mime" "$icon" \
    || fail "the file type or the icon is not well-formed XML"
fi
if have update-mime-database; then
  # Warnings about unknown elements go to standard error; the glob must reach the database.
  # With the prefix among the data folders it does not remark that it is not.
  warnings=$(XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "update-mime-database: $warnings"
  grep -q 'application/x-orvanta-construction:\*\.ovw' "$share/mime/globs2" \
    || fail "*.ovw is not in the built file-type database"
fi
if have update-desktop-database; then
  update-desktop-database "$share/applications" || fail "update-desktop-database"
  grep -q '^application/x-orvanta-construction=orvanta.desktop' "$share/applications/mimeinfo.cache" \
    || fail "the desktop entry does not open the file type"
fi

# The manual pages render without warnings and name every option their program's --help lists.
if have groff; then
  for page_of in "$man orvanta-cli dump render check -o" "$window_man orvanta"; do
    read -r page_file program words <<<"$page_of"
    warnings=$(groff -man -Tascii -ww -z "$page_file" 2>&1)
    [[ -z "$warnings" ]] || fail "groff warnings on the manual page of $program: $warnings"
    page=$(groff -man -Tascii -P-cbou "$page_file" 2>/dev/null)
    for option in $words $("$prefix/bin/$program" --help | grep -oE -- '--[a-z]+' | sort -u); do
      grep -qe "$option" <<<"$page" || fail "the manual page of $program does not mention $option"
    done
  done
else
  echo "skipped: groff is not installed"
fi

# The installed programs run and find their examples.
out=$("$prefix/bin/orvanta" --help) || fail "orvanta --help exit status $?"
for word in '使い方' FILE --edit --help --version; do
  grep -qe "$word" <<<"$out" || fail "orvanta --help does not list $word"
done
out=$("$prefix/bin/orvanta" --version) || fail "orvanta --version exit status $?"
[[ "$out" == "orvanta $version" ]] || fail "orvanta --version printed '$out'"
err=$("$prefix/bin/orvanta" --bogus 2>&1 >/dev/null)
status=$?
[[ $status -eq 2 ]] || fail "orvanta --bogus exit status $status, not 2"
grep -qe '--bogus' <<<"$err" || fail "orvanta --bogus says '$err'"
"$prefix/bin/orvanta-cli" dump "$share/orvanta/examples/euler_line.ovw" >/dev/null \
  || fail "orvanta-cli cannot load the installed euler_line.ovw"
# render finds its picture module in the installed module folder, not in the build tree.
modules=("$prefix"/lib*/orvanta/orvanta-render.so "$prefix"/lib/*/orvanta/orvanta-render.so)
[[ ${#modules[@]} -eq 1 ]] || fail "the picture module is installed ${#modules[@]} times: ${modules[*]}"
"$prefix/bin/orvanta-cli" render "$share/orvanta/examples/euler_line.ovw" -o "$prefix/euler.png" \
  || fail "the installed orvanta-cli cannot render"
[[ -s "$prefix/euler.png" ]] || fail "the installed orvanta-cli wrote no picture"

[[ $failures -eq 0 ]] && echo "installed and checked in $prefix"
exit $((failures > 0))
