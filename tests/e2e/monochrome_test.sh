#!/usr/bin/env bash
# The real binary on a terminal without colours (TERM=xterm-mono): F2 reaches the program as F2
# although that description names other sequences for F1-F4 than the terminal sends, and so do
# Ctrl-F5, Home, End and Ctrl-Right; the focused panel's cursor bar is drawn in reverse video,
# with no colour anywhere in its row.
# Usage: monochrome_test.sh <path of the gemelox binary>
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infocmp xterm-mono >/dev/null 2>&1 || { echo "SKIP: no xterm-mono terminal description"; exit 0; }
copy_program
mkdir -p "$work/tree/a"
printf 'gleich\n' >"$work/tree/eins.txt"
printf 'gleich\n' >"$work/tree/a/zwei.txt"

start_program TERM=xterm-mono
search_one_tree "$work/tree"
keys Enter
wait_for 10 hides "Dateien wurden untersucht" || fail "the summary stays open"
# Row 3 is the first item row; the focused cursor bar is 0x78, which a monochrome terminal
# shows in reverse video.
row=$(tm capture-pane -p -e -t gx | sed -n 3p)
[[ "$row" == *$'\e['*7m"$work/tree/eins.txt"* ]] ||
    fail "cursor bar not in reverse video: $(printf %q "$row")"
! grep -q $'\e\\[[0-9;]*[34][0-7]m' <<<"$row" || fail "colour on a monochrome terminal: $(printf %q "$row")"
# Keys that such a description names otherwise or not at all: Ctrl-F5 (short paths), End and
# Home (scroll sideways), Ctrl-Right.
keys C-F5
wait_for 5 shows_text "║/eins.txt " || fail "Ctrl-F5 did not shorten the paths"
keys C-F5
wait_for 5 shows_text "║$work/tree/eins.txt " || fail "a second Ctrl-F5 did not restore the paths"
keys End
wait_for 5 hides "║$work/tree/eins.txt " || fail "End did not scroll sideways"
keys Home
wait_for 5 shows_text "║$work/tree/eins.txt " || fail "Home did not scroll back"
keys C-Right
wait_for 5 hides "║$work/tree/eins.txt " || fail "Ctrl-Right did not scroll sideways"
# Shift-Tab in a dialog moves back from the first input line to the radio buttons, which
# then take an arrow key.
keys M-o
wait_for_text "Optionen Speichern"
keys d
wait_for_text "Optionen Durchsuchen"
keys BTab
keys Down
wait_for 5 shows_text "(•) Nach identischem Inhalt " || fail "Shift-Tab did not reach the radio buttons"
keys Escape
wait_for 5 hides "Optionen Durchsuchen" || fail "the options dialog stays open"
quit_program
echo "monochrome e2e passed"
