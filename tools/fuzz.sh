#!/usr/bin/env bash
# Fuzzes one reader of outside input: tools/fuzz.sh TARGET [SECONDS]. The targets are the folders of tests/fuzz/corpus.
# An input that finds a fault is left in build/fuzz/found: mend the fault, and move the input into the corpus.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

export TORVI_FUZZ_TARGET=${1:?name one of: $(ls tests/fuzz/corpus | xargs)}
install_packages play test clang
build fuzz fuzzer
mkdir -p "build/fuzz/grown/$1" build/fuzz/found
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/leaks.supp
exec build/fuzz/tests/fuzzer -max_total_time="${2:-300}" -timeout=60 -artifact_prefix="build/fuzz/found/$1-" \
    "build/fuzz/grown/$1" "tests/fuzz/corpus/$1"
