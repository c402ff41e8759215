#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Each man page renders with `man -l` without a warning, and names every long option its
# command's --help lists. Usage: check_man_pages.sh [PROGRAM PAGE]...
# (PROGRAM may be "-" to check the page alone.)
set -u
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
    [ "$program" = "-" ] && continue
    case $page in
    *.gz) source=$(gzip -dc "$page") ;;
    *) source=$(cat "$page") ;;
    esac
    source=$(printf '%s\n' "$source" | sed 's/\\-/-/g')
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
