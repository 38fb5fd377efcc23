#!/usr/bin/env bash
# The real binary on a terminal without colours (TERM=xterm-mono): F2 reaches the program as F2
# although that description names other sequences for F1-F4 than the terminal sends, and the
# focused panel's cursor bar is drawn in reverse video, with no colour anywhere in its row.
# Usage: monochrome_test.sh <path of the gemelox binary>
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infocmp xterm-mono >/dev/null 2>&1 || { echo "SKIP: no xterm-mono terminal description"; exit 0; }
copy_program
mkdir -p "$work/tree/a"
printf 'gleich\n' >"$work/tree/eins.txt"
printf 'gleich\n' >"$work/tree/a/zwei.txt"

printf 'set -g default-terminal tmux-256color\nset -g remain-on-exit on\nset -g status off\n' \
    >"$work/tmux.conf"
tm -f "$work/tmux.conf" new-session -d -s gx -x 80 -y 25 -c "$work" \
    "env LC_ALL=C.UTF-8 TERM=xterm-mono sh -c './gemelox; echo EXIT=\$? > rc'" ||
    fail "tmux did not start"
keys() { tm send-keys -t gx "$@"; }
wait_for_text() { wait_for 10 shows_text "$1" || fail "timed out waiting for: $1"; }

wait_for_text "Datei"
keys F2
wait_for_text "Verzeichniswahl"
keys -l "$work/tree"
keys Enter
wait_for_text "zweites Verzeichnis"
keys n
wait_for_text "Dateien wurden untersucht"
keys Enter
wait_for 10 hides "Dateien wurden untersucht" || fail "the summary stays open"
# Row 3 is the first item row; the focused cursor bar is 0x78, which a monochrome terminal
# shows in reverse video.
row=$(tm capture-pane -p -e -t gx | sed -n 3p)
[[ "$row" == *$'\e['*7m"$work/tree/eins.txt"* ]] ||
    fail "cursor bar not in reverse video: $(printf %q "$row")"
! grep -q $'\e\\[[0-9;]*[34][0-7]m' <<<"$row" || fail "colour on a monochrome terminal: $(printf %q "$row")"
keys M-x
wait_for 5 ended
[[ "$(cat "$work/rc" 2>/dev/null)" == "EXIT=0" ]] || fail "exit code: $(cat "$work/rc" 2>/dev/null)"
echo "monochrome e2e passed"
