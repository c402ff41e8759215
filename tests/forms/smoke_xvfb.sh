#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Smoke test in a real X server: the program starts in a folder of language files, shows
# the chooser, and on Enter shows the comparison window with its marks on screen.
# Usage: smoke_xvfb.sh <langcompare executable>
set -u
exe=$1
here=$(dirname "$0")

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/langcompare-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
# One language with a missing value in the first screenful: its cell must show pale red.
printf '[Main]\r\nTitle=Title\r\nOpen=Open\r\nSave=Save\r\n' > "$work/English.ini"
printf '[Main]\r\nTitle=Titel\r\nOpen=\r\n' > "$work/Deutsch.ini"

cat > "$work/session.sh" <<'SESSION'
#!/bin/sh
# Runs inside the X server; every wait is bounded.
set -u
cd "$1"
"$2" > app.log 2>&1 &
app=$!
fail() { echo "smoke: $1"; kill "$app" 2>/dev/null; sleep 1; kill -9 "$app" 2>/dev/null; exit 1; }

chooser=$(timeout 30 xdotool search --sync --onlyvisible --name '^Choose language$' | head -n 1)
[ -n "$chooser" ] || fail "the chooser did not appear"
xdotool windowfocus --sync "$chooser" 2>/dev/null || true
sleep 0.5
xdotool key --window "$chooser" Return 2>/dev/null || xdotool key Return

title=$(basename "$2" | cut -d. -f1)
title=$(printf '%s' "$title" | cut -c1)$(printf '%s' "$title" | cut -c2- | tr 'A-Z' 'a-z')
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
[ -n "$window" ] || fail "the comparison window did not appear"
sleep 1
import -window root shot.png || fail "no screenshot"
cp shot.png "${SMOKE_SHOT:-/dev/null}" 2>/dev/null || true

deviation=$(convert shot.png -format '%[fx:standard_deviation]' info:)
colours=$(convert shot.png -format '%k' info:)
pale_red=$(convert shot.png -fill black +opaque 'rgb(255,199,199)' -fill white -opaque 'rgb(255,199,199)' \
           -format '%[fx:mean]' info:)
echo "smoke: deviation $deviation, $colours colours, pale red share $pale_red"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+F4 2>/dev/null || true
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$app" 2>/dev/null || break; sleep 0.5; done
kill "$app" 2>/dev/null; sleep 0.5; kill -9 "$app" 2>/dev/null

awk -v d="$deviation" 'BEGIN { exit !(d > 0) }' || fail "the screen is blank"
[ "$colours" -gt 2 ] || fail "the screen shows only $colours colours"
awk -v p="$pale_red" 'BEGIN { exit !(p > 0) }' || fail "no pale red on screen for the missing value"
echo "smoke: ok"
SESSION
chmod +x "$work/session.sh"

timeout 120 "$here/../common/with_xvfb.sh" 1024x768x24 "$work/session.sh" "$work" "$exe"
status=$?
[ $status -eq 0 ] || { echo "smoke: failed ($status)"; cat "$work/app.log" 2>/dev/null | tail -n 20; }
exit $status
