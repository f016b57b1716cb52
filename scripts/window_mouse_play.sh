#!/usr/bin/env bash
# Plays levels in the game's window under a private Xvfb with the mouse alone (xdotool), no
# key pressed: round after round it taps where the screens put their main buttons (PLAY and
# CONTINUE share the bottom centre, the order card's ACCEPT its lower right, DONE the lower right), and drags a stroke
# of the chisel (or the sponge) across the piece. At the end it prints the saved level.
# Usage: scripts/window_mouse_play.sh [SECONDS] [DATA_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-150}
data=${2:-$(mktemp -d /tmp/spindle-mouse-XXXXXX)}
mkdir -p "$data"
bin=./build/release/spindle
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
"$bin" --data-dir "$data" --resolution 540x960 >"$data/run.log" 2>&1 &
game=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no game window"; exit 1; }
xdotool windowmove "$win" 0 0
tap() { xdotool mousemove --sync "$1" "$2" click 1; }
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ] && kill -0 "$game" 2>/dev/null; do
  tap 270 835   # PLAY / CONTINUE
  sleep 0.6
  tap 380 885   # the order card's ACCEPT
  sleep 0.6
  # One stroke across the piece, in towards it and along it.
  xdotool mousemove 270 760 mousedown 1
  for _ in $(seq 25); do xdotool mousemove_relative -- 0 -6; sleep 0.02; done
  for _ in $(seq 20); do xdotool mousemove_relative -- 6 0; sleep 0.02; done
  for _ in $(seq 40); do xdotool mousemove_relative -- -6 0; sleep 0.02; done
  xdotool mouseup 1
  sleep 0.4
  tap 445 648   # DONE
  sleep 1.2
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
level=$(tr -d '\n\t ' <"$data/settings.json" | grep -o '"Level":{"type":"int","value":[0-9]*' | grep -o '[0-9]*$' || echo 0)
echo "levels completed (saved level): ${level:-0}"
echo "errors logged: $(grep -c '^error' "$data/run.log" || true)"
