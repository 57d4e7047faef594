// Which chambers can be seen from which.

#pragma once

#include "assets/level/tree.h"

namespace assets {

// For each chamber, the file's row of the leaves in sight: a bit for every leaf that is not solid, in the order of
// Walk, with runs of zeros packed.
std::vector<bytes_t> VisibilityRows(tree_t& tree);

} // namespace assets
