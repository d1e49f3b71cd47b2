#!/usr/bin/env bash
# tools/setup.sh - installs the Debian packages the build needs, then configures a build directory.
# Usage: tools/setup.sh <build-dir> [cmake options...]
set -euo pipefail

packages=(make cmake ninja-build g++ pkg-config flex bison libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libode-dev
  liblua5.4-dev libpython3-dev
  libgl1-mesa-dev libgl1-mesa-dri libglew-dev freeglut3-dev xvfb xauth libpng-dev libjpeg-dev libx11-dev libxtst6
  clang libclang-rt-14-dev
  libfreetype-dev fontconfig fonts-dejavu-core fonts-wqy-microhei
  povray libopenal-dev libopenal1 libplib-dev
  tmux python3 procps)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

build=${1:-build}
shift || true
cmake -S "$(dirname "$0")/.." -B "$build" -G Ninja "$@" >/dev/null
