#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, started for it and stopped after it:
#   tools/own-display.sh <program> [arguments...]
# Gui tests run through it, so they can run side by side (ctest -j) without sharing a display, its focus
# or its clipboard. The X server picks a free display number itself (-displayfd), so parallel starts never
# race for one. The screen is the one xvfb-run gives by default. Exit status: the command's.
set -u

screen=${KESTROVA_TEST_SCREEN:-1280x1024x24}
ready=$(mktemp "${TMPDIR:-/tmp}/kestrova-display.XXXXXX") || exit 1
server=

stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -f "$ready"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" 2>"$ready.log" &
server=$!
# The server writes its display number once it accepts clients.
for _ in $(seq 1 200); do
    if [ -s "$ready" ] && grep -q '^[0-9][0-9]*$' "$ready"; then
        break
    fi
    if ! kill -0 "$server" 2>/dev/null; then
        echo "own-display: Xvfb did not start: $(tail -n 3 "$ready.log" 2>/dev/null)" >&2
        rm -f "$ready.log"
        exit 1
    fi
    sleep 0.05
done
rm -f "$ready.log"
if ! [ -s "$ready" ]; then
    echo "own-display: Xvfb gave no display number in 10 s" >&2
    exit 1
fi

DISPLAY=:$(head -n 1 "$ready")
export DISPLAY
# The command runs as a child waited for, so a stop asked of this script (a test's time limit) reaches it.
"$@" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null' TERM INT
wait "$child"
status=$?
while kill -0 "$child" 2>/dev/null; do
    wait "$child"
    status=$?
done
exit "$status"
