#!/usr/bin/env bash
# Prints each benchmark's time and instructions for one unit of its work. An argument picks benchmarks by pattern.
# The profiles stay in build/release/profiles, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

require_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure release -DKELVO_TESTS=ON
cmake --build --preset release --target kelvo kelvo_bench >/dev/null

bench=build/release/bench/kelvo_bench
profiles=build/release/profiles
mkdir -p $profiles

printf '%-32s %14s %14s\n' benchmark nanoseconds instructions
for name in $($bench --benchmark_list_tests --benchmark_filter="${1:-.}"); do
    label=${name%/iterations:*}
    profile=$profiles/${label//\//-}
    result=$($bench --benchmark_filter="^$name\$" --benchmark_format=csv 2>/dev/null | tail -n 1)
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$profile" \
        $bench --benchmark_filter="^$name\$" >/dev/null 2>&1
    mv "$profile.1" "$profile"
    awk -F, -v label="$label" -v count="$(awk '/^totals:/ { print $2 }' "$profile")" \
        '{ printf "%-32s %14.1f %14.1f\n", label, $3 * $2 / $NF, count / $NF }' <<<"$result"
done
