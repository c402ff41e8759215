#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# The program as a screen reader meets it, through AT-SPI (screenreader.py).
# Usage: screenreader_xvfb.sh <langcompare executable>
set -u
here=$(dirname "$0")
for need in xdotool /usr/bin/python3; do
    command -v "$need" >/dev/null || { echo "screenreader: $need is missing"; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "screenreader: python3-gi and gir1.2-atspi-2.0 are missing"; exit 1; }
exec "$here/../toolkit/with_atspi.sh" /usr/bin/python3 "$here/screenreader.py" "$1"
