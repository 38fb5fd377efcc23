# Shared by the end-to-end tests; sourced with the program's path as the first argument.
# The program runs on a copy in a fresh temp folder ($work), in a tmux server of its own whose
# socket lives there too, so that nothing is left behind; the folder goes when the test ends.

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
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
pane() { tm display-message -p -t gx "$1" 2>/dev/null; }
# A pattern (grep's basic regular expression) on the screen, or a text as it is.
shows() { screen | grep -q -- "$1"; }
shows_text() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
ended() { [[ -s "$work/rc" ]]; }

# The program appends its options to its own file, so it runs on a copy, with the help file
# where there is one beside it.
copy_program() {
    cp "$binary" "$work/gemelox" || fail "cannot copy $binary"
    local helpfile
    helpfile="$(dirname "$binary")/gemelox.HLP"
    [[ -f "$helpfile" ]] && cp "$helpfile" "$work/"
    return 0
}

# Starts the program in an 80x25 pane "gx" in $work; its exit code lands in $work/rc, and the
# pane stays after it ends. Arguments are more NAME=value settings for its environment.
start_program() {
    local terminal=tmux-256color
    infocmp "$terminal" >/dev/null 2>&1 || terminal=screen
    printf 'set -g default-terminal "%s"\nset -g remain-on-exit on\nset -g status off\n' \
        "$terminal" >"$work/tmux.conf"
    rm -f "$work/rc"
    tm -f "$work/tmux.conf" new-session -d -s gx -x 80 -y 25 -c "$work" \
        "env LC_ALL=C.UTF-8 $* sh -c './gemelox; echo EXIT=\$? > rc'" || fail "tmux did not start"
}
keys() { tm send-keys -t gx "$@"; }
wait_for_text() { wait_for 10 shows_text "$1" || fail "timed out waiting for: $1"; }

# From the start screen, F2 searches the one folder $1 (no second one) up to the summary box.
search_one_tree() {
    wait_for_text "Datei"
    keys F2
    wait_for_text "Verzeichniswahl"
    keys -l "$1"
    keys Enter
    wait_for_text "zweites Verzeichnis"
    keys n
    wait_for_text "Dateien wurden untersucht"
}
# Alt-X ends the program with exit code 0.
quit_program() {
    keys M-x
    wait_for 15 ended || fail "the program did not end after Alt-X"
    [[ "$(cat "$work/rc")" == "EXIT=0" ]] || fail "exit code: $(cat "$work/rc")"
}
