#!/usr/bin/env bash
# Shows from the target program's disassembly that its inner loops do no floating-point arithmetic and no 64-bit
# division, both of which are library routines there. Every call is followed, however deep it lies.
#
#   check_loops.sh PROGRAM [FUNCTION...]      checks these functions in place of the list below
set -euo pipefail

LOOPS=(
    D_DrawSpans8 D_DrawZSpans
    R_LitBlock8Mip0 R_LitBlock8Mip1 R_LitBlock8Mip2 R_LitBlock8Mip3
    D_PolysetDrawTriSpans # with the walk down both edges
    D_PolysetDrawSubdivided D_PolysetDrawFinalVerts
    S_PaintChannels
)

program=${1:?usage: check_loops.sh PROGRAM [FUNCTION...]}
shift
[ $# -gt 0 ] || set -- "${LOOPS[@]}"

"${OBJDUMP:-mipsel-linux-gnu-objdump}" --disassemble --demangle --no-show-raw-insn "$program" | awk -v loops="$*" '
    # "00437ac0 <(anonymous namespace)::Name(int) [clone .isra.0]>:" starts a function. Functions go by address.
    /^[0-9a-f]+ <.*>:$/ {
        current = $1
        sub(/^0+/, "", current)
        name = substr($0, index($0, "<") + 1)
        gsub(/\(anonymous namespace\)::|^\.pic\./, "", name)
        sub(/[(>].*/, "", name)
        names[current] = name
        next
    }
    $1 !~ /^[0-9a-f]+:$/ { next }
    {
        owner[substr($1, 1, length($1) - 1)] = current
        size[current]++
    }
    $2 ~ /^(j|jal|b[a-z]*)$/ && $4 ~ /^</ {
        target = $3
        sub(/.*,/, "", target)
        targets[current] = targets[current] " " target
    }
    $2 == "jalr" || ($2 == "jr" && $3 != "ra") { faults[current] = "jumps through a register, which cannot be followed" }
    $3 ~ /\$f[0-9]/ { faults[current] = "uses a floating-point register" }

    function fail(message) {
        print "FAILED: " message
        failed = 1
    }

    # Returns the number of instructions in the function and in all that it calls.
    function visit(f, path,    count, i, list, total) {
        if (f in seen)
            return 0
        seen[f] = 1
        if (names[f] ~ /^__[a-z]+[sd]f[a-z0-9]*$|^__u?(div|mod|divmod)di[34]$/) {
            fail(path)
            return 0
        }
        if (f in faults)
            fail(path " " faults[f])
        total = size[f]
        count = split(targets[f], list, " ")
        for (i = 1; i <= count; i++)
            total += visit(owner[list[i]], path " -> " names[owner[list[i]]])
        return total
    }

    END {
        count = split(loops, wanted, " ")
        for (w = 1; w <= count; w++) {
            split("", seen)
            total = failed = 0
            for (f in names)
                if (names[f] == wanted[w])
                    total += visit(f, wanted[w])
            if (total == 0)
                fail(wanted[w] " is not in the program. Was it renamed, or inlined?")
            if (!failed)
                printf "%-28s %5d instructions, no floating point, no 64-bit division\n", wanted[w], total
            status = status || failed
        }
        exit status
    }'
