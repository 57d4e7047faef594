#!/usr/bin/env bash
# Builds the fuzzer and runs its targets, or those named, side by side.
#
#   tests/fuzz/run.sh SECONDS [TARGET...]   for so long each, going on from the inputs that earlier runs have kept
#   tests/fuzz/run.sh brief [TARGET...]     a fixed number of inputs from the seeds: the same ones every time
#   tests/fuzz/run.sh FILE TARGET           one input, with all that the engine prints
#
# An input that crashes or hangs the engine is kept in build/fuzz/findings, and the status is 1.
set -euo pipefail
[ $# -gt 0 ] || { sed -n '2,8s/^# \?//p' "$0"; exit 2; }
mode=$1
[ ! -f "$mode" ] || mode=$(realpath "$mode")
shift
cd "$(dirname "$0")/../.."
source tools/packages.sh

BRIEF_RUNS=1500
HANG_SECONDS=25
out=$PWD/build/fuzz

# The names in the tables of the given folders: commands and variables, or fields and functions.
names_in() {
    grep -rohE '[{(](\.name = )?"[-+_a-zA-Z0-9]+",' "$@" | sed -E 's/.*"(.*)",/\1/' | LC_ALL=C sort -u
}

# A dictionary of all that a text can name, and a script for each name that the console may know.
write_words() {
    names_in src tools/sample/game tools/assets/program | sed 's/.*/"\\x0A& "\n"\\x0A& 1\\x0A"/' >"$out/words.dict"
    for name in $(names_in src --exclude=opcodes.cpp --exclude=parse.cpp); do
        echo "$name 1 2 3; wait; wait; $name 0; wait; $name" |
            tee "$out/data/seeds/dedicated/try$name" >"$out/data/seeds/console/try$name"
    done
}

# run_target NAME: in a folder of its own, which is in memory if possible since the engine syncs the files it writes.
run_target() (
    target=$1
    work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    export KELVO_FUZZ_TARGET=$target KELVO_FUZZ_GAME=$out/data/game.pak UBSAN_OPTIONS=print_stacktrace=1
    fuzzer=("$out/tests/fuzz/kelvo_fuzz" -timeout="$HANG_SECONDS")
    if [ -f "$mode" ]; then
        "${fuzzer[@]}" "$mode"
        exit
    fi

    corpus=$out/corpus/$target
    limits=(-max_total_time="$mode")
    if [ "$mode" = brief ]; then
        corpus=$work/corpus.d
        limits=(-runs="$BRIEF_RUNS" -seed=1 -reload=0)
    fi
    [[ ! $target =~ ^(console|dedicated|entities|save|from_client|from_server)$ ]] || limits+=(-dict="$out/words.dict")
    mkdir -p "$corpus" engine
    cd engine
    log=$out/logs/$target.log
    if "${fuzzer[@]}" "${limits[@]}" -close_fd_mask=3 -len_control=0 "$corpus" "$out/data/seeds/$target" 2>"$log"; then
        printf '%-12s %s\n' "$target" "$(grep -aP '^#\d+\tDONE' "$log")"
        exit
    fi
    tail -n 60 "$log"
    find . -maxdepth 1 -regextype egrep -regex '\./(crash|timeout|oom)-.*' -printf '%f\n' |
        xargs -I {} cp -v {} "$out/findings/$target-{}"
    exit 1
)

require_packages "${BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev lld-14 llvm-14
configure fuzz
cmake --build --preset fuzz
rm -rf "$out/data"
"$out/tests/fuzz/make_seeds" "$out/data"
mkdir -p "$out/logs" "$out/findings"
write_words

[ $# -gt 0 ] || set -- $(ls "$out/data/seeds")
export mode out BRIEF_RUNS HANG_SECONDS
export -f run_target
printf '%s\n' "$@" | xargs -P "${JOBS:-$(nproc)}" -I {} bash -ec 'run_target {}' || exit 1
