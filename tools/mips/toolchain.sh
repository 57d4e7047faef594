#!/usr/bin/env bash
# Makes the toolchain of the `mips` preset from Debian's packages: gcc, uClibc, libstdc++ and SDL 1.2, all static,
# for little-endian MIPS32 with floating point in software. It takes about a quarter of an hour, once.
#
# Everything goes into a cache outside the checkout. A finished step leaves a stamp there, so an interrupted run
# goes on where it stopped and a run on a complete cache builds nothing.
set -euo pipefail

readonly TARGET=mipsel-linux-uclibc
readonly DEBIAN_TARGET=mipsel-linux-gnu
readonly PREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/kelvo/mips-1 # a new number here and in toolchain.cmake rebuilds it
readonly SYSROOT=$PREFIX/sysroot
readonly WORK=$PREFIX/work
readonly STAMPS=$PREFIX/stamps
JOBS=$(nproc)

export PATH=$PREFIX/bin:$PATH

# unpack ARCHIVE FOLDER: a fresh copy of the archive's one top folder, as $WORK/FOLDER.
unpack() {
    rm -rf "${WORK:?}/$2"
    mkdir "$WORK/$2"
    tar -xf "$1" -C "$WORK/$2" --strip-components=1
}

# Debian's assembler, linker and kernel headers do not depend on the C library, so they serve under our name.
borrow_binutils() {
    mkdir -p "$PREFIX/bin" "$PREFIX/$TARGET/bin" "$SYSROOT/usr/include"
    for tool in ar as ld nm objcopy objdump ranlib readelf strip; do
        ln -sf "/usr/bin/$DEBIAN_TARGET-$tool" "$PREFIX/bin/$TARGET-$tool"
        ln -sf "/usr/bin/$DEBIAN_TARGET-$tool" "$PREFIX/$TARGET/bin/$tool"
    done
    cp -rL "/usr/$DEBIAN_TARGET/include/"{asm,asm-generic,linux} "$SYSROOT/usr/include"
}

# build_uclibc COMPILER_TARGET HAVE_SHARED
build_uclibc() {
    unpack /usr/src/uClibc-ng-*.tar.xz uclibc
    cd "$WORK/uclibc"
    cat >.config <<CONFIG
TARGET_mips=y
CONFIG_MIPS_O32_ABI=y
ARCH_WANTS_LITTLE_ENDIAN=y
UCLIBC_HAS_FLOATS=y
UCLIBC_HAS_FPU=n
DO_C99_MATH=y
UCLIBC_HAS_THREADS_NATIVE=y
UCLIBC_HAS_WCHAR=y
UCLIBC_HAS_IPV6=y
UCLIBC_HAS_HEXADECIMAL_FLOATS=y
UCLIBC_SUSV3_LEGACY=y
UCLIBC_SUSV4_LEGACY=y
HAVE_SHARED=$2
KERNEL_HEADERS="$SYSROOT/usr/include"
CROSS_COMPILER_PREFIX="$1-"
RUNTIME_PREFIX="/"
DEVEL_PREFIX="/usr/"
CONFIG
    make olddefconfig
    make -j"$JOBS"
    make DESTDIR="$SYSROOT" install # its rules race under -j
}

# The compiler needs the C library's headers and start files before it can build the C library.
bootstrap_uclibc() { build_uclibc "$DEBIAN_TARGET" n; }

# Without shared libraries turned on, static links miss _dl_pagesize.
build_final_uclibc() { build_uclibc "$TARGET" y; }

configure_gcc() {
    unpack /usr/src/gcc-12/gcc-12*.tar.xz gcc-source
    rm -rf "$WORK/gcc"
    mkdir "$WORK/gcc"
    cd "$WORK/gcc"
    ../gcc-source/configure --target="$TARGET" --prefix="$PREFIX" --with-sysroot="$SYSROOT" \
        --with-arch=mips32 --with-float=soft --with-mips-plt --enable-languages=c,c++ --enable-threads=posix \
        --disable-shared --disable-multilib --disable-nls --disable-lto --disable-plugin --disable-gcov \
        --disable-lib{atomic,gomp,itm,quadmath,sanitizer,ssp,vtv,cc1} --disable-libstdcxx-pch --without-isl \
        CFLAGS=-O1 CXXFLAGS=-O1 CFLAGS_FOR_TARGET=-O2 CXXFLAGS_FOR_TARGET=-O2 MAKEINFO=missing
}

build_gcc() {
    cd "$WORK/gcc"
    # Debian's source comes without the manuals, so the rule that checks one of them must never run.
    make -j"$JOBS" configure-gcc
    printf 's-tm-texi:\n\ttouch $@\n' >>gcc/Makefile
    make -j"$JOBS" all-gcc all-target-libgcc
    make install-gcc install-target-libgcc
}

build_libstdcxx() {
    cd "$WORK/gcc"
    make -j"$JOBS" all-target-libstdc++-v3
    make install-target-libstdc++-v3
}

# Source packages come from the machine's own Debian mirrors, through a private list that leaves its set-up alone.
fetch_sdl() {
    rm -rf "$WORK/apt" "$WORK/sdl"
    mkdir -p "$WORK/apt/lists/partial"
    cd "$WORK/apt"
    # shellcheck disable=SC2016 # the fields are apt's
    apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) main' 'Origin: Debian' | sort -u >sources.list
    local options=(-o Dir::Etc::SourceList="$PWD/sources.list" -o Dir::Etc::SourceParts=-
        -o Dir::State::Lists="$PWD/lists" -o Dir::Cache="$PWD")
    apt-get "${options[@]}" update
    apt-get "${options[@]}" source --download-only libsdl1.2
    dpkg-source --extract ./*.dsc "$WORK/sdl"
}

# The frame buffer console and OSS are for a device; the dummy and disk drivers are for the emulator.
build_sdl() {
    cd "$WORK/sdl"
    ./configure --host="$TARGET" --prefix="$SYSROOT/usr" --disable-shared CFLAGS=-O2 \
        --enable-video-{fbcon,dummy} --enable-{oss,diskaudio,dummyaudio} \
        --disable-video-{x11,directfb,ggi,svga,aalib,caca,opengl,ps2gs,ps3} --disable-input-tslib \
        --disable-{alsa,esd,pulseaudio,arts,nas,sndio,loadso,sdl-dlopen,nasm}
    make -j"$JOBS"
    make install-hdrs install-lib
}

# Runs a step unless it is stamped. Its output goes to a log, whose end is shown if it fails.
step() {
    [[ -e $STAMPS/$1 ]] && return
    echo "MIPS toolchain: ${1//_/ }"
    local log=$WORK/$1.log
    "$1" >"$log" 2>&1 &
    if ! wait $!; then
        tail -n 30 "$log" >&2
        echo "That step failed. Its whole output is in $log" >&2
        exit 1
    fi
    touch "$STAMPS/$1"
}

# shellcheck source=tools/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"
require_packages "binutils-$DEBIAN_TARGET" qemu-user libgmp-dev libmpfr-dev libmpc-dev

mkdir -p "$STAMPS"
exec 9>"$STAMPS/lock" # one run at a time
flock 9
[[ -e $STAMPS/complete ]] && exit 0

require_packages g++ make patch flex bison xz-utils dpkg-dev gcc-12-source uclibc-source \
    "gcc-$DEBIAN_TARGET" linux-libc-dev-mipsel-cross
mkdir -p "$WORK"
step borrow_binutils
step bootstrap_uclibc
step configure_gcc
step build_gcc
step build_final_uclibc
step build_libstdcxx
step fetch_sdl
step build_sdl
rm -rf "$WORK"
touch "$STAMPS/complete"
echo "MIPS toolchain: ready in $PREFIX"
