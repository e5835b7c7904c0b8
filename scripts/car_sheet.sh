#!/usr/bin/env bash
# Draws the garage's fourteen cars one by one at the start of modern 1, the view swung round to
# the car's front quarter with LOOK as a player would, and lays them out on one sheet (cars 1-7
# above, 8-14 below).
# Usage: scripts/car_sheet.sh [OUTPUT]    (default docs/cars.jpg; pictures in /tmp/carpark-cars;
#        BUILD=asan uses that build instead of the optimised one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/cars.jpg}
build=${BUILD:-release}
"$root/scripts/deps.sh" imagemagick
"$root/scripts/build.sh" "$build" >/dev/null
game="$root/build/$build/src/app/carpark"
shots=/tmp/carpark-cars
rm -rf "$shots" && mkdir -p "$shots"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
shoot() {  # CAR
  local script name
  name=$(printf 'car_%02d' "$1")
  script=$(mktemp)
  # A 260-pixel drag swings the view 130 degrees round to the car's front quarter.
  printf '%s\n' "store set carNo int $1" 'store set modeName text modern' 'store set levelNo int 1' \
    'start buspark' 'frames 30' 'click HUDCanvas/LookButton' 'frames 1' 'touch down 5 500 300' 'frames 1' \
    'touch move 5 760 330' 'frames 1' 'touch up 5 760 330' 'frames 20' "screenshot $shots/$name.png" > "$script"
  "$game" --script "$script" >/dev/null 2>&1 || true
  [ -s "$shots/$name.png" ] || echo "could not draw car $1" >&2
  rm -f "$script"
}
export -f shoot
export game shots
seq 1 14 | xargs -P "$(nproc)" -L 1 bash -c 'shoot "$0"'
mkdir -p "$(dirname "$out")"
# The car stands in the middle of the view: keep that part of each picture.
montage "$shots"/car_*.png -crop 440x260+420+230 +repage -tile 7x -geometry 440x260+3+3 -background '#1b2330' -quality 88 "$out"
echo "car sheet: $out"
