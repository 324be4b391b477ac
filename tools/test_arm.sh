#!/usr/bin/env bash
# Builds the game and its tests for 32-bit ARM and runs the headless ones under qemu-user. Arguments go to CTest.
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
# Mesa's llvmpipe compiles its shaders to ARM code, which draws wrong colours under qemu-user; softpipe interprets them,
# but has no multisampling, which the first three tests left out need. qemu-user starts a child as a copy of its
# process, not in its memory, so a program that cannot be started is not reported to the one that spawns it.
export GALLIUM_DRIVER=softpipe
left_out=(
    'Drawing\.EachQualityLevelAddsSomething'
    'Drawing\.DistortionWarpsWhatAnEarlierCameraGrabbed'
    'Showcase\.TheFigureStandsBetweenWallAndGlassWithItsArmRaised'
    'BridgesTest\.TheDesktopsHandlerGetsAWebAddressAsOneArgument'
)
exec ctest --test-dir build/arm --parallel "$(nproc)" --output-on-failure \
    --exclude-regex "^(tools|real_)|^($(IFS='|'; echo "${left_out[*]}"))\$" "$@"
