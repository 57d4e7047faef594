// The status bar, the ranking and the menus are laid out for one width, and centred in a wider frame.

#pragma once

#include <algorithm>

#include "render/vid.h"

constexpr int min_vid_width = 400;

// Where the layout's left edge lies in the frame. A narrower frame loses the layout's right side.
inline int LayoutLeft()
{
    return std::max((vid.width - min_vid_width) / 2, 0);
}

// The x at which something is centred in a width, or 0 when it is wider than that.
inline int CentredIn(int outer_width, int inner_width)
{
    return std::max((outer_width - inner_width) / 2, 0);
}
