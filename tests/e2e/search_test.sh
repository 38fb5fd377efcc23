#!/usr/bin/env bash
# A search with known duplicates on the real binary in an 80x25 tmux terminal: the summary box
# and the panels, then Alt-X.
# Usage: search_test.sh <path of the gemelox binary>
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

copy_program
mkdir -p "$work/tree/a/b" "$work/tree/c"
printf 'gleicher Inhalt\n' >"$work/tree/a/eins.txt"
printf 'gleicher Inhalt\n' >"$work/tree/a/b/zwei.txt"
printf 'anderer Inhalt!\n' >"$work/tree/c/drei.txt"
touch -d '2024-05-06 07:08:10' "$work/tree/a/eins.txt" "$work/tree/a/b/zwei.txt" "$work/tree/c/drei.txt"

start_program
search_one_tree "$work/tree"
shows_text "3 Dateien wurden untersucht." || fail "wrong file count"
shows_text "2 Dateien mit identischem Inhalt und Datum gefunden." || fail "wrong pair count"
keys Enter
wait_for_text "eins.txt"
shows_text "zwei.txt" || fail "right panel misses its file"
quit_program
[[ ! -e "$work/gemelox.swp" ]] || fail "swap file left behind"
echo "search e2e passed"
