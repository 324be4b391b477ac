#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over the given sources, or over all of src/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

install_packages play test clang
# It reads the precompiled headers and the generated sources of the one preset that clang builds.
build fuzz fuzzer
(($#)) || set -- $(git ls-files 'src/*.cpp')
printf '%s\n' "$@" | xargs -P "$(nproc)" -n 8 clang-tidy --quiet -p build/fuzz
