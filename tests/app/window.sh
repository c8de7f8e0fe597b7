#!/usr/bin/env bash
# Installs the game and plays it in a real window, on the display it is given: it draws, letterboxes, takes a
# click where the picture is, and saves when it is told to quit.
set -euo pipefail
build=$1 driver=$2
scratch=$(mktemp -d)
game=
finish() {
    [[ -z $game ]] || kill -KILL "$game" 2>/dev/null || echo "The game had ended by itself"
    cat "$scratch/log"
    rm -r "$scratch"
}
trap finish EXIT
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND"' ERR
cd "$scratch"

# eventually COMMAND...: tries it again until it succeeds, for as long as the game runs. Only a game that is
# stuck takes five minutes.
eventually() {
    local stuck=$((SECONDS + 300))
    until "$@"; do
        if [[ -n $game ]] && ! kill -0 "$game" 2>/dev/null; then echo "FAILED: the game ended before $*" && exit 1; fi
        ((SECONDS < stuck)) || { echo "FAILED: $*" && exit 1; }
        sleep 0.25
    done
}

# The window is made 960 x 740, so the screen is half size, with a bar of 100 pixels above it and below.
region() { import -silent -window "$window" miff:- | convert - -crop "$1" +repage "${@:2}"; }
is_letterboxed() { (($(region 960x100+0+0 -format %k info:) == 1 && $(region 960x20+0+100 -format %k info:) > 1)); }

# shows SHOT: the window looks like the driver's shot, fog and birds aside.
shows() {
    local difference
    difference=$(region 960x540+0+100 \( "$1" -resize 50% \) -resize 10% -compose difference -composite \
        -alpha off -format '%[fx:int(1000 * mean)]' info:) && ((difference < 15))
}

"$driver" - >play.txt <<<$'wait 5\nshot home\ndump BtnPlay\ntap BtnPlay\nwait 3\nshot list'
read -r left right bottom top < <(sed -nE '1s/.* x (-?[0-9]+)\.\.(-?[0-9]+) y (-?[0-9]+)\.\.(-?[0-9]+) .*/\1 \2 \3 \4/p' play.txt)

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$scratch/data prefix/bin/kestrune 2>log &
game=$!
eventually xdotool search --onlyvisible --name '^Kestrune$' >window.txt
window=$(<window.txt)
xdotool windowmove "$window" 0 0 windowsize "$window" 960 740
eventually is_letterboxed
eventually shows home.png
if shows list.png; then echo "FAILED: the two pages cannot be told apart" && exit 1; fi

click_play() {
    shows home.png && xdotool mousemove $((480 + (left + right) / 4)) $((370 - (bottom + top) / 4)) click 1
    shows list.png
}
eventually click_play

kill -TERM "$game"
ended=$game game=
wait "$ended"
grep -q PlayerSaveData0 data/kestrune/preferences.json
if grep -qi error log; then echo "FAILED: an error was logged" && exit 1; fi
