# Simulated Veltrix-7A devices as the COM ports of a private Wine prefix, for the Windows build's
# tests and benchmarks. Source scripts/simulators.sh and this file, then
#   start_wine_ports VELTRIX_SIM DEVICE...
# makes a prefix in a fresh directory (about 10 s), exports WINEPREFIX and what keeps Wine quiet,
# starts one veltrix-sim per DEVICE (as start_simulators takes them) and links each as
# dosdevices/com<N> of the prefix: those are its only COM ports, and VELTRIX_SIMULATED_PORTS
# lists their numbers for the tests. stop_wine_ports stops the devices and Wine, and removes the
# directory.
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
WINE_SCRATCH=""

start_wine_ports() {
    local program=$1
    shift
    WINE_SCRATCH=$(mktemp -d /tmp/veltrix-wine-XXXXXX)
    export WINEPREFIX=$WINE_SCRATCH/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=d"
    # Wine's server keeps its socket in a directory of its own under TMPDIR: gone with the rest.
    export TMPDIR=$WINE_SCRATCH
    mkdir -p "$WINEPREFIX"
    # A persistent server: Wine links the machine's serial ports as COM ports once, when it
    # starts, and those links are removed below, before any Windows program runs.
    "$WINESERVER" -p >"$WINE_SCRATCH/wineserver.log" 2>&1
    if ! "$WINE64" wineboot -i >"$WINE_SCRATCH/wineboot.log" 2>&1; then
        cat "$WINE_SCRATCH/wineboot.log" >&2
        return 1
    fi
    rm -f "$WINEPREFIX"/dosdevices/com*
    if ! start_simulators "$program" "$WINE_SCRATCH/ports" "$@" >"$WINE_SCRATCH/devices.log" 2>&1
    then
        cat "$WINE_SCRATCH/devices.log" >&2
        return 1
    fi
    local device com coms=()
    for device in "$@"; do
        com=${device%% *}
        ln -s "$WINE_SCRATCH/ports/COM$com" "$WINEPREFIX/dosdevices/com$com"
        coms+=("$com")
    done
    export VELTRIX_SIMULATED_PORTS="${coms[*]}"
}

stop_wine_ports() {
    stop_simulators
    if [ -n "$WINE_SCRATCH" ]; then
        "$WINESERVER" -k 2>/dev/null || true
        rm -rf "$WINE_SCRATCH"
        WINE_SCRATCH=""
    fi
}
