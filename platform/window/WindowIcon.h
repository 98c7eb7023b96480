#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The game's icon for the window's title bar and the task bar, painted in code after the
/// desktop entry's scalable icon (packaging/org.harvestline.HarvestLine.svg): a rounded
/// tile of sky over a field, three wheat ears and a coin. No file is read at start-up.
struct WindowIcon {
    static constexpr int kSide = 64;

    int side = 0;
    std::vector<uint8_t> pixels; ///< side x side RGBA, rows top to bottom, not premultiplied

    /// Paints the icon at aSide x aSide pixels (4 x 4 samples a pixel).
    [[nodiscard]] static WindowIcon Paint(int aSide);
};

} // namespace Engine
