#!/usr/bin/env bash
# What the two programs print, and how they exit, when they cannot do what is asked.
set -uo pipefail
game=$1 driver=$2
scratch=$(mktemp -d)
trap 'rm -r "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch
status=0

fail() {
    echo "FAILED: $*"
    status=1
}

# refuses TEXT COMMAND...: a non-zero exit, after one line that holds the text.
refuses() {
    local text=$1 said
    shift
    said=$(timeout 120 "$@" 2>&1) && fail "$* succeeded"
    [[ $said == *"$text"* && $said != *$'\n'* ]] || fail "$* said: $said"
}

[[ $("$game" --version) =~ ^kestrune\ [0-9]+\.[0-9]+ ]] || fail --version
[[ $("$game" --help) == *--fullscreen*--data-dir* ]] || fail --help
refuses --colour "$game" --colour
refuses --language "$game" --language fr
refuses http:// "$game" --config-url file:///etc/passwd
refuses "cannot open a window" "$game"
install -D "$game" "$scratch/elsewhere/bin/kestrune"
refuses "assets folder is missing" "$scratch/elsewhere/bin/kestrune"

refuses "script or --monkey" "$driver"
refuses "cannot read" "$driver" "$scratch/absent.play"
refuses "stdin:2: tap Nobody" "$driver" - <<<$'wait 1\ntap Nobody'

# Bad values, each with what is wrong with it and what is allowed: the options, then the steps.
while IFS='|' read -r text options step; do
    eval "words=($options)"
    refuses "$text" "$driver" "${words[@]}" - <<<"$step"
done <<'TABLE'
--monkey: expected game seconds above 0 and up to 86400, not '0'|--monkey 0|
above 0 and up to 86400, not '-5'|--monkey -5|
above 0 and up to 86400, not 'abc'|--monkey abc|
above 0 and up to 86400, not 'inf'|--monkey inf|
above 0 and up to 86400, not 'nan'|--monkey nan|
above 0 and up to 86400, not '1e12'|--monkey 1e12|
--data-dir: expected a folder, not an empty path|--data-dir ""|wait 1
expected a count from x1 to x100, not 'x99999999999'||tap Syringe x99999999999
expected a count from x1 to x100, not 'x0'||tap Syringe x0
no key is called 'NoSuchKey': name one as Return, Escape, Backspace or A||key NoSuchKey
expected seconds from 0 to 86400, not '1e12'||wait 1e12
expected seconds from 0 to 86400, not '-1'||drag at 0 0 by 10 0 in -1
there is no folder /nonexistent/shots: a shot's path must lie in a folder that exists||shot /nonexistent/shots/a.png
TABLE

# An error in the log fails a run whose steps all succeed: here the data folder cannot be made.
touch "$scratch/file"
said=$("$driver" --data-dir "$scratch/file/data" - <<<"wait 5" 2>&1) && fail "an unsaved run succeeded"
[[ $said == *"Progress cannot be saved"* ]] || fail "an unsaved run said: $said"

exit "$status"
