#!/usr/bin/env bash
# Starts the real veltrix-config on a virtual X display against a veltrix-sim as COM3 in a
# private port directory, opens the port and reads the device with the mouse, saves a screenshot
# of the window, checks that it stays up, then chooses File, Exit and expects it to end with exit
# code 0.
# The program is told nothing: the widget probe, preloaded, says where its controls are.
# Usage: run_under_xvfb.sh VELTRIX_CONFIG VELTRIX_SIM GRAB_SCREEN WIDGET_PROBE SCREENSHOT_PNG
set -euo pipefail
if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
tool=$1 sim=$2 grab=$3 probe=$4 screenshot=$5
mkdir -p "$(dirname "$screenshot")"
export QT_QPA_PLATFORM=xcb

source "$(dirname "$0")/../../scripts/simulators.sh"
ports=$(mktemp -d /tmp/veltrix-ports-XXXXXX)
sim_log=$ports/veltrix-sim.log
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    stop_simulators
    rm -rf "$ports"
}
trap cleanup EXIT
start_simulators "$sim" "$ports" 3 >"$sim_log"

# Waits up to 60 s for a visible window of the tool; prints it.
wait_for_window() {
    for _ in $(seq 600); do
        local found
        found=$(xdotool search --onlyvisible --class veltrix-config 2>/dev/null | head -n 1 || true)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    echo "no window of veltrix-config appeared" >&2
    return 1
}

widgets=$ports/widgets
# Clicks the middle of the widget, menu or menu item of that object name, once it is shown.
click() {
    for _ in $(seq 600); do
        local place
        place=$(awk -v name="$1" '$1 == name { print int($2 + $4 / 2), int($3 + $5 / 2) }' \
            "$widgets" 2>/dev/null || true)
        if [ -n "$place" ]; then
            xdotool mousemove $place click 1
            return 0
        fi
        sleep 0.1
    done
    echo "$1 never appeared" >&2
    return 1
}

# A sanitizer runtime must otherwise come first of all preloaded libraries.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    VELTRIX_WIDGET_MAP=$widgets LD_PRELOAD=$probe VELTRIX_PORT_DIR=$ports "$tool" &
pid=$!

window=$(wait_for_window)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
click ButtonOpenRS232
sleep 0.5
click ButtonReadParameter
for _ in $(seq 100); do
    grep -q "read request" "$sim_log" && break
    sleep 0.1
done
grep -q "read request" "$sim_log" || { echo "the device got no read request" >&2; exit 1; }
sleep 1
"$grab" "$screenshot" "$X" "$Y" "$WIDTH" "$HEIGHT"
kill -0 "$pid" || { echo "veltrix-config ended by itself" >&2; exit 1; }

click File1
sleep 0.5
click Exit1

for _ in $(seq 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        pid=
        echo "veltrix-config ended with exit code $status"
        exit "$status"
    fi
    sleep 0.1
done
echo "veltrix-config did not end after File, Exit" >&2
exit 1
