#!/usr/bin/env bash
# On the real program in an 80x25 tmux terminal: the first start appends the options trailer,
# options changed in the dialog and saved survive a restart (the date bounds start afresh),
# and the help command shows the help file until Esc.
# Usage: options_help_test.sh <path of the gemelox binary>
set -u

binary=${1:-}
if [[ -z "$binary" || ! -x "$binary" ]]; then
    echo "FAIL: no executable program given (got '${binary}')" >&2
    exit 1
fi
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/gemelox-e2e.XXXXXX") || exit 1
socket="gemelox-e2e-$$-$RANDOM"
export TMUX_TMPDIR="$work"
tm() { tmux -L "$socket" "$@"; }
cleanup() {
    tm kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
unset TMUX

screen() { tm capture-pane -p -t gx 2>/dev/null; }
fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2
    echo "--------------" >&2
    exit 1
}
wait_for() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
shows() { screen | grep -q -- "$1"; }
hides() { ! shows "$1"; }
ended() { [[ -s "$work/rc" ]]; }
trailer() { tail -c 25 "$work/gemelox" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }

cp "$binary" "$work/gemelox" || fail "cannot copy $binary"
cp "$(dirname "$binary")/gemelox.HLP" "$work/" || fail "no help file beside $binary"
size_built=$(stat -c %s "$work/gemelox")

terminal=tmux-256color
infocmp "$terminal" >/dev/null 2>&1 || terminal=screen
printf 'set -g default-terminal "%s"\nset -g remain-on-exit on\nset -g status off\n' \
    "$terminal" >"$work/tmux.conf"

start() {
    rm -f "$work/rc"
    tm -f "$work/tmux.conf" new-session -d -s gx -x 80 -y 25 -c "$work" \
        "env LC_ALL=C.UTF-8 sh -c './gemelox; echo EXIT=\$? > rc'" || fail "tmux did not start"
    wait_for 15 shows "Optionen" || fail "the menu bar did not appear"
}
quit() {
    tm send-keys -t gx M-x
    wait_for 15 ended || fail "the program did not end after Alt-X"
    [[ "$(cat "$work/rc")" == "EXIT=0" ]] || fail "exit code $(cat "$work/rc")"
    tm kill-session -t gx
}
open_options() {
    tm send-keys -t gx M-o
    wait_for 5 shows "Optionen Speichern" || fail "the Optionen menu did not open"
    tm send-keys -t gx d
    wait_for 5 shows "Optionen Durchsuchen" || fail "the options dialog did not open"
}

today=$(date +%-d.%-m.%Y)
start
size_first=$(stat -c %s "$work/gemelox")
((size_first == size_built + 25)) || fail "first start: $size_built bytes became $size_first"
[[ "$(trailer)" == "47 58 20 70 61 69 72 73 00 00 00 00 00 00 00 00 00 ff ff ff 7f 00 00 00 00" ]] ||
    fail "first start trailer: $(trailer)"

open_options
shows "von: 0 .*bis: 2.000 GB" || fail "the default sizes are not shown"
shows "von: 2.1.1980 .*bis: $today" || fail "the default dates are not shown"
tm send-keys -t gx BTab Down M-b
tm send-keys -t gx -l "1 GB"
tm send-keys -t gx M-i
tm send-keys -t gx -l "1.1.2020"
tm send-keys -t gx Enter
wait_for 5 hides "Optionen Durchsuchen" || fail "OK did not close the dialog"
tm send-keys -t gx M-o
wait_for 5 shows "Optionen Speichern" || fail "the Optionen menu did not open"
tm send-keys -t gx p
sleep 0.5
shows "Fehler" && fail "saving the options failed"
quit

# Mode 1, sizes 0 .. 1 GB; the saved dates are in the file but not used at the next start.
[[ "$(trailer)" == 47\ 58\ 20\ 70\ 61\ 69\ 72\ 73\ 00\ 01\ 00\ 00\ 00\ 00\ 00\ 00\ 00\ 00\ 00\ 00\ 40\ 22\ 00\ * ]] ||
    fail "saved trailer: $(trailer)"
(($(stat -c %s "$work/gemelox") == size_first)) || fail "saving changed the file's size"

start
open_options
shows "(•) Nach identischem Inhalt " || fail "the saved mode is not shown after a restart"
shows "bis: 1.000 GB" || fail "the saved maximum size is not shown after a restart"
shows "von: 2.1.1980 .*bis: $today" || fail "the dates are not 2.1.1980 .. today after a restart"
tm send-keys -t gx Escape
wait_for 5 hides "Optionen Durchsuchen" || fail "Esc did not close the dialog"

tm send-keys -t gx M-h
wait_for 5 shows "Inhalt" || fail "the Hilfe menu did not open"
tm send-keys -t gx i
wait_for 5 shows "Gemelox - Hilfe" || fail "the help file is not shown"
shows "Hilfe ═" || fail "the help window has no title Hilfe"
tm send-keys -t gx Escape
wait_for 5 hides "Gemelox - Hilfe" || fail "Esc did not close the help window"
quit

echo "PASS: trailer appended once, options saved and restored, help shown and closed"
exit 0
