#!/bin/sh
# Runs a test program on an X server of its own, so that tests run side by side
# never see each other's windows, keys, focus or screenshots:
#   with-own-display.sh [NAME=value...] program [arguments...]
# The settings apply to the program (and what it starts), not to the server.
# Xvfb picks a free display number itself and reports it once it accepts
# connections (-displayfd), which stays safe when many servers start at once.
# -noreset: the server would otherwise reset whenever its last client left, and
# a window opened during the reset could not reach the display.
set -u
ready=$(mktemp "${TMPDIR:-/tmp}/gk-display-XXXXXX") || exit 1
env -u LD_PRELOAD Xvfb -displayfd 3 -screen 0 2560x1600x24 -noreset -nolisten tcp \
    3>"$ready" >/dev/null 2>&1 &
server=$!
stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$ready"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Deadline of 30 s (300 polls of 0.1 s) for a slow machine.
polls=0
until grep -q '^[0-9][0-9]*$' "$ready"; do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "with-own-display: Xvfb ended before it reported a display" >&2
        exit 1
    fi
    polls=$((polls + 1))
    if [ "$polls" -gt 300 ]; then
        echo "with-own-display: Xvfb reported no display within 30 s" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(cat "$ready")
export DISPLAY
# Not exec: the server is stopped once the program ends.
env "$@"
status=$?
exit "$status"
