#!/usr/bin/env bash
# A search with known duplicates on the real binary in an 80x25 tmux terminal: the summary box
# and the panels, then Alt-X.
set -euo pipefail
binary=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/gemelox-e2e.XXXXXX")
socket="gemelox-e2e-$$"
cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program appends its options to its own file: give it a copy.
cp "$binary" "$work/gemelox"
[ -f "$(dirname "$binary")/gemelox.HLP" ] && cp "$(dirname "$binary")/gemelox.HLP" "$work/"
mkdir -p "$work/tree/a/b" "$work/tree/c"
printf 'gleicher Inhalt\n' >"$work/tree/a/eins.txt"
printf 'gleicher Inhalt\n' >"$work/tree/a/b/zwei.txt"
printf 'anderer Inhalt!\n' >"$work/tree/c/drei.txt"
touch -d '2024-05-06 07:08:10' "$work/tree/a/eins.txt" "$work/tree/a/b/zwei.txt" "$work/tree/c/drei.txt"

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    "TERM=tmux-256color ./gemelox; echo EXIT=\$? >rc; sleep 30"

screen() { tmux -L "$socket" capture-pane -p -t 0; }
waitFor() {
    local text=$1 i
    for i in $(seq 1 100); do
        if screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    echo "timed out waiting for: $text" >&2
    screen >&2
    exit 1
}
keys() { tmux -L "$socket" send-keys -t 0 "$@"; }

waitFor "Datei"
keys F2
waitFor "Verzeichniswahl"
keys -l "$work/tree"
keys Enter
waitFor "zweites Verzeichnis"
keys n
waitFor "Dateien wurden untersucht"
screen | grep -qF "3 Dateien wurden untersucht." || { screen >&2; echo "wrong file count" >&2; exit 1; }
screen | grep -qF "2 Dateien mit identischem Inhalt und Datum gefunden." ||
    { screen >&2; echo "wrong pair count" >&2; exit 1; }
keys Enter
waitFor "eins.txt"
screen | grep -qF "zwei.txt" || { screen >&2; echo "right panel misses its file" >&2; exit 1; }
keys M-x
for i in $(seq 1 50); do [ -f "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = "EXIT=0" ] || { echo "exit code: $(cat "$work/rc" 2>/dev/null)" >&2; exit 1; }
[ ! -e "$work/gemelox.swp" ] || { echo "swap file left behind" >&2; exit 1; }
echo "search e2e passed"
