#!/usr/bin/env bash
# Prints the time from launching the program to its main window shown with
# the last job reopened (offscreen, without the 2-second splash), over
# several runs, with the median. Builds an optimised tree in build/bench.
# Usage: bench/startup_time.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFULCRA_TESTS=OFF -DFULCRA_BENCH=ON >/dev/null
cmake --build build/bench --target startup_time_bench >/dev/null
exec build/bench/bin/startup_time_bench "${1:-15}"
