#!/usr/bin/env bash
# veltrix.exe under Wine against the simulated device that ./test windows links as COM6: a read
# into a settings file, a write of a changed file with its read-back and backup, a diff.
# Usage: veltrix_under_wine.sh reads|writes|diffs WINE64 VELTRIX_EXE
set -euo pipefail
case=$1 wine=$2 veltrix=$3
port=6

# Only where ./test windows has linked simulated devices: elsewhere COM6 may be a real device.
if [[ " ${VELTRIX_SIMULATED_PORTS:-} " != *" $port "* ]]; then
    echo "COM$port is no simulated device here: run through ./test windows" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAILED: $*" >&2
    echo "--- stdout" >&2
    cat out >&2
    echo "--- stderr" >&2
    cat err >&2
    exit 1
}

# Runs veltrix.exe with the arguments given in the work directory (Wine's current directory, so
# file names are plain); fails unless it exits with `expected`.
expect() {
    local expected=$1
    shift
    local status=0
    "$wine" "$veltrix" "$@" >out 2>err || status=$?
    [ "$status" -eq "$expected" ] || fail "veltrix $* exited with $status, not $expected"
}

# A copy of the settings file with the CAN frame interval one higher, so that it differs from
# the device whatever the device held.
changed() {
    local interval
    interval=$(sed -nE 's/.*"canFrameIntervalMs": ([0-9]+).*/\1/p' "$1")
    [ -n "$interval" ] || fail "no canFrameIntervalMs in $1"
    sed -E "s/(\"canFrameIntervalMs\": )[0-9]+/\1$((interval + 1))/" "$1" >"$2"
    echo $((interval + 1))
}

case $case in
reads)
    expect 0 read "COM$port" -o device.json
    grep -q '"format": "veltrix-settings"' device.json || fail "device.json is no settings file"
    grep -q '"model": "Veltrix-7A"' device.json || fail "device.json names no Veltrix-7A"
    expect 0 read "\\\\.\\COM$port" --json
    grep -q '"serialNumber"' out || fail "no serial number in the JSON read of \\\\.\\COM$port"
    expect 4 read COM7
    grep -q 'no such port' err || fail "COM7 is not reported as missing"
    ;;
writes)
    expect 0 read "COM$port" -o before.json
    interval=$(changed before.json changed.json)
    expect 0 write changed.json "COM$port"
    grep -q 'written and verified' out || fail "the write was not verified"
    backup=$(sed -nE 's/.*backup: .*\\(.+\.json)\r?$/\1/p' out)
    [ -n "$backup" ] || fail "no backup named"
    ls "$WINEPREFIX"/drive_c/users/*/AppData/Local/veltrix/backups/"$backup" >/dev/null ||
        fail "no backup $backup under %LOCALAPPDATA%\\veltrix\\backups"
    expect 0 read "COM$port" -o after.json
    grep -q "\"canFrameIntervalMs\": $interval" after.json || fail "the device does not hold $interval"
    ;;
diffs)
    expect 0 read "COM$port" -o device.json
    changed device.json changed.json >/dev/null
    expect 0 diff "COM$port" device.json
    expect 1 diff "\\\\.\\COM$port" changed.json
    grep -q 'conversion.canFrameIntervalMs' out || fail "the difference is not named"
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
echo "veltrix.exe $case: as expected"
