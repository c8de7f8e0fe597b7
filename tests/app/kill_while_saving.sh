#!/usr/bin/env bash
# Kills the game at 200 random moments while it saves, over and over, and checks after each kill that the level
# completed before it is still complete.
set -euo pipefail
driver=$1 playthroughs=$2
scratch=$(mktemp -d)
trap 'rm -r "$scratch"' EXIT
data=$scratch/data
save=$data/preferences.json

"$driver" --level 1072 --data-dir "$data" "$playthroughs/1072.play" >/dev/null
# Each switch saves every record, the completed level's with it.
{
    echo "tap BtnSetting"
    for _ in $(seq 300); do echo "tap Music"; done
} >"$scratch/saving.play"
printf 'tap BtnPlay \n expect Complete shown within 5\n' >"$scratch/check.play"

# A kill between its two renames leaves only the last good copy, so the save may be missing.
stamp() { stat -c %.9Y "$save" 2>/dev/null || echo none; }

RANDOM=1072
caught=0
for round in $(seq 200); do
    before=$(stamp)
    "$driver" --data-dir "$data" "$scratch/saving.play" >/dev/null 2>&1 &
    # The moment is counted from the first save, however long the start takes.
    for _ in $(seq 3000); do [[ $(stamp) != "$before" ]] && break; sleep 0.01; done
    sleep "$(printf '0.%03d' $((RANDOM % 400)))"
    kill -KILL $!
    wait $! 2>/dev/null || true
    if [[ -e $save.tmp || ! -e $save ]]; then ((++caught)); fi
    "$driver" --data-dir "$data" "$scratch/check.play" >"$scratch/check.log" 2>&1 || {
        echo "FAILED: the completed level was lost at kill $round"
        cat "$scratch/check.log"
        exit 1
    }
done
echo "$caught of 200 kills came in the middle of a save"
# Otherwise the kills missed the saves, and this proves nothing.
((caught >= 20))
