// Meshes and sprites may animate by themselves, through a group of skins or frames that follow each other in time.

#pragma once

#include <span>

#include "core/fixed.h"

// The member that shows at `time`. Each interval is the time at which a member ends; the last is the cycle's length.
inline int R_GroupMember(std::span<const float> intervals, float time)
{
    const float cycle = intervals.back();
    const float into_cycle = time - static_cast<float>(ToInt(time / cycle)) * cycle;
    const int last = std::ssize(intervals) - 1;
    for (int member = 0; member < last; member++) {
        if (intervals[member] > into_cycle)
            return member;
    }
    return last;
}
