#!/usr/bin/env bash
# Plays levels in the game's window under a private Xvfb with the mouse alone (xdotool), no
# key pressed, the way a player would: the start screen's play button, the order card's
# accept, carving and smoothing strokes that follow the target shape, painting every zone
# with a colour each (holding the mouse on the piece), a stencil design picked on its panel
# and swiped into view, then the end screen's continue. The game keeps a small text file
# up to date with its state and the buttons a player could press (--screen-map); the
# script finds each button there by its name, never by a fixed pixel.
# Exits non-zero when a level does not advance (a screen that never offers its way on, a
# failed order, the saved level not moving) or an error is logged.
# Usage: scripts/window_mouse_play.sh [LEVELS] [DATA_DIR] [SHOTS_DIR]
#   SHOTS_DIR: when given, window captures (xwd) of each step are written there as PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-3}
data=${2:-$(mktemp -d /tmp/spindle-mouse-XXXXXX)}
shots=${3:-}
mkdir -p "$data"
[ -n "$shots" ] && mkdir -p "$shots"
map="$data/screen-map.txt"
source scripts/lib/game_window.sh
start_game_window "$data" --screen-map "$map"

fail() {
  echo "level $level: $*" >&2
  [ -n "$shots" ] && shoot "failed"
  echo "--- last screen map:" >&2
  cat "$map" >&2 || true
  exit 1
}
field() { awk -v k="$1" '$1==k {print $2; exit}' "$map" 2>/dev/null || true; }
state() { field state; }
fading() { grep -q '^fading' "$map" 2>/dev/null; }
# The centre of the Nth (from 1) pressable button of that name, as "X Y".
button() { awk -v n="$1" -v i="${2:-1}" '$1=="button" && $2==n && ++c==i {print $3, $4; exit}' "$map" 2>/dev/null || true; }
shoot() {
  [ -n "$shots" ] || return 0
  # The root window: the game's own window reads back with its colours mapped wrongly.
  xwd -silent -root | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$(printf '%02d' "$level")-$1.png" 2>/dev/null || true
}
# Waits (up to SECONDS) until the named state is shown.
wait_state() {
  local want=$1 until=$((SECONDS + ${2:-20}))
  while [ "$(state)" != "$want" ]; do
    [ $SECONDS -lt "$until" ] || fail "no $want screen (state $(state))"
    kill -0 "$game" 2>/dev/null || fail "the game ended"
    sleep 0.1
  done
}
# Waits (up to SECONDS) for the named button to be pressable, out of any fade; then taps it.
tap_button() {
  local name=$1 until=$((SECONDS + ${2:-20})) at=""
  while :; do
    at=$(button "$name" "${3:-1}")
    [ -n "$at" ] && ! fading && break
    [ $SECONDS -lt "$until" ] || fail "no $name to press (state $(state))"
    sleep 0.1
  done
  # shellcheck disable=SC2086
  xdotool mousemove --sync $at click 1
  sleep 0.3
  watch_advert
}
# An advert the tap opened (a locked design, a video reward) is watched to its end and
# closed with its own button.
watch_advert() {
  [ -n "$(button Close)" ] || return 0
  sleep 5.5
  local at
  at=$(button Close)
  [ -z "$at" ] && return 0
  # shellcheck disable=SC2086
  xdotool mousemove --sync $at click 1
  sleep 0.5
}
# Slides the held mouse to X Y in small steps, as a hand would.
glide() {
  local x y tx=$1 ty=$2 step=${3:-6}
  eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=')"
  x=$X y=$Y
  while [ "$x" -ne "$tx" ] || [ "$y" -ne "$ty" ]; do
    local dx=$((tx - x)) dy=$((ty - y))
    ((dx > step)) && dx=$step
    ((dx < -step)) && dx=-$step
    ((dy > step)) && dy=$step
    ((dy < -step)) && dy=-$step
    x=$((x + dx)) y=$((y + dy))
    xdotool mousemove "$x" "$y"
    sleep 0.02
  done
}
# Moves the held mouse until the tool's head is within TOL pixels of X Y. In the wood the
# tool moves less than the finger, so this steers by where the tool is now, in small steps;
# a finger that nears the window's edge is lifted and put down again in the middle.
mouse_x=270 mouse_y=480
steer() {
  local tx=$1 ty=$2 tol=${3:-3} until=$((SECONDS + ${4:-6})) hx hy dx dy
  while [ $SECONDS -lt "$until" ]; do
    read -r hx hy <<<"$(awk '$1=="tool" {print $2, $3; exit}' "$map")"
    [ -n "${hx:-}" ] || return 0
    dx=$((tx - hx)) dy=$((ty - hy))
    ((dx * dx + dy * dy <= tol * tol)) && return 0
    ((dx > 6)) && dx=6
    ((dx < -6)) && dx=-6
    ((dy > 6)) && dy=6
    ((dy < -6)) && dy=-6
    mouse_x=$((mouse_x + dx)) mouse_y=$((mouse_y + dy))
    if ((mouse_x < 30 || mouse_x > 510 || mouse_y < 50 || mouse_y > 910)); then
      xdotool mouseup 1
      mouse_x=270 mouse_y=480
      xdotool mousemove "$mouse_x" "$mouse_y"
      sleep 0.05
      xdotool mousedown 1
    else
      xdotool mousemove "$mouse_x" "$mouse_y"
    fi
    sleep 0.03
  done
}
# Carving passes along the target cut (the map's "cut" points: where the tool's head must
# be to cut exactly to the outline), with a margin that shrinks pass by pass to nothing.
carve() {
  local passes=$1 first_margin=$2 p k i n margin cx cy cuts
  mapfile -t cuts < <(awk '$1=="cut" {print $2, $3}' "$map")
  n=${#cuts[@]}
  [ "$n" -gt 1 ] || fail "no target to carve to"
  mouse_x=270 mouse_y=480
  xdotool mousemove --sync $mouse_x $mouse_y mousedown 1
  sleep 0.1
  for ((p = 0; p < passes; p++)); do
    margin=$((passes > 1 ? first_margin * (passes - 1 - p) / (passes - 1) : 0))
    for ((k = 0; k < n; k++)); do
      i=$((p % 2 == 0 ? k : n - 1 - k))
      read -r cx cy <<<"${cuts[$i]}"
      # Into a pass from the tool's side of the piece, clear of the wood.
      [ $k -eq 0 ] && steer "$cx" $((cy + margin + 40)) 6
      steer "$cx" $((cy + margin)) 2
    done
  done
  steer "$cx" $((cy + 60)) 6
  xdotool mouseup 1
  sleep 0.3
}
paint_zone() {
  local zone=$1 ends x0 y0 x1 y1
  mapfile -t ends < <(awk '$1=="zone" {print $2, $3}' "$map")
  [ ${#ends[@]} -eq 2 ] || fail "no zone to paint"
  read -r x0 y0 <<<"${ends[0]}"
  read -r x1 y1 <<<"${ends[1]}"
  # A colour of the palette for each zone, and the second brush from the middle zone on.
  tap_button ColorButton 5 $((zone % 3 + 1))
  [ "$zone" -eq 1 ] && [ -n "$(button BrushButton 2)" ] && tap_button BrushButton 5 2
  xdotool mousemove --sync "$x0" "$y0" mousedown 1
  sleep 0.6 # the brush waits a moment before paint flows
  glide "$x1" "$y1" 2
  shoot "paint-zone$zone"
  glide "$x0" "$y0" 2
  xdotool mouseup 1
  sleep 0.3
}

saved_level() {
  tr -d '\n\t ' <"$data/settings.json" 2>/dev/null | grep -o '"Level":{"type":"int","value":[0-9]*' | grep -o '[0-9]*$' || echo 0
}

level=0
wait_state START 30
start_level=$(field level)
for ((played = 0; played < levels; played++)); do
  level=$(field level)
  while [ "$(state)" = START ] || [ -z "$(state)" ]; do
    sleep 0.5 # a look at the screen before the first tap
    [ -n "$(button OfflineClaimButton)" ] && tap_button OfflineClaimButton 5
    shoot start
    tap_button PlayButton 20
    sleep 0.5
  done
  wait_state CLIENT 20
  shoot order
  tap_button AcceptOrderButton 30
  wait_state TURNING 20
  sleep 1
  shoot carve
  carve 4 24
  tap_button ContinueButton 10
  wait_state SMOOTHING 20
  sleep 2 # the perfect shape is shown and the sponge comes in
  carve 1 0
  tap_button ContinueButton 10
  wait_state PAINTING 20
  sleep 1.6
  zone=0
  while :; do
    paint_zone $zone
    [ "$(field laststep)" = 1 ] && break
    tap_button NextZoneButton 10
    sleep 1 # the wipe to the next zone
    zone=$((zone + 1))
    [ $zone -lt 6 ] || fail "the painting never reached its last zone"
  done
  tap_button ContinueButton 10
  wait_state STENCIL 20
  sleep 1
  shoot stencil-panel
  # A different design of the panel each level.
  mapfile -t designs < <(awk '$1=="button" && $2 ~ /^Stencil/ && $2 != "StencilBuyButton" {print $2}' "$map")
  [ ${#designs[@]} -gt 0 ] || fail "no stencil designs on the panel"
  tap_button "${designs[$((played % ${#designs[@]}))]}" 10
  # A locked design opens with a video; the video is a panel with a close button.
  sleep 0.5
  [ -n "$(button RVStencilButton)" ] && tap_button RVStencilButton 5
  until=$((SECONDS + 40))
  while :; do
    read -r angle most <<<"$(awk '$1=="reveal" {print $2, $3; exit}' "$map")"
    [ -n "${angle:-}" ] && [ "$angle" -ge "$most" ] && break
    [ $SECONDS -lt $until ] || fail "the stencil was not revealed (turned ${angle:-?} of ${most:-?} degrees)"
    xdotool mousemove --sync 80 430 mousedown 1
    glide 460 430 8
    xdotool mouseup 1
    [ "${angle:-0}" -gt 150 ] && shoot stencil-half
    sleep 0.1
  done
  shoot stencil-done
  tap_button ContinueButton 10
  wait_state FINAL 20
  sleep 1
  shoot final
  until=$((SECONDS + 20))
  while [ -z "$(button FinalContinueButton)" ]; do
    [ -n "$(button FinalRestartButton)" ] && fail "the order failed: the end screen offers only a replay"
    [ $SECONDS -lt $until ] || fail "the end screen never offered its way on"
    sleep 0.2
  done
  shoot final-counted
  tap_button FinalContinueButton 5
  until=$((SECONDS + 30))
  while [ "$(field level)" = "$level" ] || [ "$(state)" = FINAL ] || [ "$(state)" = NEXT ]; do
    [ $SECONDS -lt $until ] || fail "the next level did not come"
    sleep 0.2
  done
  echo "level $level done, now level $(field level) ($(state))"
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
errors=$(grep -c '^error' "$data/run.log" || true)
echo "levels played: $levels, from level $start_level to $(saved_level) (saved)"
echo "errors logged: $errors"
[ "$(saved_level)" -ge $((start_level + levels)) ] || { echo "the saved level did not advance"; exit 1; }
[ "$errors" -eq 0 ] || exit 1
