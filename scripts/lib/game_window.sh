# Sourced by the window scripts: starts a private Xvfb at the phone size and the game in
# it, and leaves $game (its pid), $win (its window, moved to 0,0) and DISPLAY set. Both are
# stopped when the script exits.
# Usage: start_game_window DATA_DIR [game options...]   (the game's log: DATA_DIR/run.log)
start_game_window() {
  local data=$1
  shift
  # Xvfb picks a display number nobody uses and tells it through a pipe (other runs may
  # have their own Xvfb up at the same time).
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  game=""
  trap '[ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT
  local number
  read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=:$number
  ./build/release/spindle --data-dir "$data" --resolution 540x960 "$@" >"$data/run.log" 2>&1 &
  game=$!
  win=""
  for _ in $(seq 50); do
    win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no game window"; exit 1; }
  xdotool windowmove --sync "$win" 0 0
}
