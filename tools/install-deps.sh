#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   tools/install-deps.sh game   what the game and its demo data need (./play.sh)
#   tools/install-deps.sh        that and the tests, benchmarks and fuzz targets besides (./test.sh)
set -euo pipefail
game=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libmpcdec-dev libdw-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core musepack-tools
)
# The tests, the benchmarks' peer libraries, the X server runs (a server, real input, a window
# manager) and the fuzz build's compiler.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev libbackward-cpp-dev
  libpixman-1-dev libsdl2-gfx-dev
  xvfb xdotool openbox
  clang libclang-rt-dev
)
packages=("${game[@]}")
[ "${1:-}" = game ] || packages+=("${tests[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
