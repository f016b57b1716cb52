#!/usr/bin/env bash
# Writes the screens worth looking at into a folder (default: shots/): the start,
# mid-carving with chips and the target outline, a cut-through with the part falling,
# smoothing with the sponge, and the finished piece. SPINDLE_BIN picks the binary and
# SPINDLE_RESOLUTION (WxH) the screen size.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
bin="${SPINDLE_BIN:-./build/release/spindle}"
res=()
[ -n "${SPINDLE_RESOLUTION:-}" ] && res=(--resolution "$SPINDLE_RESOLUTION")
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless "${res[@]}" --autoplay 1 --data-dir "$data/a" \
  --screenshot "$out/start.png@2" --screenshot "$out/carving.png@300" \
  --screenshot "$out/smoothing.png@1400" --screenshot "$out/final.png@1700" >/dev/null 2>&1
# Push the chisel straight through the middle of the piece in repeated strokes.
cut="5:Space;10:Space"
f=40
for k in 0 1 2 3 4 5 6 7; do
  base=$([ "$k" -eq 0 ] && echo 0.28 || echo 0.35)
  cut="$cut;$f:0.55,$base"
  for i in $(seq 1 20); do
    f=$((f + 3))
    x=$([ $((i % 2)) -eq 0 ] && echo 0.55 || echo 0.56)
    cut="$cut;$f:$x,$(awk -v b="$base" -v i="$i" 'BEGIN { printf "%.3f", b + i * 0.025 }')"
  done
  f=$((f + 2))
done
"$bin" --headless "${res[@]}" --frames 300 --drag "$cut" --data-dir "$data/b" --screenshot "$out/cut_through.png@290" >/dev/null 2>&1
ls "$out"
