#!/usr/bin/env bash
# Drives the real executable in a real window: real_window_test.sh BUILD_FOLDER, under xvfb-run.
set -euo pipefail
game=$1/torvi
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
# The software GL driver keeps memory until the process ends.
export LANG=en_US.UTF-8 SDL_AUDIODRIVER=none ASAN_OPTIONS=detect_leaks=0
# The steps below wait for lines of the log on the terminal, which shows only warnings and errors unless asked.
export TORVI_LOG=info
watched=$work/log

fail() {
    echo "FAILED: $1"
    cut -c1-200 "$work/log" | tail -n 20
    exit 1
}

# refuses WHAT COMMAND...: the command must end with one line that mentions WHAT, and a status other than 0. The log in the
# data folder ends with the same line.
refuses() {
    local what=$1
    shift
    timeout 60 "$@" --data-dir "$work/data" 2>"$work/log" && fail "it started without $what"
    [[ $(grep -c "^torvi: .*$what" "$work/log") == 1 && $(grep -vc '^warning: no sound' "$work/log") == 1 ]] || fail "no plain line about $what"
    [[ $(tail -n 1 "$work/data/torvi.log") == $(grep '^torvi: ' "$work/log") ]] || fail "the log does not end with the line about $what"
}

# until_logged TEXT COMMAND...: repeats the command until the watched log holds the text.
until_logged() {
    local text=$1
    shift
    for _ in $(seq 240); do
        grep -q "$text" "$watched" && return
        "$@"
        sleep 0.25
    done
    fail "waited in vain for \"$text\""
}

# game_window: the id of the game's window, once it is mapped. A window that goes while the search walks the tree (the
# previous run's, say) makes xdotool fail with BadWindow, so the search is tried again.
game_window() {
    local found
    for _ in $(seq 20); do
        found=$(xdotool search --sync --onlyvisible --name '^Torvi$' 2>/dev/null | tail -n 1) && [[ -n $found ]] && {
            echo "$found"
            return
        }
        sleep 0.25
    done
    return 1
}

# The script answers as the game does, without building it.
[[ $("$here/../../run.sh" --version) == $("$game" --version) ]] || fail "run.sh and the game give other versions"

echo '<fontconfig/>' >"$work/no_fonts.conf"
refuses display env -u DISPLAY -u WAYLAND_DISPLAY "$game"
refuses OpenGL env SDL_VIDEODRIVER=dummy "$game"
refuses font env FONTCONFIG_FILE="$work/no_fonts.conf" "$game"
refuses project.json "$game" --content "$work"
refuses Nowhere "$game" --scene Nowhere

# By default the terminal shows only warnings and errors, and the log in the data folder keeps every line.
TORVI_LOG= "$game" --size 800x450 --data-dir "$work/data" 2>"$work/log" &
pid=$!
watched=$work/data/torvi.log
until_logged "DataValue:Finished" true
window=$(game_window) || fail "the game's window never showed"

# The title starts on a click anywhere in its picture; this point lies outside the window as it was opened.
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1200 900
until_logged "EnterMainMenu" xdotool mousemove --window "$window" 900 600 click 1

kill -TERM $pid
wait $pid || fail "it did not end cleanly"
! grep '^error:' "$watched" || fail "errors were logged"
! grep -v '^warning: ' "$work/log" || fail "the terminal showed more than warnings"
watched=$work/log

# closes_in STATE STEPS OPTION...: starts the game with the options, takes the steps (log:TEXT waits for the text, tap:TEXT
# taps the window's middle until then, key:KEY presses the key) and presses the window's close button, which must end
# the game cleanly.
closes_in() {
    local state=$1 steps=$2 step pid window
    shift 2
    timeout 120 "$game" --size 800x450 --data-dir "$work/data" "$@" 2>"$work/log" &
    pid=$!
    window=$(game_window) || fail "the game's window never showed"
    for step in $steps; do
        case $step in
            log:*) until_logged "${step#log:}" true ;;
            tap:*) until_logged "${step#tap:}" xdotool mousemove --window "$window" 400 225 click 1 ;;
            key:*) xdotool key --window "$window" "${step#key:}" ;;
        esac
    done
    python3 "$here/close_window.py" "$window"
    wait $pid || fail "closing it in $state did not end it cleanly"
}

# The online hub needs the local server, on the port that the game's settings name. If another has taken it, the hub
# gives way to the box that says so, which is a state as good.
python3 "$here/../../tools/server" --parent $$ --data-dir "$work/server" >/dev/null 2>&1 &
closes_in "its first frames" ""
closes_in "the title" "log:DataValue:Finished"
closes_in "the main menu" "log:DataValue:Finished tap:EnterMainMenu"
closes_in "a battle" "log:StageStart" --scene Demo
closes_in "an attack" "log:StageStart key:j" --scene Demo
closes_in "the home room" "log:Graph" --scene HomeRoom
closes_in "the online hub" "log:DataValue:Finished key:w log:questtype"
