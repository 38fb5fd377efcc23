#!/usr/bin/env bash
# The real binary on a terminal without colours (TERM=xterm-mono): F2 reaches the program as F2
# although that description names other sequences for F1-F4, and the panels draw their lines in
# the monochrome attributes (the cursor bar in reverse video, a marked line bold).
set -euo pipefail
binary=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/gemelox-e2e.XXXXXX")
socket="gemelox-e2e-$$"
cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

cp "$binary" "$work/gemelox"
mkdir -p "$work/tree/a"
printf 'gleich\n' >"$work/tree/eins.txt"
printf 'gleich\n' >"$work/tree/a/zwei.txt"

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    "TERM=xterm-mono ./gemelox; echo EXIT=\$? >rc; sleep 30"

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
keys Enter
waitFor "eins.txt"
sleep 0.3
# Row 3 is the first item row: the focused cursor bar is 0x78, which has no colour to show.
row=$(tmux -L "$socket" capture-pane -p -e -t 0 | sed -n 3p)
case "$row" in
*$'\e[7m'*"$work/tree/eins.txt"* | *$'\e[0;7m'*"$work/tree/eins.txt"*) ;;
*) echo "cursor bar not in reverse video: $(printf %q "$row")" >&2; exit 1 ;;
esac
if printf %s "$row" | grep -q $'\e\\[[0-9;]*3[0-7]m'; then
    echo "colour on a monochrome terminal: $(printf %q "$row")" >&2
    exit 1
fi
keys M-x
for i in $(seq 1 50); do [ -f "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = "EXIT=0" ] || { echo "exit code: $(cat "$work/rc" 2>/dev/null)" >&2; exit 1; }
echo "monochrome e2e passed"
