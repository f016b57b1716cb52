#!/usr/bin/env bash
# Plays levels in the game's window under a private Xvfb with the mouse alone (xdotool):
# PLAY, TAKE ORDER, a drag on the piece, DONE for each stage, CONTINUE on the end screen.
# No key is pressed. Usage: scripts/window_mouse_play.sh [LEVELS] [DATA_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-3}
data=${2:-$(mktemp -d /tmp/spindle-mouse-XXXXXX)}
mkdir -p "$data"
bin=./build/release/spindle
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$game" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
# The game ends itself after enough frames for the levels (about 40 s each at 60 per second).
"$bin" --data-dir "$data" --resolution 540x960 --frames $((levels * 40 * 60 + 300)) >"$data/run.log" 2>&1 &
game=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no game window"; exit 1; }
xdotool windowmove "$win" 0 0
sleep 2
tap() { xdotool mousemove --sync "$1" "$2" click 1; }
for level in $(seq "$levels"); do
  tap 270 832   # PLAY
  sleep 2
  tap 270 832   # TAKE ORDER
  sleep 2.5
  # A few strokes of the chisel across the piece.
  xdotool mousemove 270 760 mousedown 1
  for step in $(seq 40); do xdotool mousemove_relative -- 0 -4; sleep 0.03; done
  for step in $(seq 30); do xdotool mousemove_relative -- 4 0; sleep 0.03; done
  for step in $(seq 60); do xdotool mousemove_relative -- -4 0; sleep 0.03; done
  xdotool mouseup 1
  for stage in 1 2 3; do
    sleep 2.5
    tap 445 648   # DONE
  done
  sleep 6
  tap 270 838     # CONTINUE (or the first press of a lost level's TRY AGAIN row)
  tap 270 742     # TRY AGAIN, when the level was lost
  sleep 4
  echo "level $level played"
done
wait "$game" || echo "game exit status $?"
echo "saved level: $(grep -o '"Level"[^,}]*' "$data"/*.json 2>/dev/null | head -1)"
grep -ciE "^error" "$data/run.log" || true
