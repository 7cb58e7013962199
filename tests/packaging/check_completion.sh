#!/usr/bin/env bash
# The bash completion of veltrix, run by bash as on Tab: the commands, each command's options
# exactly as its --help lists them, files where a FILE goes, and of the COM ports only those
# whose entry leads somewhere (none is opened: the entries here lead to /dev/null).
# Usage: check_completion.sh VELTRIX COMPLETION_SCRIPT
set -euo pipefail
veltrix=$1
source "$2"
source "$(dirname "$0")/options.sh"
work=$(mktemp -d /tmp/veltrix-completion-XXXXXX)
trap 'rm -rf "$work"' EXIT
export VELTRIX_PORT_DIR=$work/ports
mkdir "$VELTRIX_PORT_DIR"
ln -s /dev/null "$VELTRIX_PORT_DIR/COM3"
ln -s /dev/null "$VELTRIX_PORT_DIR/COM12"
ln -s "$work/gone" "$VELTRIX_PORT_DIR/COM5"
touch "$work/device.json" "$work/other.json"
cd "$work"

# What Tab offers after the words, the last being the one under the cursor; sorted, one a line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _veltrix "$veltrix" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

status=0
expect() {
    local expected=$1 actual
    shift
    actual=$(offered veltrix "$@")
    if [ "$actual" != "$expected" ]; then
        printf 'veltrix %s<Tab> offers:\n%s\nnot:\n%s\n\n' "$*" "$actual" "$expected" >&2
        status=1
    fi
}
lines() { printf '%s\n' "$@"; }

expect "$(lines diff info ports read report watch write)" ""
expect "$(lines COM12 COM3)" read ""
expect COM3 info --all COM3
expect "$(lines COM12 COM3)" read -o device.json ""
expect "$(lines device.json other.json ports)" read COM3 -o ""
expect "$(lines device.json other.json ports)" write ""
expect "$(lines COM12 COM3)" write device.json ""
expect "$(lines COM12 COM3 device.json other.json ports)" diff COM3 ""
expect "" diff COM3 device.json ""
expect /dev/null info /dev/nul
expect "" ports ""
expect "$(lines device.json other.json ports)" watch ""
expect "$(lines COM12 COM3)" watch device.json ""
expect "$(lines COM12 COM3)" watch device.json --settle 100 ""
expect "" watch device.json --count ""
expect "$(lines device.json other.json ports)" watch device.json --log ""
expect "$(lines device.json other.json ports)" report ""

# The options each --help lists before its examples.
long_options() { "$veltrix" "$@" --help | sed '/^Examples:/,$d' | options_in | grep -- '^--'; }
expect "$(long_options)" --
for command in $(veltrix_commands "$veltrix"); do
    expect "$(long_options "$command")" "$command" --
done
exit $status
