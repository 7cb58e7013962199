#!/usr/bin/env bash
# `cmake --install` of the build into a fresh prefix holds everything a technician and another
# program need, and another program builds against the channel library there, through its CMake
# package and through pkg-config, and reads a simulated device with it.
# Usage: check_install_tree.sh BUILD_DIR CONSUMER_SOURCE VERSION [C_FLAGS]
set -euo pipefail
build=$1 consumer=$2 version=$3 c_flags=${4:-}
work=$(mktemp -d /tmp/veltrix-install-XXXXXX)
sim=
cleanup() {
    [ -n "$sim" ] && kill "$sim" 2>/dev/null && wait "$sim" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/veltrix bin/veltrix-config bin/veltrix-sim include/veltrix/vci.h \
    share/man/man1/veltrix.1.gz share/man/man1/veltrix-config.1.gz \
    share/man/man1/veltrix-sim.1.gz share/bash-completion/completions/veltrix \
    share/applications/veltrix-config.desktop \
    share/icons/hicolor/scalable/apps/veltrix-config.svg \
    share/veltrix/settings-file.schema.json share/doc/veltrix-config/README.md; do
    [ -f "$prefix/$file" ] || fail "missing from the install: $file"
done
# The README's links to its pictures hold where it is installed.
doc=$prefix/share/doc/veltrix-config
links=$(grep -o '](docs/[^)]*)' "$doc/README.md" | sed 's/^](//; s/)$//')
[ -n "$links" ] || fail "the installed README links no picture"
for link in $links; do
    [ -f "$doc/$link" ] || fail "the installed README links $link, which is not installed"
done
library=$(find "$prefix" -name libveltrix-vci.so.1 -type l)
[ -n "$library" ] || fail "missing from the install: libveltrix-vci.so.1"
readelf -d "$library" | grep -q 'SONAME.*\[libveltrix-vci\.so\.1\]' || fail "wrong soname"
"$prefix/bin/veltrix" --version | grep -qxF "veltrix $version" || fail "installed veltrix runs not"

pc_dir=$(dirname "$(find "$prefix" -name veltrix-vci.pc)")
export PKG_CONFIG_PATH=$pc_dir
[ "$(pkg-config --modversion veltrix-vci)" = "$version" ] || fail "pkg-config: wrong version"
include_dir=$(pkg-config --cflags-only-I veltrix-vci | sed 's/^ *-I//; s/ *$//')
[ "$(readlink -f "$include_dir")" = "$prefix/include" ] ||
    fail "pkg-config: the header's folder $include_dir is not the prefix's"

mkdir "$work/ports"
"$prefix/bin/veltrix-sim" --com 4 --port-dir "$work/ports" --quiet --no-pacing &
sim=$!
for _ in $(seq 100); do
    [ -L "$work/ports/COM4" ] && break
    sleep 0.1
done
for via in cmake pkg-config; do
    cmake -S "$consumer" -B "$work/$via" -G Ninja -DVIA=$via -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_C_FLAGS="$c_flags" >"$work/$via.log" 2>&1 &&
        cmake --build "$work/$via" >>"$work/$via.log" 2>&1 || {
        cat "$work/$via.log" >&2
        fail "the consumer does not build through $via"
    }
    received=$(VELTRIX_PORT_DIR=$work/ports "$work/$via/consumer" 4)
    [ "$received" = 240 ] || fail "through $via the consumer read $received bytes, not 240"
done
echo "installed under a prefix: programs, pages, desktop files, and a library other programs use"
