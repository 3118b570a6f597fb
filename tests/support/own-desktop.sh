#!/usr/bin/env bash
# own-desktop.sh <program> [arguments...]: runs a test that moves the pointer, holds the keyboard,
# owns the clipboard or starts the application on an X server, a session bus and a runtime folder
# of its own, so that such tests run side by side instead of one after another on the suite's
# shared ones. Says the test's own status; a server that did not start fails the test, and says so.
set -uo pipefail

scratch=$(mktemp -d) || exit 1
display_file=$scratch/display
mkdir -m 700 "$scratch/runtime"

# The server's output goes nowhere near ctest's: a server left behind must not hold its pipe open.
Xvfb -displayfd 3 -screen 0 "${ZARN_SCREEN:-1920x1080}x24" -nolisten tcp -noreset \
    3>"$display_file" >/dev/null 2>&1 </dev/null &
server=$!
finish() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM INT

for _ in $(seq 1 200); do
    [ -s "$display_file" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$display_file" ]; then
    echo "own-desktop.sh: Xvfb did not start a display for $1" >&2
    exit 1
fi

DISPLAY=":$(head -n 1 "$display_file")" XDG_RUNTIME_DIR="$scratch/runtime" dbus-run-session -- "$@"
