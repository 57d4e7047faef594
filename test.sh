#!/usr/bin/env bash
# Installs what is missing, builds Kelvo and runs its tests. Arguments go to ctest: ./test.sh -R core
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

require_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure release -DKELVO_TESTS=ON
cmake --build --preset release
ctest --preset release -j "$(getconf _NPROCESSORS_ONLN)" "$@"
