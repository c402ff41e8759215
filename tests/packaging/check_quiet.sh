#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Runs a validator and fails on any message it prints, warnings and hints included, not only
# on its exit status. Usage: check_quiet.sh COMMAND [ARGUMENT]...
out=$("$@" 2>&1)
status=$?
# appstreamcli closes a run it accepts with its own success line (counting the pedantic hints
# it does not show).
# AppStream before 1.0 (Debian 12's 0.16) does not know <developer> yet and says so; the
# metainfo gives <developer_name> for it too.
messages=$(printf '%s\n' "$out" | grep -v -e '^$' -e 'Validation was successful' \
    -e ':[0-9]*: unknown-tag developer$')
if [ $status -ne 0 ] || [ -n "$messages" ]; then
    printf '%s\n' "$out"
    echo "check: $1 failed (status $status)" >&2
    exit 1
fi
echo "check: $1: clean"
