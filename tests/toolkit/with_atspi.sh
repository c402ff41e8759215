#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Runs a command as on a desktop with a screen reader: a fresh X server, a D-Bus session with
# the accessibility bus up, Qt's xcb platform with its AT-SPI bridge switched on.
# Usage: with_atspi.sh COMMAND [ARGUMENT...]
set -u
for tool in Xvfb dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "with_atspi: $tool is missing"; exit 1; }
done
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "with_atspi: at-spi-bus-launcher is missing (at-spi2-core)"; exit 1; }

exec timeout 300 "$(dirname "$0")/../common/with_xvfb.sh" 1280x1024x24 dbus-run-session -- sh -c '
    launcher=$1; shift
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 EXPECT_ACCESSIBILITY=1 "$@"
    status=$?
    kill "$bus" 2>/dev/null
    exit $status' sh "$launcher" "$@"
