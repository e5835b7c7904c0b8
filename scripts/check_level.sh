#!/usr/bin/env bash
# Drives one level's reference route with the autopilot, once per car, and saves a picture of
# the level's start as the player sees it. For level designers; needs the release build.
# CARPARK_GAME=PATH picks another build of the game.
# Usage: scripts/check_level.sh MODE NUMBER [CAR ...]   (cars default to 1 and the largest)
#   e.g. scripts/check_level.sh city 7        -> /tmp/carpark-levels/city_07.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:?usage: $0 city|modern NUMBER [CAR ...]}
number=${2:?usage: $0 city|modern NUMBER [CAR ...]}
shift 2
game=${CARPARK_GAME:-$root/build/release/src/app/carpark}
[ -x "$game" ] || "$root/scripts/build.sh" release >/dev/null
cars=("$@")
[ ${#cars[@]} -gt 0 ] || cars=(1 "$("$game" --largest-car 2>/dev/null || echo 3)")
limit=4
[ "$mode" = modern ] && limit=5
out=${CARPARK_LEVEL_SHOTS:-/tmp/carpark-levels}
mkdir -p "$out"
name=$(printf '%s_%02d' "$mode" "$number")
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
status=0
for car in "${cars[@]}"; do
  script=$(mktemp)
  {
    echo "store set carNo int $car"
    echo "store set modeName text $mode"
    echo "store set levelNo int $number"
    echo "start buspark"
    if [ "$car" = "${cars[0]}" ]; then
      # The start view as the player sees it: the offer of even levels closed, the camera settled.
      echo "frames 30"
      [ "$number" -ge 4 ] && [ $((number % 2)) -eq 0 ] && echo "click OfferCanvas/adsControlPanel/Card/CloseButton"
      echo "frames 10"
      echo "screenshot $out/$name.png"
    else
      echo "frames 2"
    fi
    echo "autopilot 90"
    echo "print player.noofcollisions"
    echo "expect player.triggercount == 1"
    echo "expect player.noofcollisions < $limit"
  } > "$script"
  if result=$("$game" --script "$script" 2>&1); then
    echo "$name car $car: parked, contacts $(echo "$result" | grep -v '^\[' | tail -1)"
  else
    status=1
    echo "$name car $car: FAILED"
    echo "$result" | grep -E '^FAIL|expected' | head -5
  fi
  rm -f "$script"
done
echo "start view: $out/$name.png"
exit $status
