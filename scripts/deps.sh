#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Runs apt-get only for what is missing; uses sudo when not root.
#
#   scripts/deps.sh [--window]
#
# --window adds what the window benchmark (bench/window_bench.py) and the Xvfb checks need: a
# virtual X server, a pointer driver, screenshots and Mesa's OpenGL drivers.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev
  libbox2d-dev libpugixml-dev libcurl4-openssl-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core
)
if [ "${1:-}" = "--window" ]; then
  packages+=(xvfb xdotool x11-apps imagemagick libgl1-mesa-dri)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
