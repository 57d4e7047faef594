// The status bar, the ranking and the menus are laid out for one width, and centred in a wider frame.

#pragma once

#include <algorithm>

#include "render/vid.h"

constexpr int min_vid_width = 400;

// Where something begins when it is centred in a width or a height; 0 when it is larger than that.
inline int CenteredIn(int outer, int inner)
{
    return std::max((outer - inner) / 2, 0);
}

// Where the layout's left edge lies in the frame. A narrower frame loses the layout's right side.
inline int LayoutLeft()
{
    return CenteredIn(vid.width, min_vid_width);
}
