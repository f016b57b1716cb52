#!/usr/bin/env bash
# Compares two builds by eye: takes the screens of scripts/screenshots.sh (carving, smoothing,
# the finished piece, the cut-through) at 540x960 and 1080x1920 with both binaries and writes
# one side-by-side sheet per stage into a folder (default: sheets/), plus <stage>_detail.png:
# the same part of the piece enlarged (3x at 1080x1920, 6x at 540x960).
#
#   SPINDLE_BEFORE=/path/to/old/spindle [SPINDLE_AFTER=./build/release/spindle] scripts/contact_sheet.sh [out]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-sheets}"
before="${SPINDLE_BEFORE:?set SPINDLE_BEFORE to the binary to compare against}"
after="${SPINDLE_AFTER:-./build/release/spindle}"
sheet="${CONTACT_SHEET:-./build/release/contact_sheet}"
for b in "$before" "$after" "$sheet"; do
  [ -x "$b" ] || { echo "not an executable: $b" >&2; exit 1; }
done
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
for side in before after; do
  bin=$([ "$side" = before ] && echo "$before" || echo "$after")
  for res in 540x960 1080x1920; do
    SPINDLE_BIN="$bin" SPINDLE_RESOLUTION="$res" bash scripts/screenshots.sh "$shots/$side-$res" >/dev/null &
  done
done
wait
mkdir -p "$out"
for stage in carving smoothing final cut_through; do
  "$sheet" "$out/$stage.png" \
    "before 1080x1920=$shots/before-1080x1920/$stage.png" "after 1080x1920=$shots/after-1080x1920/$stage.png" \
    "before 540x960=$shots/before-540x960/$stage.png" "after 540x960=$shots/after-540x960/$stage.png"
  big="${DETAIL:-250,560,260,180}"
  small=$(echo "$big" | awk -F, '{ printf "%d,%d,%d,%d", $1 / 2, $2 / 2, $3 / 2, $4 / 2 }')
  "$sheet" "$out/${stage}_detail.png" \
    "before 1080x1920=$shots/before-1080x1920/$stage.png@$big,3" "after 1080x1920=$shots/after-1080x1920/$stage.png@$big,3" \
    "before 540x960=$shots/before-540x960/$stage.png@$small,6" "after 540x960=$shots/after-540x960/$stage.png@$small,6"
done
ls "$out"
