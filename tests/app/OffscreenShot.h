#pragma once

// A frame of the running game drawn offscreen into a PNG and read back, for tests that
// check what a player sees; kept for the documentation when HARVESTLINE_SCREENSHOT_DIR is
// set (docs/screenshots.sh does so).

#include "platform/core/World.h"
#include "platform/window/WindowedLoop.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace TestSupport {

struct OffscreenShot {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; ///< rows from the top

    /// The pixel at aX, aY counted from the bottom left (as screen points are); nullptr outside.
    [[nodiscard]] const unsigned char* At(int aX, int aY) const
    {
        const int row = height - 1 - aY;
        if (aX < 0 || aX >= width || row < 0 || row >= height)
            return nullptr;
        return rgba.data() + (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(aX)) * 4;
    }

    /// Draws one frame of aWorld into aFile; nothing when no offscreen OpenGL is at hand.
    [[nodiscard]] static std::optional<OffscreenShot> Draw(Engine::World& aWorld, const std::filesystem::path& aFile)
    {
        if (Engine::RunOffscreenFrames(aWorld, 1, aFile) != 0)
            return std::nullopt;
        OffscreenShot shot;
        shot.file = aFile;
        int channels = 0;
        unsigned char* pixels = stbi_load(aFile.string().c_str(), &shot.width, &shot.height, &channels, 4);
        if (pixels == nullptr)
            return std::nullopt;
        shot.rgba.assign(pixels, pixels + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4);
        stbi_image_free(pixels);
        return shot;
    }

    /// Copies the picture to HARVESTLINE_SCREENSHOT_DIR as aName when that is set.
    void KeepForDocs(const char* aName) const
    {
        if (const char* keep = std::getenv("HARVESTLINE_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0')
            std::filesystem::copy_file(file, std::filesystem::path(keep) / aName, std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace TestSupport
