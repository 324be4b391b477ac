#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to CTest: ./test.sh -L battle
# TORVI_PRESET chooses another of the presets in CMakePresets.json: TORVI_PRESET=sanitize ./test.sh
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source tools/setup.sh

preset=${TORVI_PRESET:-release}
install_packages play test
build "$preset" all -DTORVI_TESTS=ON
exec ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
