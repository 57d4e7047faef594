# Cross-compiles for little-endian MIPS32 Linux, by default with the toolchain that toolchain.sh makes.
#
# To use a device's own toolchain and SDL instead:
#   cmake --preset mips -DKELVO_MIPS_PREFIX=/opt/device/bin/mipsel-linux- -DKELVO_MIPS_SYSROOT=/opt/device/sysroot
# Add -DCMAKE_EXE_LINKER_FLAGS= to link with the device's shared libraries.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)

if("$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cached_toolchain "$ENV{HOME}/.cache/kelvo/mips-1")
else()
    set(cached_toolchain "$ENV{XDG_CACHE_HOME}/kelvo/mips-1")
endif()

set(KELVO_MIPS_PREFIX "${cached_toolchain}/bin/mipsel-linux-uclibc-" CACHE STRING "The compiler's path, up to g++")
set(KELVO_MIPS_SYSROOT "${cached_toolchain}/sysroot" CACHE PATH "The folder whose usr/ holds the target's SDL")
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVO_MIPS_PREFIX KELVO_MIPS_SYSROOT)

find_program(cross_compiler "${KELVO_MIPS_PREFIX}g++" NO_CACHE)
if(NOT cross_compiler)
    message(FATAL_ERROR "There is no ${KELVO_MIPS_PREFIX}g++. Run tools/mips/toolchain.sh, or set KELVO_MIPS_PREFIX.")
endif()
set(CMAKE_CXX_COMPILER "${cross_compiler}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH "${KELVO_MIPS_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
