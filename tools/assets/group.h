// An entry in a model's list of skins or frames: a single member, or a group that the engine steps through by time.

#pragma once

#include "assets/bytes.h"

namespace assets {

template <typename member_t>
struct group_t {
    std::vector<member_t> members;
    std::vector<double> intervals; // when each member ends, in seconds from the cycle's start; empty for a single one

    group_t(member_t single) : members{std::move(single)} {}
    group_t(std::vector<member_t> cycle, std::vector<double> ends)
        : members(std::move(cycle)), intervals(std::move(ends))
    {
    }
};

// Writes the entry's type; for a group its count, `summary` and its intervals; then each member with `put_member`.
template <typename member_t, typename writer_t>
void PutGroup(bytes_t& out, const group_t<member_t>& group, writer_t put_member, const bytes_t& summary = {})
{
    const bool single = group.intervals.empty() && group.members.size() == 1;
    PutI32(out, single ? 0 : 1);
    if (!single) {
        PutI32(out, std::ssize(group.members));
        PutBytes(out, summary);
        for (const double interval : group.intervals)
            PutF32(out, interval);
    }
    for (const member_t& member : group.members)
        put_member(member);
}

} // namespace assets
