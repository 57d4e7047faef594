#!/usr/bin/env bash
# Prints every figure of docs/performance.md: each benchmark's time and instructions for one unit of its work, or what
# else it measures. An argument picks benchmarks by pattern.
# The profiles stay in build/release/profiles, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

require_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" time
configure release -DKELVO_TESTS=ON
cmake --build --preset release --target kelvo_bench >/dev/null

bench=build/release/bench/kelvo_bench
profiles=build/release/profiles
mkdir -p $profiles

# field NAME: from the benchmark's report, or nothing.
field() {
    sed -n "s/^ *\"$1\": \"\?\([^\",]*\).*/\1/p" <<<"$report"
}

row() {
    printf '%-24s %14s %14s  %s\n' "$@"
}

row benchmark nanoseconds instructions ''
for name in $($bench --benchmark_list_tests --benchmark_filter="${1:-.}"); do
    title=${name%/iterations:*}
    report=$($bench --benchmark_filter="^$name\$" --benchmark_format=json 2>/dev/null)
    if [ -n "$(field error_message)" ]; then
        echo "$title failed: $(field error_message)" >&2
        exit 1
    fi
    if [ -z "$(field units)" ]; then # its figure is not a cost
        row "$title" - - "$(field label)"
        continue
    fi

    profile=$profiles/${title//\//-}
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$profile" \
        $bench --benchmark_filter="^$name\$" >/dev/null 2>&1
    mv "$profile.1" "$profile"
    read -r time count < <(awk -v time="$(field real_time)" -v runs="$(field iterations)" -v units="$(field units)" \
        '/^totals:/ { printf "%.1f %.1f\n", time * runs / units, $2 / units }' "$profile")
    row "$title" "$time" "$count" "$(field label)"
done
