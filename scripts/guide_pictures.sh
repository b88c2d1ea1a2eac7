#!/usr/bin/env bash
# Renders the pictures of the user guide's chapter "図を作る": the figure after each step of
# the chapter, as tests/docs/authoring_guide_test.cpp builds it through the edit mode's
# commands, drawn with names by orvanta-cli render --labels.
# Usage: scripts/guide_pictures.sh BUILD_DIR (a build with core_tests and orvanta-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/guide_pictures.sh BUILD_DIR}
stages=$(mktemp -d)
trap 'rm -rf "$stages"' EXIT
ORVANTA_GUIDE_STAGES="$stages" "$build/core_tests" --gtest_filter='AuthoringGuide.*' >/dev/null
for n in 1 2 3 4 5; do
  "$build/orvanta-cli" render "$stages/stage$n.ovw" -o "docs/guide/authoring_$n.png" \
    --size 640x400 --digits 1 --labels
done
