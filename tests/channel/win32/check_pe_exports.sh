#!/usr/bin/env bash
# The Windows file (the channel DLL, or an executable that offers the channel layer) must export
# the six VCI functions and nothing else: the names in its export table, as the mingw binutils'
# objdump lists them.
# Usage: check_pe_exports.sh OBJDUMP FILE
set -euo pipefail
expected=$'VCI_ClearBuffer\nVCI_CloseDevice\nVCI_GetReceiveNum\nVCI_OpenDevice\nVCI_ReadDevice\n_VCI_WriteDevice'
actual=$("$1" -p "$2" | awk '
    /^\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
    names && /^$/ { names = 0 }
    names { print $NF }' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    printf 'exported names differ.\nexpected:\n%s\nactual:\n%s\n' "$expected" "$actual"
    exit 1
fi
