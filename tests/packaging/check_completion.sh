#!/bin/bash
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# langcheck's bash completion, as bash-completion loads it: options, their values and the
# names of the checks. Usage: check_completion.sh COMPLETION_FILE (langcheck on PATH).
set -u
completion=$1
system=/usr/share/bash-completion/bash_completion
[ -r "$system" ] || { echo "completion: bash-completion is missing (scripts/install-deps --test)"; exit 1; }
# shellcheck source=/dev/null
. "$system"
# shellcheck source=/dev/null
. "$completion"

failed=0
# complete WORD... EXPECTED: the words typed (the last one being completed), and one word the
# completion must offer.
complete_as() {
    local expected=${*: -1}
    COMP_WORDS=(langcheck "${@:1:$#-1}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _langcheck langcheck "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    if ! printf '%s\n' "${COMPREPLY[@]}" | grep -qxF -e "$expected"; then
        echo "completion: \"${COMP_WORDS[*]}\" offers \"${COMPREPLY[*]}\", not $expected"
        failed=1
    fi
}
complete_as --fo --format
complete_as --write --write-baseline
complete_as --format sa sarif
complete_as --fail-on w warning
complete_as --disable missing,pl missing,placeholders
complete_as --disable out outdated
[ $failed -eq 0 ] && echo "completion: ok"
exit $failed
