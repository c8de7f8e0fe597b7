#!/usr/bin/env bash
# Kills the game at 200 random moments while it saves, over and over, and checks after each kill that the level
# completed before it is still complete. Four players take 50 kills each, side by side.
set -euo pipefail
driver=$1 playthroughs=$2
scratch=$(mktemp -d)
trap 'rm -r "$scratch"' EXIT

# Each switch saves every record, the completed level's with it; enough of them that the game is still saving
# when the kill comes, however fast the machine.
{
    echo "tap BtnSetting"
    for _ in $(seq 3000); do echo "tap Music"; done
} >"$scratch/saving.play"
printf 'tap BtnPlay \n expect Complete shown within 5\n' >"$scratch/check.play"

# player N: prints how many of its kills came in the middle of a save, or fails.
player() {
    local data=$scratch/$1 caught=0 before game
    local save=$data/preferences.json
    # A kill between its two renames leaves the save missing until the next start takes it up.
    stamp() { stat -c %.9Y "$save" 2>/dev/null || echo none; }
    is_saving() { [[ -e $save.tmp || ! -e $save ]]; }
    # Gone, a zombie, stopped or running. Once the game has ended, its number may be another's: only a child of
    # this player is signalled.
    local me=$BASHPID
    state() {
        local status parent=0
        read -r _ _ status parent _ 2>/dev/null <"/proc/$game/stat" || status=gone
        ((parent == me)) && echo "$status" || echo gone
    }
    # Holds the game still, so that what is on the disk is what a kill now would leave. False once it has ended.
    hold() {
        [[ $(state) != gone ]] && kill -STOP "$game" 2>/dev/null || return 1
        while [[ $(state) != @(T|Z|X|gone) ]]; do :; done
        [[ $(state) == T ]]
    }

    "$driver" --level 1072 --data-dir "$data" "$playthroughs/1072.play" >/dev/null
    RANDOM=$1
    for kill in $(seq 50); do
        before=$(stamp)
        "$driver" --data-dir "$data" "$scratch/saving.play" >/dev/null 2>&1 &
        game=$!
        # The moment is counted from the first save, however long the start takes.
        until [[ $(stamp) != "$before" ]]; do
            [[ $(state) != @(Z|X|gone) ]] || { echo "FAILED: player $1 saw no save at kill $kill" >&2 && return 1; }
            sleep 0.01
        done
        sleep "$(printf '0.%03d' $((RANDOM % 400)))"
        # Half the kills come at that moment. The others wait for a save: the game is let go on for a few
        # milliseconds at a time until it is held in the middle of one.
        if hold; then
            while ((kill % 2 == 0)) && ! is_saving; do
                kill -CONT "$game"
                sleep "0.00$((RANDOM % 10))"
                hold || break
            done
        fi
        if is_saving; then
            ((++caught))
        elif ((kill % 2 == 0)); then
            echo "FAILED: player $1 ended its saves before kill $kill caught one" >&2
            return 1
        fi
        [[ $(state) == gone ]] || kill -KILL "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        "$driver" --data-dir "$data" "$scratch/check.play" >"$data.log" 2>&1 || {
            echo "FAILED: player $1 lost the completed level at kill $kill" >&2
            cat "$data.log" >&2
            return 1
        }
    done
    echo "$caught" >"$data.caught"
}

for number in 1 2 3 4; do player "$number" & done
status=0
for _ in 1 2 3 4; do wait -n || status=1; done
((status == 0)) || exit 1
caught=0
for count in "$scratch"/*.caught; do caught=$((caught + $(<"$count"))); done
echo "$caught of 200 kills came in the middle of a save"
