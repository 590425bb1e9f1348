#!/usr/bin/env bash
# Builds the game and its demo data in release mode and starts it in the data folder.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release
cd build/release/data 2>/dev/null || { mkdir -p build/release/data && cd build/release/data; }
exec ../quellora "$@"
