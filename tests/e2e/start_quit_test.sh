#!/usr/bin/env bash
# Starts the real program in an 80x25 tmux terminal, quits it with Alt-X and checks that it
# ended with exit code 0, removed the swap file and gave the terminal back.
# Usage: start_quit_test.sh <path of the gemelox binary>
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# tmux scrolls the screen by a line to note a dead pane, so look into the history too.
shown_or_scrolled() { tm capture-pane -p -S - -t gx 2>/dev/null | grep -q -- "$1"; }
pane_dead() { [[ "$(pane '#{pane_dead}')" == 1 ]]; }

copy_program
# A swap file left by an earlier run: quitting removes it.
printf '\r\n' >"$work/gemelox.swp"

start_program

wait_for 15 shows "Datei" || fail "the menu bar (\"Datei\") did not appear"
ended && fail "the program ended before it was asked to: $(cat "$work/rc")"
[[ "$(pane '#{alternate_on}')" == 1 ]] || fail "the program does not use the alternate screen"

tm send-keys -t gx M-x
wait_for 15 ended || fail "the program did not end after Alt-X"

rc=$(cat "$work/rc")
[[ "$rc" == "EXIT=0" ]] || fail "exit code: expected EXIT=0, got $rc"
wait_for 5 pane_dead || fail "the shell around the program did not end"
[[ "$(pane '#{alternate_on}')" == 0 ]] || fail "the alternate screen was not left"
shown_or_scrolled "Bitte warten." || fail "the terminal's own screen (with \"Bitte warten.\") is not back"
shows "Datei" && fail "the menu bar is still on the screen"
[[ -e "$work/gemelox.swp" ]] && fail "gemelox.swp was not removed"

echo "PASS: started, menu bar shown, Alt-X ended it with exit code 0, terminal given back"
exit 0
