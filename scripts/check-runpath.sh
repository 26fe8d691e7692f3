#!/usr/bin/env bash
# Checks that no ELF binary given (or found, executable, below a folder given) has an empty or relative entry in its
# RPATH or RUNPATH: the loader reads an empty entry, like ".", as the current folder, so a library planted there would
# be loaded into the program. Only absolute folders pass.
#
# Usage: scripts/check-runpath.sh FILE-OR-FOLDER...
set -euo pipefail

if (($# == 0)); then
    echo "usage: $0 FILE-OR-FOLDER..." >&2
    exit 2
fi

checked=0
bad=()
check() {
    local file=$1 tag paths entry
    readelf -h "$file" >/dev/null 2>&1 || return 0  # not an ELF file
    checked=$((checked + 1))
    while read -r tag paths; do
        # Each entry of the colon-separated list, empty ones included.
        local rest=$paths empty=0
        while :; do
            entry=${rest%%:*}
            if [[ -z "$entry" ]]; then
                ((empty++)) || bad+=("$file: empty entry in $tag [$paths]")
            elif [[ "$entry" != /* ]]; then
                bad+=("$file: entry '$entry' in $tag [$paths] is not an absolute folder")
            fi
            [[ "$rest" == *:* ]] || break
            rest=${rest#*:}
        done
    done < <(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*path: \[\(.*\)\]$/\1 \2/p')
}

for target in "$@"; do
    if [[ -d "$target" ]]; then
        while IFS= read -r -d '' file; do
            check "$file"
        done < <(find "$target" -type f -perm -u+x -print0)
    elif [[ -f "$target" ]]; then
        check "$target"
    else
        echo "check-runpath: no such file or folder: $target" >&2
        exit 2
    fi
done

if ((${#bad[@]})); then
    printf 'check-runpath: %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check-runpath: $checked ELF binaries, no empty or relative RPATH or RUNPATH entry"
