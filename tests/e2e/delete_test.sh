#!/usr/bin/env bash
# A deletion on the real binary in an 80x25 tmux terminal: a search finds two pairs, the first
# file of the left panel is marked with Enter, F8 is answered "j"; on disk exactly that file is
# gone, its partner and the other pair are still there, and the panels keep the other pair.
# Usage: delete_test.sh <path of the gemelox binary>
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

copy_program
tree="$work/tree"
mkdir -p "$tree/a" "$tree/c"
printf 'gleicher Inhalt\n' >"$tree/eins.txt"
printf 'gleicher Inhalt\n' >"$tree/a/zwei.txt"
printf 'noch ein Paar\n' >"$tree/y.dat"
printf 'noch ein Paar\n' >"$tree/c/x.dat"
touch -d '2024-05-06 07:08:10' "$tree/eins.txt" "$tree/a/zwei.txt" "$tree/y.dat" "$tree/c/x.dat"

start_program
search_one_tree "$tree"
shows_text "4 Dateien mit identischem Inhalt und Datum gefunden." || fail "wrong pair count"
keys Enter
wait_for_text "$tree/eins.txt"
# The left panel's cursor stands on its first pair: Enter marks eins.txt and moves down.
keys Enter
wait_for_text "16 Bytes in 1 Datei"
keys F8
wait_for_text "1 Datei ist markiert."
shows_text "Möchten Sie sie löschen ?" || fail "deletion question missing"
keys j
wait_for 10 hides "eins\.txt" || fail "the deleted file is still listed"

[[ ! -e "$tree/eins.txt" ]] || fail "the marked file is still on disk"
[[ -f "$tree/a/zwei.txt" ]] || fail "the marked file's partner was deleted"
[[ -f "$tree/y.dat" && -f "$tree/c/x.dat" ]] || fail "a file that was not marked was deleted"
shows_text "$tree/y.dat" || fail "the other pair left the left panel"
shows_text "$tree/c/x.dat" || fail "the other pair left the right panel"
hides "zwei\.txt" || fail "the broken pair's partner is still listed"

quit_program
echo "delete e2e passed"
