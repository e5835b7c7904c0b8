#!/usr/bin/env bash
# Plays a session of levels through the driver, with the analytics going over HTTP to a local
# collector, and photographs the collector's dashboard with headless Chromium.
# Usage: scripts/dashboard_session.sh [OUT.png]   (default docs/collector.png; needs build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/collector.png}
bin=$root/build/release
work=$(mktemp -d)
collector_pid=
cleanup() {
  if [[ -n $collector_pid ]]; then kill "$collector_pid" 2>/dev/null || true; wait "$collector_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

port=$((20000 + RANDOM % 20000))
"$bin/src/tools/collector/carpark-collector" --db "$work/collector.db" --port "$port" >"$work/collector.log" 2>&1 &
collector_pid=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/health" >/dev/null && break; sleep 0.1; done

# One scenario per player: a few levels of each mode, some failed a time or two before parking.
play_level() {  # MODE LEVEL FAILS
  echo "store set modeName text $1"
  echo "store set levelNo int $2"
  for _ in $(seq "$3"); do
    printf 'start buspark\nframes 2\ncall GameManager.activePanel failPanel\nseconds 4.5\n'
  done
  printf 'start buspark\nframes 2\nautopilot 90\nseconds 20\n'
}
for player in 1 2 3 4 5 6 7 8; do
  mkdir -p "$work/p$player"
  printf '{"analytics": {"backend": "http", "address": "http://127.0.0.1:%s"}}\n' "$port" >"$work/p$player/services.json"
  {
    echo "clock 2026-12-24T$(printf %02d $((7 + 2 * player))):$(printf %02d $((player * 7 % 60))):00"
    echo "store set carNo int 1"
    for level in $(seq 1 $((2 + player % 5))); do play_level city "$level" $(((level * 3 + player) % 4 / 2)); done
    for level in $(seq 1 $((1 + player % 3))); do play_level modern "$level" $(((level + player) % 3)); done
    echo "analytics flush"
    echo "expect queued == 0"
  } >"$work/p$player.scn"
  "$bin/src/app/carpark" --script "$work/p$player.scn" --data-dir "$work/p$player" >"$work/p$player.log" 2>&1 ||
    { echo "player $player: the run failed, see its log:"; tail -20 "$work/p$player.log"; exit 1; }
done
curl -s "http://127.0.0.1:$port/api/summary" | head -c 300; echo
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --virtual-time-budget=5000 \
  --window-size=1280,1500 --screenshot="$out" "http://127.0.0.1:$port/" 2>/dev/null
echo "wrote $out"
