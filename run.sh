#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Arguments go to the game: try --help.
set -euo pipefail
project=$(dirname "$(readlink -f "$0")")

if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-} && ! " $* " =~ \ (-h|--help|--version)\  ]]; then
    echo "torvi: there is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set" >&2
    exit 1
fi

(
    cd "$project"
    source tools/setup.sh
    install_packages play
    build release torvi -DTORVI_TESTS=OFF
)
exec "$project/build/release/torvi" "$@"
