#!/usr/bin/env bash
# The game's speed as ratios against the peer programs, measured in one run: each pair
# runs ours and the peer back to back on the same cores, pairs repeat (7 by default) and
# the median ratio is printed. Two cores (taskset -c 0,1, llvmpipe with 2 threads) and one
# (taskset -c 0, 1 thread). Builds the release binaries and the peers when missing.
#   usage: scripts/bench_vs_peers.sh [PAIRS]
#   env:   SPINDLE_PEERS      peer sources (default: ../shared/peers beside the repo)
#          SPINDLE_PEERS_BIN  where the peers are built (default: /tmp/spindle-peers)
#          SPINDLE_AUTOPLAY_LEVELS  levels per autoplay run (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs="${1:-7}"
levels="${SPINDLE_AUTOPLAY_LEVELS:-100}"
[[ "$levels" =~ ^[1-9][0-9]{0,4}$ ]] || { echo "SPINDLE_AUTOPLAY_LEVELS must be a whole number from 1 to 99999"; exit 1; }
peers_src="${SPINDLE_PEERS:-$(cd .. && pwd)/shared/peers}"
peers_bin="${SPINDLE_PEERS_BIN:-/tmp/spindle-peers}"
bench=./build/release/spindle_bench
game=./build/release/spindle

# What this script itself needs beyond the build: GNU time for the peak memory.
if ! [ -x /usr/bin/time ]; then
  [ "$(id -u)" -eq 0 ] || { echo "install the 'time' package (GNU time)"; exit 1; }
  apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y time >/dev/null
fi
[ -x "$bench" ] && [ -x "$game" ] || bash scripts/build.sh release >/dev/null
if ! [ -x "$peers_bin/llvmpipe_lathe" ] || ! [ -x "$peers_bin/opencv_compare" ]; then
  [ -f "$peers_src/build.sh" ] || { echo "no peers at $peers_src (set SPINDLE_PEERS)"; exit 1; }
  bash "$peers_src/build.sh" "$peers_bin" >/dev/null
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ours CORES FILTER -> the benchmark's real time in its own unit (ms or us)
ours() {
  taskset -c "$1" "$bench" --benchmark_filter="$2" --benchmark_min_time=1 --benchmark_format=csv 2>/dev/null |
    awk -F, 'index($1, "\"BM_") == 1 { print $3; exit }'
}
llvmpipe() {  # CORES THREADS -> median ms per frame
  taskset -c "$1" env LP_NUM_THREADS="$2" "$peers_bin/llvmpipe_lathe" 1080 1920 128 64 60 2>/dev/null |
    sed -n 's/.*median \([0-9.]*\) ms.*/\1/p'
}
opencv() {
  taskset -c 0,1 "$peers_bin/opencv_compare" 128 128 20000 2>/dev/null | sed -n 's/.*: \([0-9.]*\) us.*/\1/p'
}
# autoplay CORES -> "WALL CPU": game seconds per wall second and per second of CPU time
# (user + system, all threads); the second is what the load on a shared machine spares.
# The wall time is read in nanoseconds: GNU time's own is in steps of 10 ms.
autoplay() {
  local d="$tmp/ap$RANDOM" start end
  start=$(date +%s%N)
  /usr/bin/time -o "$d.time" -f '%U %S' taskset -c "$1" "$game" --headless --autoplay "$levels" --seed 1 \
    --data-dir "$d" --report "$d.json" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v t="$(tail -1 "$d.time")" -v ns="$((end - start))" \
    '{ if (match($0, /"frames":[0-9]+/)) f += substr($0, RSTART + 9, RLENGTH - 9) }
    END { split(t, a, " "); printf "%.0f %.0f\n", (f / 60) / (ns / 1e9), (f / 60) / (a[1] + a[2]) }' "$d.json"
  rm -rf "$d" "$d.json" "$d.time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a / b }'; }

echo "load before: $(uptime)"
carve='^BM_GameFrameCarving/1080/1920/'
for i in $(seq 1 "$pairs"); do
  o2=$(ours 0,1 "$carve"); l2=$(llvmpipe 0,1 2)
  o1=$(ours 0 "$carve"); l1=$(llvmpipe 0 1)
  oc=$(ours 0,1 '^BM_ScoreMinimap128'); cv=$(opencv)
  an=$(ours 0,1 '^BM_AnalyseShape')
  ap=$(autoplay 0,1)
  echo "pair $i: frame 2c ${o2} ms vs llvmpipe ${l2} ms; 1c ${o1} vs ${l1} ms; compare ${oc} vs opencv ${cv} us; scoring ${an} us; autoplay ${ap% *}x (${ap#* }x per CPU second)" >&2
  ratio "$l2" "$o2" >>"$tmp/r2"
  ratio "$l1" "$o1" >>"$tmp/r1"
  ratio "$cv" "$oc" >>"$tmp/rc"
  echo "$an" >>"$tmp/an"
  echo "${ap% *}" >>"$tmp/ap"
  echo "${ap#* }" >>"$tmp/apc"
done
/usr/bin/time -o "$tmp/peak" -f '%M' taskset -c 0,1 "$game" --headless --autoplay 3 --seed 1 --resolution 1080x1920 \
  --data-dir "$tmp/mem" --screenshot "$tmp/mem.png@300" >/dev/null 2>&1 || true
peak_kb=$(tail -1 "$tmp/peak")

echo
echo "Medians of $pairs interleaved pairs (ratio > 1: ours is faster)"
printf '%-58s %s\n' "What" "Measured"
printf '%-58s %sx faster\n' "Whole carving frame 1080x1920, 2 cores vs llvmpipe 2 threads" "$(median <"$tmp/r2")"
printf '%-58s %sx faster\n' "Same on 1 core vs llvmpipe 1 thread" "$(median <"$tmp/r1")"
printf '%-58s %sx faster\n' "Silhouette comparison 128x128 vs OpenCV" "$(median <"$tmp/rc")"
printf '%-58s %s ms\n' "Whole shape scoring (picture of the piece + comparison)" \
  "$(median <"$tmp/an" | awk '{ printf "%.3f", $1 / 1000 }')"
printf '%-58s %sx real time (%sx per CPU second)\n' "Headless autoplay ($levels levels, 2 cores)" "$(median <"$tmp/ap")" \
  "$(median <"$tmp/apc")"
printf '%-58s %s MB\n' "Peak memory, autoplay at 1080x1920" "$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
echo "load after: $(uptime)"
