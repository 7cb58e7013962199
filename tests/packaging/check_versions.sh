#!/usr/bin/env bash
# Each program's --version prints its name and the project's version and exits 0. veltrix-config
# answers before any window: with no display at all it would otherwise abort.
# Usage: check_versions.sh VERSION VELTRIX VELTRIX_CONFIG VELTRIX_SIM
set -euo pipefail
version=$1
shift
for program in "$@"; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version) || {
        echo "$program --version failed" >&2
        exit 1
    }
    expected="$(basename "$program") $version"
    if [ "$output" != "$expected" ]; then
        printf '%s --version printed "%s", not "%s"\n' "$program" "$output" "$expected" >&2
        exit 1
    fi
done
