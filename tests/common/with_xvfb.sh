#!/bin/sh
# Runs a command in a fresh X server of its own: Xvfb picks a free display itself (-displayfd)
# and says so once it accepts clients. xvfb-run -a guesses the number from lock files, so a
# test started while the previous test's server was still going away could get a display
# that vanished under it.
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -u
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is missing (xvfb)"; exit 1; }
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
display=$(tr -d '\n' <"$dir/display")
if [ -z "$display" ]; then
    echo "with_xvfb: Xvfb did not start"
    cat "$dir/log"
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    exit 1
fi
DISPLAY=:$display "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $status
