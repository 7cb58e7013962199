# Simulated Veltrix-7A devices for the scripts that start the tool. Source this file, then
#   start_simulators VELTRIX_SIM PORT_DIR DEVICE...
# starts one veltrix-sim per DEVICE, a COM number and, in the same word, any options of
# veltrix-sim ("5" or "5 --extra 60"), linked in PORT_DIR, and returns once every link is there;
# their output goes where the caller's goes. stop_simulators stops them again.
SIMULATOR_PIDS=()

start_simulators() {
    local program=$1 dir=$2
    shift 2
    local device
    for device in "$@"; do
        # shellcheck disable=SC2086 # the number and the options are words of their own
        "$program" --port-dir "$dir" --com $device &
        SIMULATOR_PIDS+=($!)
    done
    for device in "$@"; do
        local com=${device%% *} tries=0
        until [ -L "$dir/COM$com" ]; do
            if [ $((tries += 1)) -gt 100 ]; then
                echo "veltrix-sim did not link COM$com in $dir within 10 s" >&2
                return 1
            fi
            sleep 0.1
        done
    done
}

stop_simulators() {
    if [ ${#SIMULATOR_PIDS[@]} -gt 0 ]; then
        kill "${SIMULATOR_PIDS[@]}" 2>/dev/null || true
        wait "${SIMULATOR_PIDS[@]}" 2>/dev/null || true
        SIMULATOR_PIDS=()
    fi
}
