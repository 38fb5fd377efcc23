#!/usr/bin/env bash
# On the real program in an 80x25 tmux terminal: the first start appends the options trailer,
# options changed in the dialog and saved survive a restart (the date bounds start afresh),
# and the help command shows the help file until Esc.
# Usage: options_help_test.sh <path of the gemelox binary>
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

trailer() { tail -c 25 "$work/gemelox" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }

copy_program
[[ -f "$work/gemelox.HLP" ]] || fail "no help file beside $binary"
size_built=$(stat -c %s "$work/gemelox")

start() {
    start_program
    wait_for 15 shows "Optionen" || fail "the menu bar did not appear"
}
quit() {
    quit_program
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
