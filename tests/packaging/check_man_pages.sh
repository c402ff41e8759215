#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Each man page renders with `man -l` without a warning, and names every long option its
# command's --help lists; with --keys README, the first page also names every key of the
# README's key table. Usage: check_man_pages.sh [--keys README] [PROGRAM PAGE]...
# (PROGRAM may be "-" to check the page alone.)
set -u
readme=
if [ "${1:-}" = --keys ]; then
    readme=$2
    shift 2
fi
for tool in man groff; do
    command -v "$tool" >/dev/null || { echo "man pages: $tool is missing"; exit 1; }
done
failed=0
while [ $# -ge 2 ]; do
    program=$1
    page=$2
    shift 2
    errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -E UTF-8 -l "$page" 2>&1 >/dev/null)
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
    if [ -n "$errors" ]; then
        echo "man pages: $page: $errors"
        failed=1
    fi
    if [ "$(printf '%s' "$text" | wc -l)" -lt 20 ]; then
        echo "man pages: $page renders to almost nothing"
        failed=1
    fi
    case $page in
    *.gz) source=$(gzip -dc "$page") ;;
    *) source=$(cat "$page") ;;
    esac
    source=$(printf '%s\n' "$source" | sed 's/\\-/-/g')
    if [ -n "$readme" ]; then
        # The key column of the README's table (| where | key | does |), each key alone:
        # split at "," "/" ";", without notes in parentheses.
        keys=$(sed -n '/^| where | key | does |/,/^$/p' "$readme" | tail -n +3 |
            awk -F'|' 'NF > 3 { print $3 }' | sed 's/([^)]*)//g' | tr ',/;' '\n\n\n' |
            sed 's/^ *//; s/ *$//' | grep . | sort -u)
        [ -n "$keys" ] || { echo "man pages: no key table in $readme"; failed=1; }
        words=$(printf '%s\n' "$source" | tr '\n' ' ')
        while IFS= read -r key; do
            printf '%s\n' "$words" | grep -qwF -e "$key" ||
                { echo "man pages: $page does not name the key \"$key\""; failed=1; }
        done <<KEYS
$keys
KEYS
        readme=
    fi
    [ "$program" = "-" ] && continue
    options=$(QT_QPA_PLATFORM=offscreen "$program" --help | grep -o -e '--[a-z][a-z-]*' | sort -u)
    [ -n "$options" ] || { echo "man pages: $program --help lists no option"; failed=1; }
    for option in $options; do
        if ! printf '%s\n' "$source" | grep -qE -e "(^|[^a-z-])$option([^a-z-]|\$)"; then
            echo "man pages: $page does not describe $option"
            failed=1
        fi
    done
done
[ $failed -eq 0 ] && echo "man pages: ok"
exit $failed
