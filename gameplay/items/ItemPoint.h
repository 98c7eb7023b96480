#pragma once

class Item;

/// An item on a point path and the index of the waypoint it is heading for.
struct ItemPoint {
    int PointIndex = 0;
    ::Item* Item = nullptr; ///< borrowed from the pool
};
