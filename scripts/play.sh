#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where a display exists,
# headless otherwise. Extra arguments go to the game (see build/release/src/app/carpark --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release
game="$root/build/release/src/app/carpark"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  exec "$game" --headless "$@"
fi
exec "$game" "$@"
