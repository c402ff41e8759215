#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# In a real X server under a window manager that frames its windows (openbox), the designed
# places and sizes hold for the outer window, frame included: the chooser's frame at (364, 240)
# around its 261 x 116 inside; the comparison window's frame at (193, 106), 696 x 480 in all.
# Usage: frame_xvfb.sh <langcompare executable>
set -u
exe=$1
here=$(dirname "$0")

for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "frame: $tool is missing"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/langcompare-frame.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '[Main]\r\nTitle=Title\r\n' > "$work/English.ini"
printf '[Main]\r\nTitle=Titel\r\n' > "$work/Deutsch.ini"

cat > "$work/session.sh" <<'SESSION'
#!/bin/sh
# Runs inside the X server; every wait is bounded.
set -u
cd "$1"
openbox --sm-disable > wm.log 2>&1 &
wm=$!
app=
fail() {
    echo "frame: $1"
    [ -n "$app" ] && { kill "$app" 2>/dev/null; sleep 1; kill -9 "$app" 2>/dev/null; }
    kill "$wm" 2>/dev/null
    exit 1
}
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { cat wm.log; fail "openbox did not start"; }

"$2" > app.log 2>&1 &
app=$!

# "x y width height" of a window's frame: its inside and _NET_FRAME_EXTENTS around it.
outer() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || extents=0,0,0,0
    xwininfo -id "$1" | awk -v e="$extents" '
        BEGIN { split(e, m, ",") }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4] }'
}
# "width height" of a window's inside.
inside() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }
# Waits (5 s at most) until `outer` of a window starts with the expected text; prints it.
settles() {
    for _ in $(seq 25); do
        now=$(outer "$1")
        case "$now" in "$2"*) break ;; esac
        sleep 0.2
    done
    echo "$now"
}

chooser=$(timeout 30 xdotool search --sync --onlyvisible --name '^Choose language$' | head -n 1)
[ -n "$chooser" ] || fail "the chooser did not appear"
got=$(settles "$chooser" "364 240 ")
echo "frame: chooser frame $got, inside $(inside "$chooser")"
case "$got" in "364 240 "*) ;; *) fail "the chooser's frame is not at 364, 240" ;; esac
[ "$(inside "$chooser")" = "261 116" ] || fail "the chooser's inside is not 261 x 116"

xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser"
sleep 0.3
xdotool key Return
title=$(basename "$2" | cut -d. -f1)
title=$(printf '%s' "$title" | cut -c1)$(printf '%s' "$title" | cut -c2- | tr 'A-Z' 'a-z')
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
[ -n "$window" ] || fail "the comparison window did not appear"
got=$(settles "$window" "193 106 696 480")
echo "frame: comparison window frame $got (x y width height)"
[ "$got" = "193 106 696 480" ] || fail "the comparison window's frame is not 193 106 696 480"

kill "$app" 2>/dev/null; sleep 0.5; kill -9 "$app" 2>/dev/null
kill "$wm" 2>/dev/null
echo "frame: ok"
SESSION
chmod +x "$work/session.sh"

timeout 120 "$here/../common/with_xvfb.sh" 1024x768x24 "$work/session.sh" "$work" "$exe"
status=$?
[ $status -eq 0 ] || { echo "frame: failed ($status)"; tail -n 20 "$work/app.log" 2>/dev/null; }
exit $status
