// A chamber is in sight if a straight line can pass through a chain of openings that leads to it. Each chain is
// followed while some of its next opening lies in the beam that shines from the first opening through the latest. The
// beam is never too narrow, so nothing visible is missed.

#include "assets/level/visibility.h"

#include <bitset>
#include <stdexcept>

namespace assets {
namespace {

constexpr int MAX_CHAMBERS = 8192;

using chamber_set_t = std::bitset<MAX_CHAMBERS>;

// An opening, taken in one direction.
struct window_t {
    int into;
    plane_t plane; // faces the way that it leads
    polygon_t polygon;
    chamber_set_t beyond; // all that may be seen through it: a rough guess at first, later the answer
};

using windows_t = std::vector<std::vector<window_t>>; // by the chamber that they lead out of

void GuessBeyond(const windows_t& windows, window_t& first, int chamber)
{
    first.beyond.set(chamber);
    for (const window_t& next : windows[chamber])
        if (!first.beyond[next.into] && (Reach(next.polygon, first.plane) & FRONT) &&
            (Reach(first.polygon, next.plane) & BACK))
            GuessBeyond(windows, first, next.into);
}

// The beam's sides are the planes, through an edge of one polygon and a corner of the other, that come between them.
void KeepInBeam(polygon_t& target, const polygon_t& source, const polygon_t& gap)
{
    for (const auto& [edges, corners] : {std::pair{&source, &gap}, {&gap, &source}}) {
        for (size_t i = 0; i < edges->size() && !target.empty(); i++) {
            const xyz_t from = (*edges)[i];
            for (const xyz_t& corner : *corners) {
                const xyz_t normal = Cross((*edges)[(i + 1) % edges->size()] - from, corner - from);
                if (Length(normal) < ON_PLANE)
                    continue;
                const plane_t plane{Unit(normal), Dot(Unit(normal), from)};
                const reach_t source_side = Reach(source, plane);
                if ((source_side == FRONT || source_side == BACK) && Reach(gap, plane) == ACROSS - source_side)
                    KeepBehind(target, source_side == FRONT ? plane : -plane);
            }
        }
    }
}

// Adds to `seen` what `source`, a part of the window `first`, can see through `gap`, a part of the window `latest`.
void Follow(const windows_t& windows, const window_t& first, const polygon_t& source, const window_t& latest,
            const polygon_t& gap, chamber_set_t possible, chamber_set_t& seen)
{
    seen.set(latest.into);
    possible.reset(latest.into); // a line never returns to a convex chamber
    for (const window_t& next : windows[latest.into]) {
        if (!possible[next.into] || (possible & next.beyond & ~seen).none())
            continue;
        polygon_t target = Split(Split(next.polygon, first.plane)[0], latest.plane)[0];
        const polygon_t behind = Split(source, next.plane)[1];
        if (&latest != &first)
            KeepInBeam(target, behind, gap);
        if (!target.empty() && !behind.empty())
            Follow(windows, first, behind, next, target, possible & next.beyond, seen);
    }
}

windows_t SolvedWindows(const tree_t& tree)
{
    windows_t windows(tree.chamber_count);
    for (const opening_t& opening : tree.openings) {
        windows[opening.chambers[1]].push_back({opening.chambers[0], opening.plane, opening.polygon});
        windows[opening.chambers[0]].push_back({opening.chambers[1], -opening.plane, opening.polygon});
    }

    // The narrowest views go first, since each answer shortens the later searches.
    std::multimap<size_t, window_t*> queue;
    for (std::vector<window_t>& exits : windows) {
        for (window_t& window : exits) {
            GuessBeyond(windows, window, window.into);
            queue.emplace(window.beyond.count(), &window);
        }
    }
    for (const auto& [count, window] : queue) {
        chamber_set_t seen;
        Follow(windows, *window, window->polygon, *window, window->polygon, window->beyond, seen);
        window->beyond = seen;
    }
    return windows;
}

// A zero byte is followed by the number of zero bytes that it stands for.
bytes_t PackZeros(const bytes_t& row)
{
    bytes_t packed;
    for (size_t i = 0; i < row.size(); i++) {
        if (row[i] != 0)
            packed.push_back(row[i]);
        else if (i > 0 && row[i - 1] == 0 && packed.back() < UINT8_MAX)
            packed.back()++;
        else
            packed.insert(packed.end(), {0, 1});
    }
    return packed;
}

} // namespace

std::vector<bytes_t> VisibilityRows(tree_t& tree)
{
    if (tree.chamber_count > MAX_CHAMBERS)
        throw std::runtime_error("level: too many chambers for visibility");
    std::vector<int> leaf_chambers;
    Walk(tree.root, [&](const tree_node_t& node) {
        if (node.IsLeaf() && !node.IsSolid())
            leaf_chambers.push_back(node.chamber);
    });

    std::vector<bytes_t> rows;
    for (const std::vector<window_t>& exits : SolvedWindows(tree)) {
        chamber_set_t seen;
        seen.set(rows.size());
        for (const window_t& window : exits)
            seen |= window.beyond;
        bytes_t row((leaf_chambers.size() + 7) / 8);
        for (size_t leaf = 0; leaf < leaf_chambers.size(); leaf++)
            if (seen[leaf_chambers[leaf]])
                row[leaf / 8] |= 1 << leaf % 8;
        rows.push_back(PackZeros(row));
    }
    return rows;
}

} // namespace assets
