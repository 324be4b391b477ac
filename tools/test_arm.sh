#!/usr/bin/env bash
# Builds the game and its tests for 32-bit ARM and runs them under qemu-user, but for a few that it cannot. Arguments go
# to CTest.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

install_packages play test arm

root=build/armhf-root
if [[ ! -d $root ]]; then
    rm -rf "$root.new"
    mkdir -p build
    libraries=$(packages_of play test | grep -E '^(lib|fonts-)|-dev$' | paste -sd,)
    mmdebstrap --variant=extract --architectures=armhf --include="$libraries" bookworm "$root.new"
    # A link to /lib must stay inside the root.
    find "$root.new" -type l -lname '/*' -print0 | while read -rd '' link; do
        ln -sfnr "$root.new$(readlink "$link")" "$link"
    done
    mv "$root.new" "$root"
fi

build arm all
# Under qemu-user, Mesa's llvmpipe draws some colours wrong, and a child is started as a copy of its process rather
# than in its memory, so a program that cannot be started is not reported to the one that spawns it. The suites that
# compare drawn pixels, and the test of a missing handler, are left out.
left_out='^(tools|real_|(Drawing|RenderAssets|Showcase|UiDrawingTest|Effects)\.'
left_out+='|BridgesTest\.TheDesktopsHandlerGetsAWebAddressAsOneArgument$)'
# Every emulated renderer would start a thread for each processor.
export LP_NUM_THREADS=2
exec ctest --test-dir build/arm --parallel "$(nproc)" --output-on-failure --exclude-regex "$left_out" "$@"
