#!/usr/bin/env bash
# Installs what is missing, builds Kelvo and plays the sample game, or the game at a -basedir. Arguments go to the engine.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

(
    cd "$root"
    source tools/packages.sh
    require_packages "${BUILD_PACKAGES[@]}"
    [ -f build/release/build.ninja ] || configure release -DKELVO_TESTS=OFF
    cmake --build --preset release --target kelvo sample
)

# The engine takes the first -basedir, so one among the arguments wins.
exec "$root/build/release/kelvo" "$@" -basedir "$root/build/release/sample"
