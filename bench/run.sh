#!/usr/bin/env bash
# Builds the benchmarks, optimised, runs them, and sets each figure beside its floor. Arguments go to Google Benchmark:
# bench/run.sh --benchmark_filter=Battle. The exit status is 1 when a figure misses its floor.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

install_packages play test
build release torvi_bench -DTORVI_TESTS=ON
figures=build/release/bench/figures.json
# Other work on the machine slows what is timed by the wall clock, so the load is shown beside the figures.
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/torvi_bench --benchmark_out="$figures" "$@"
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exec python3 bench/floors.py "$figures"
