#!/usr/bin/env bash
# Draws the start view of every level, as the player first sees it, and lays the sixty pictures
# out on one contact sheet (city levels 1-30 in the top five rows, modern below).
# Usage: scripts/contact_sheet.sh [OUTPUT]    (default docs/levels.jpg; pictures in /tmp/carpark-sheet)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/levels.jpg}
"$root/scripts/deps.sh" imagemagick
"$root/scripts/build.sh" release >/dev/null
game="$root/build/release/src/app/carpark"
shots=/tmp/carpark-sheet
rm -rf "$shots" && mkdir -p "$shots"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
shoot() {  # MODE NUMBER
  local name script
  name=$(printf '%s_%02d' "$1" "$2")
  script=$(mktemp)
  # The offer of even levels is closed with its button, as a player would, before the picture.
  {
    printf 'store set carNo int 1\nstore set modeName text %s\nstore set levelNo int %s\nstart buspark\nframes 30\n' "$1" "$2"
    [ "$2" -ge 4 ] && [ $(("$2" % 2)) -eq 0 ] && echo "click OfferCanvas/adsControlPanel/Card/CloseButton"
    printf 'frames 10\nscreenshot %s\n' "$shots/$name.png"
  } > "$script"
  "$game" --script "$script" >/dev/null 2>&1 || echo "could not draw $name" >&2
  rm -f "$script"
}
export -f shoot
export game shots
for mode in city modern; do for n in $(seq 1 30); do echo "$mode $n"; done; done |
  xargs -P "$(nproc)" -L 1 bash -c 'shoot "$0" "$1"'
mkdir -p "$(dirname "$out")"
montage "$shots"/city_*.png "$shots"/modern_*.png -tile 6x -geometry 320x180+4+4 -background '#1b2330' \
  -title 'Carpark: the start of every level (city 1-30, then modern 1-30)' -fill white -pointsize 20 -font DejaVu-Sans -quality 88 "$out"
echo "contact sheet: $out"
