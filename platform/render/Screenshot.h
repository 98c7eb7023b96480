#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

/// A picture read back from the GPU: width x height pixels, rows from the bottom, so
/// `Pixel(x, y)` uses the screen's pixel coordinates (origin bottom-left).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    /// The pixel at (x, y); coordinates outside the image are clamped to its edge.
    [[nodiscard]] Rgba8 Pixel(int aX, int aY) const noexcept;
};

/// Reads the frame the GL backend drew, before the window presents it. Needs a current
/// GL context (the offscreen video driver gives one without a display).
class Screenshot {
public:
    Screenshot() = delete;

    /// The current frame, of the `Screen` size; false (and an error line) without GL.
    static bool Capture(Image& aImage);
    /// The current frame as a PNG file; false and an error line naming the file on failure.
    static bool WritePng(const std::filesystem::path& aPath);
    static bool WritePng(const std::filesystem::path& aPath, const Image& aImage);
};

} // namespace Engine
