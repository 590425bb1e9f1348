#!/usr/bin/env bash
# Builds and runs every test. "./test.sh asan" and "./test.sh tsan" do the same in a sanitizer build;
# "./test.sh fuzz" builds the fuzz targets with clang (build/fuzz) and runs each for a short while.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
mode="${1:-}"
dir=build/test${mode:+-$mode}
compilers=()
jobs=$(nproc)
if [ "$mode" = fuzz ]; then
  dir=build/fuzz
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  # Each target is a fuzzing process for its whole run: a few at a time on a shared machine.
  jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLORA_SANITIZE="$mode" "${compilers[@]}" > /dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j"$jobs" ${QUELLORA_CTEST_ARGS:-}
