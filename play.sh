#!/usr/bin/env bash
# Builds the game and its demo data in release mode and starts it in the data folder.
set -euo pipefail
# Paths in the platform's settings are the caller's: they stay valid once the game runs in its
# data folder.
for name in QUELLORA_SCRIPT QUELLORA_DUMP QUELLORA_SETTINGS; do
  value="${!name:-}"
  if [ -n "$value" ] && [ "${value#/}" = "$value" ]; then
    export "$name=$PWD/$value"
  fi
done
cd "$(dirname "$0")"
./tools/install-deps.sh game
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLORA_TESTS=OFF > /dev/null
# Only the game and its data: the tests and benchmarks are built by ./test.sh.
cmake --build build/release --target quellora demo_data
cd build/release/data 2>/dev/null || { mkdir -p build/release/data && cd build/release/data; }
exec ../quellora "$@"
