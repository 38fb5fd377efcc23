#!/usr/bin/env bash
# Starts the real program in an 80x25 tmux terminal, quits it with Alt-X and checks that it
# ended with exit code 0, removed the swap file and gave the terminal back.
# Usage: start_quit_test.sh <path of the gemelox binary>
set -u

binary=${1:-}
if [[ -z "$binary" || ! -x "$binary" ]]; then
    echo "FAIL: no executable program given (got '${binary}')" >&2
    exit 1
fi
if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is not installed" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/gemelox-e2e.XXXXXX") || exit 1
socket="gemelox-e2e-$$-$RANDOM"
# The server's socket lives in the temp folder, so nothing is left behind.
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
# Polls a condition for at most $1 seconds.
wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
pane() { tm display-message -p -t gx "$1" 2>/dev/null; }
shows() { screen | grep -q -- "$1"; }
# tmux scrolls the screen by a line to note a dead pane, so look into the history too.
shown_or_scrolled() { tm capture-pane -p -S - -t gx 2>/dev/null | grep -q -- "$1"; }
ended() { [[ -s "$work/rc" ]]; }
pane_dead() { [[ "$(pane '#{pane_dead}')" == 1 ]]; }

# The program appends its options to its own file, so it runs on a copy.
cp "$binary" "$work/gemelox" || fail "cannot copy $binary"
helpfile="$(dirname "$binary")/gemelox.HLP"
[[ -f "$helpfile" ]] && cp "$helpfile" "$work/"
# A swap file left by an earlier run: quitting removes it.
printf '\r\n' >"$work/gemelox.swp"

terminal=tmux-256color
infocmp "$terminal" >/dev/null 2>&1 || terminal=screen
cat >"$work/tmux.conf" <<EOF
set -g default-terminal "$terminal"
set -g remain-on-exit on
set -g status off
EOF

tm -f "$work/tmux.conf" new-session -d -s gx -x 80 -y 25 -c "$work" \
    "env LC_ALL=C.UTF-8 sh -c './gemelox; echo EXIT=\$? > rc'" ||
    fail "tmux did not start"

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
