#!/usr/bin/env bash
# The man pages name exactly the options that the programs' --help lists: an option added,
# renamed or removed in one and not the other fails here.
# Usage: check_options_documented.sh VELTRIX VELTRIX_SIM MAN_SOURCES
set -euo pipefail
veltrix=$1 sim=$2 pages=$3
source "$(dirname "$0")/options.sh"

status=0
compare() {
    local page=$1 help=$2 documented
    documented=$(options_in <"$pages/$page")
    if [ "$documented" != "$help" ]; then
        echo "$page and --help differ in their options (< the page, > --help):" >&2
        diff <(echo "$documented") <(echo "$help") >&2 || true
        status=1
    fi
}
compare veltrix.1.scd "$(help_of "$veltrix" | options_in)"
compare veltrix-sim.1.scd "$("$sim" --help | options_in)"
exit $status
