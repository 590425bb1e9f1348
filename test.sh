#!/usr/bin/env bash
# Builds and runs every test. "./test.sh asan" and "./test.sh tsan" do the same in a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
mode="${1:-}"
dir=build/test${mode:+-$mode}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLORA_SANITIZE="$mode" > /dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" ${QUELLORA_CTEST_ARGS:-}
