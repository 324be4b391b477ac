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
# Off, as GCC leaves it in the sanitize preset: with it, each exception that a reader throws on bad input makes ASan
# sweep its fake stacks, which costs the readers that throw most a fifth of their time.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=0}
# The files that the readers are fed go to a folder in memory, where writing one costs no disk.
[[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
# The fuzzer looks for leaks itself, each time it starts a new game (fuzzer.cpp): a running game keeps what an input
# leaves, and would make libFuzzer's check after each input run it twice and scan the whole heap. An input runs frames
# of a whole game, and weighing each of the features that it reaches, as the entropic schedule does, would cost more
# than the input itself.
exec build/fuzz/tests/fuzzer -max_total_time="${2:-300}" -timeout=60 -detect_leaks=0 -entropic=0 \
    -artifact_prefix="build/fuzz/found/$1-" "build/fuzz/grown/$1" "tests/fuzz/corpus/$1"
