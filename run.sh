#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it, with the local server beside it.
# Arguments go to the game: try --help.
set -euo pipefail
project=$(dirname "$(readlink -f "$0")")

usage() {
    cat <<EOF
Usage: $0 [OPTION...]
Installs the Debian packages of tools/packages.txt that are missing, through sudo unless run as root, with apt-get's
output in build/packages.log; builds the game in build/release; and plays it, with the local server beside it.
-h and --help show this; every other option goes to the game. TORVI_LOG=info shows all of its log here, not only
its warnings and errors.

EOF
    if [[ -x $project/build/release/torvi ]]; then
        "$project/build/release/torvi" --help
    else
        echo "The game's own options are listed here once it is built."
    fi
}

# As the game answers it, from the version that it is built with.
version() {
    sed -n 's/^project(torvi VERSION \([^ )]*\).*/torvi \1/p' "$project/CMakeLists.txt"
}

for argument in "$@"; do
    case $argument in
        -h | --help) usage && exit ;;
        --version) version && exit ;;
    esac
done

data_folder=
previous=
for argument in "$@"; do
    [[ $previous == --data-dir ]] && data_folder=$argument
    [[ $argument == --data-dir=* ]] && data_folder=${argument#--data-dir=}
    previous=$argument
done
server_options=()
[[ -z $data_folder ]] || server_options=("--data-dir=$data_folder")

if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-} ]]; then
    echo "torvi: there is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set" >&2
    exit 1
fi

(
    cd "$project"
    source tools/setup.sh
    install_packages play
    build release torvi -DTORVI_TESTS=OFF
)

# The game takes this shell's place, and the server ends with it, however it ends. A server that cannot start says so,
# and the story plays all the same. A game that already holds the data folder has its server, and this one will only
# say so and end.
shared=${XDG_DATA_HOME:-}
[[ $shared == /* ]] || shared=${HOME:-}/.local/share
# Every game locks its data folder itself, whoever owns the lock file in it.
lock=${data_folder:-$shared/torvi}
held=0
[[ ! -e $lock ]] || flock --nonblock --conflict-exit-code 99 "$lock" true 2>/dev/null || held=$?
if ((held != 99)); then
    python3 "$project/tools/server" --parent $$ "${server_options[@]}" >/dev/null &
fi
exec "$project/build/release/torvi" "$@"
