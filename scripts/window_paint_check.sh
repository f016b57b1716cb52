#!/usr/bin/env bash
# Checks in the game's window, under a private Xvfb, that a mouse held on the piece paints
# it: the keys take the level to the lathe, a few mouse strokes carve it, the keys go on
# to painting; then the window is grabbed, the mouse is held down on the piece and swept
# along it for a few seconds, the tool is sent off the piece (a short press over the
# floor), and the window is grabbed again. Paint shows as pixels of the palette's first
# colour (red) over the piece: their count must rise. Exit 0 when it did.
# Usage: scripts/window_paint_check.sh [DATA_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
data=${1:-$(mktemp -d /tmp/spindle-paint-XXXXXX)}
mkdir -p "$data"
source scripts/lib/game_window.sh
start_game_window "$data"
sleep 1.5
key() { xdotool key --window "$win" "$1"; sleep "$2"; }
key space 1.2   # the client
key space 2.5   # the lathe
# Two strokes of the chisel across the piece.
for _ in 1 2; do
  xdotool mousemove 270 760 mousedown 1
  for _ in $(seq 25); do xdotool mousemove_relative -- 0 -6; sleep 0.02; done
  for _ in $(seq 20); do xdotool mousemove_relative -- 6 0; sleep 0.02; done
  for _ in $(seq 40); do xdotool mousemove_relative -- -6 0; sleep 0.02; done
  xdotool mouseup 1
  sleep 0.3
done
key space 4     # smoothing: the perfect-shape pose and the tool swap
key space 4     # painting: the piece turns to its painting pose and the first zone shows
grab() { xwd -root -silent >"$1"; }
grab "$data/before.xwd"
# Held on the first zone (the right-hand end of the piece), swept along it and back.
xdotool mousemove 420 300 mousedown 1
for _ in $(seq 3); do
  for _ in $(seq 20); do xdotool mousemove_relative -- -4 0; sleep 0.03; done
  for _ in $(seq 20); do xdotool mousemove_relative -- 4 0; sleep 0.03; done
done
xdotool mouseup 1
sleep 0.3
# A short press over the floor brings the (red) spray can off the piece.
xdotool mousemove 270 910 mousedown 1
sleep 0.8
xdotool mouseup 1
sleep 1
grab "$data/after.xwd"
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
python3 - "$data/before.xwd" "$data/after.xwd" <<'PY'
import struct, sys

def red_over_piece(path):
    d = open(path, "rb").read()
    (header, _, _, depth, w, h, _, order, _, _, _, bpp, line, _, _, _, _, _, _, ncolors) = struct.unpack(">20I", d[:80])
    px = d[header + ncolors * 12:]
    step = bpp // 8
    n = 0
    for y in range(200, 400):        # the piece in its painting pose
        for x in range(90, 450):
            o = y * line + x * step
            b, g, r = (px[o], px[o + 1], px[o + 2]) if order == 0 else (px[o + 3], px[o + 2], px[o + 1])
            n += r > 170 and g < 100 and b < 100
    return n

before, after = red_over_piece(sys.argv[1]), red_over_piece(sys.argv[2])
print(f"paint pixels over the piece: before {before}, after {after}")
sys.exit(0 if after > before + 500 else 1)
PY
status=$?
echo "errors logged: $(grep -c '^error' "$data/run.log" || true)"
exit $status
