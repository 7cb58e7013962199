#!/usr/bin/env bash
# Starts the real veltrix-config on a virtual X display against two veltrix-sim, COM3 and COM5, in
# a private port directory. With the mouse and keys, as a user: opens COM3 and reads it; opens the
# File menu; changes two settings and compares them with the device; then pulls COM3's device out
# (stops its simulator) and checks that the window says "RS232 port lost!", lists COM5 and stays
# up. Then switches the open window to English by the Language menu, takes a screenshot of each
# page, and checks that the choice is remembered. Finally chooses File, Exit and expects it to end
# with exit code 0. Screenshots of each step go beside SCREENSHOT_PNG, the one after the read.
# The program starts in its Chinese captions (--lang zh), whatever the desktop's language, with
# its settings in a private directory.
# The program is told nothing: the widget probe, preloaded, says where its controls are and what
# they show.
# Usage: run_under_xvfb.sh VELTRIX_CONFIG VELTRIX_SIM GRAB_SCREEN WIDGET_PROBE SCREENSHOT_PNG
set -euo pipefail
if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
tool=$1 sim=$2 grab=$3 probe=$4 screenshot=$5
pictures=$(dirname "$screenshot")
mkdir -p "$pictures"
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
start_simulators "$sim" "$ports" 3 5 >"$sim_log"
com3_simulator=${SIMULATOR_PIDS[0]}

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
texts=$ports/texts
# Prints "x y width height" of the widget, menu or menu item of that object name once it is shown.
place_of() {
    for _ in $(seq 600); do
        local place
        place=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' "$widgets" 2>/dev/null || true)
        if [ -n "$place" ]; then
            echo "$place"
            return 0
        fi
        sleep 0.1
    done
    echo "$1 never appeared" >&2
    return 1
}
# Clicks the middle of the widget, menu or menu item of that object name, once it is shown.
click() {
    local x y width height
    read -r x y width height < <(place_of "$1")
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
}
# Waits up to 5 s for the named widget to say exactly this text.
wait_for_text() {
    for _ in $(seq 50); do
        grep -qxF "$1 $2" "$texts" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "$1 does not say \"$2\"; the window says:" >&2
    cat "$texts" >&2 || true
    return 1
}
# Saves the part of the screen where the window, or the named widget, is.
picture() {
    if [ $# -eq 2 ]; then
        local x y width height
        read -r x y width height < <(place_of "$2")
        "$grab" "$1" "$x" "$y" "$width" "$height"
    else
        "$grab" "$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
    fi
}
still_up() {
    kill -0 "$pid" || { echo "veltrix-config ended by itself" >&2; exit 1; }
}

# A sanitizer runtime must otherwise come first of all preloaded libraries.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    VELTRIX_WIDGET_MAP=$widgets VELTRIX_WIDGET_TEXTS=$texts LD_PRELOAD=$probe \
    VELTRIX_PORT_DIR=$ports XDG_STATE_HOME=$ports/state XDG_CONFIG_HOME=$ports/config \
    "$tool" --lang zh &
pid=$!

window=$(wait_for_window)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
click ButtonOpenRS232
sleep 0.5
click ButtonReadParameter
wait_for_text StatusBar1Panel1 "Read device parameter succeed!"
grep -q "read request" "$sim_log" || { echo "the device got no read request" >&2; exit 1; }
sleep 0.5
picture "$screenshot"
still_up

# The File menu, for the README.
click File1
place_of Compare1 >/dev/null
sleep 0.5
picture "$pictures/real-window-file-menu.png"
xdotool key Escape
sleep 0.3

# Two settings changed, then compared with what the device held.
click EditUARTFrameInterVal
xdotool key ctrl+a
xdotool type 20
click ComboBoxSwitchMode
sleep 0.5
xdotool key Down Return
wait_for_text ComboBoxSwitchMode "格式转换"
click File1
click Compare1
wait_for_text LabelCompared "COM3 (24-07-1A-03) as last read, against the window:"
sleep 0.5
picture "$pictures/real-compare-box.png" CompareBox
click OKButton
sleep 0.3

# The device is pulled out: its simulator stops and its pseudo-terminal closes.
kill "$com3_simulator"
wait "$com3_simulator" 2>/dev/null || true
wait_for_text StatusBar1Panel1 "RS232 port lost!"
wait_for_text ComboBoxCommIndex COM5
sleep 1
still_up
picture "$pictures/real-window-after-port-lost.png"

# English at once, every page of it.
click Language1
click English1
wait_for_text ButtonReadParameter "Read Device"
wait_for_text StatusBar1Panel1 "RS232 port lost!"
sleep 0.5
for page in 0 1 2 3 4; do
    click PageControlVerdane4Tab$page
    sleep 0.5
    picture "$pictures/real-english-page-$page.png"
done
grep -qx 'language=en' "$ports/config/veltrix/veltrix-config.conf" ||
    { echo "the Language menu's choice was not remembered" >&2; exit 1; }
still_up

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
