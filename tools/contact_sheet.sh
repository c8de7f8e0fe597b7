#!/usr/bin/env bash
# Plays a level's playthrough and tiles its shots, two across at 960 pixels. If the playthrough fails, the shots
# up to there are still tiled.
#
#     tools/contact_sheet.sh LEVEL OUT.png [DRIVER OPTION...]
set -euo pipefail
(($# >= 2)) || { echo "usage: $0 LEVEL OUT.png [DRIVER OPTION...]" >&2; exit 2; }
level=$1 sheet=$2
shift 2
top=$(realpath "$(dirname "$0")/..")
folder=$(mktemp -d)
trap 'rm -r "$folder"' EXIT

status=0
"$top/build/release/bin/kestrune-drive" --level "$level" --shots "$folder" "$@" "$top/tests/playthroughs/$level.play" ||
    status=$?

mapfile -t shots < <(find "$folder" -name '*.png' -printf '%T@ %p\n' | sort -n | cut -d ' ' -f 2-)
((${#shots[@]})) || { echo "$0: the playthrough took no shots" >&2; exit 1; }
montage -font "$top/build/assets/fonts/text.ttf" -pointsize 18 -fill white -background black -label '%t' \
    -limit thread 1 -filter Box "${shots[@]/%/[960x540]}" -tile 2x -geometry +0+0 -depth 8 \
    -define png:compression-level=1 "$sheet"
exit "$status"
