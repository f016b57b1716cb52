#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the window need.
set -euo pipefail
PACKAGES=(
  g++ clang cmake ninja-build pkg-config git
  libsdl2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  libstb-dev nlohmann-json3-dev libcli11-dev libx11-dev libhwy-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool x11-apps netpbm
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}"
  echo "Run as root: apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
