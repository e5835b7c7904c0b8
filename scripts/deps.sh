#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, and any package named on
# the command line (tools such as scripts/contact_sheet.sh ask for theirs). Idempotent: when all
# are present it prints nothing and touches nothing.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ git ccache clang libclang-rt-dev mold
  libsqlite3-dev libglm-dev nlohmann-json3-dev libcpp-httplib-dev
  libsdl2-dev libepoxy-dev libstb-dev libpng-dev libjpeg62-turbo-dev libbullet-dev
  libutfcpp-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri
  postgresql                       # the Unleash test runs a throw-away database
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
