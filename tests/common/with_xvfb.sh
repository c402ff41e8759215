#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Runs a command in a fresh X server of its own: Xvfb picks a free display itself (-displayfd)
# and says so once it listens. xvfb-run -a guesses the number from lock files, so a test
# started while the previous test's server was still going away could get a display that
# vanished under it. Before the command runs, a client must have been let in; a server that
# says it listens and lets no one in (seen once on a loaded machine) is replaced.
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -u
for tool in Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "with_xvfb: $tool is missing (xvfb, x11-utils)"; exit 1; }
done
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
server=
display=

# Starts Xvfb and waits until it lets a client in; false, with its log shown, when it does not.
start_server() {
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
    server=$!
    for _ in $(seq 200); do
        [ -s "$dir/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    display=$(tr -d '\n' <"$dir/display")
    if [ -n "$display" ]; then
        for _ in $(seq 100); do
            xdpyinfo -display ":$display" >/dev/null 2>&1 && return 0
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
    fi
    echo "with_xvfb: Xvfb did not let a client in (display '${display}')"
    cat "$dir/log"
    stop_server
    return 1
}

stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
}

if ! start_server && ! start_server; then
    rm -rf "$dir"
    exit 1
fi
DISPLAY=:$display "$@"
status=$?
if [ "$status" -ne 0 ]; then
    kill -0 "$server" 2>/dev/null || echo "with_xvfb: the X server had gone"
    echo "with_xvfb: the X server's log:"
    cat "$dir/log"
fi
stop_server
rm -rf "$dir"
exit $status
