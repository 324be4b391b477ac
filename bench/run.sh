#!/usr/bin/env bash
# Builds the benchmarks, optimised, and runs them. Arguments go to them: bench/run.sh --benchmark_filter=Battle
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

install_packages play test
build release torvi_bench -DTORVI_TESTS=ON
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/torvi_bench "$@"
