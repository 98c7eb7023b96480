#pragma once

// Comparing a drawn frame with a committed PNG ("golden" picture) within a tolerance, and
// the files a failed comparison leaves behind to look at.

#include "platform/render/Screenshot.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace RenderTest {

/// How far a frame may stray from its golden picture. A pixel is off when one of its
/// colour channels (alpha is ignored) differs by more than `channelTolerance` from the
/// golden pixel at its place and from every golden pixel next to it, or the other way
/// round; the one-pixel slack lets another rasteriser place an edge a pixel over. The
/// frame matches while at most `offShare` of its pixels are off.
struct GoldenTolerance {
    int channelTolerance = 8;  ///< 0-255
    double offShare = 0.005;   ///< 0-1
};

/// Where two pictures of one size differ.
struct ImageDifference {
    int offPixels = 0;
    int largestChannelDifference = 0; ///< at the same place, 0-255
    int firstOffX = -1;               ///< the first off pixel from the top-left, -1 when none
    int firstOffY = -1;
    std::vector<bool> isOff;          ///< per pixel, rows from the bottom like Engine::Image
};

inline int ChannelDifference(Engine::Rgba8 aLeft, Engine::Rgba8 aRight) noexcept
{
    return std::max({std::abs(aLeft.r - aRight.r), std::abs(aLeft.g - aRight.g), std::abs(aLeft.b - aRight.b)});
}

/// True when aPixel is within aTolerance of some pixel of aImage at (aX, aY) or next to it.
inline bool HasNearMatch(Engine::Rgba8 aPixel, const Engine::Image& aImage, int aX, int aY, int aTolerance) noexcept
{
    for (int y = std::max(aY - 1, 0); y <= std::min(aY + 1, aImage.height - 1); ++y)
        for (int x = std::max(aX - 1, 0); x <= std::min(aX + 1, aImage.width - 1); ++x)
            if (ChannelDifference(aPixel, aImage.Pixel(x, y)) <= aTolerance)
                return true;
    return false;
}

/// Compares two pictures of the same size (the caller checks the sizes).
inline ImageDifference CompareImages(const Engine::Image& aActual, const Engine::Image& aGolden, int aChannelTolerance)
{
    ImageDifference difference;
    difference.isOff.assign(aActual.pixels.size(), false);
    for (int y = aActual.height - 1; y >= 0; --y)
        for (int x = 0; x < aActual.width; ++x) {
            const Engine::Rgba8 actual = aActual.Pixel(x, y);
            const Engine::Rgba8 golden = aGolden.Pixel(x, y);
            difference.largestChannelDifference = std::max(difference.largestChannelDifference, ChannelDifference(actual, golden));
            if (HasNearMatch(actual, aGolden, x, y, aChannelTolerance) && HasNearMatch(golden, aActual, x, y, aChannelTolerance))
                continue;
            difference.isOff[static_cast<size_t>(y) * static_cast<size_t>(aActual.width) + static_cast<size_t>(x)] = true;
            if (difference.offPixels++ == 0) {
                difference.firstOffX = x;
                difference.firstOffY = aActual.height - 1 - y;
            }
        }
    return difference;
}

/// Where the frame is off: off pixels in full red, the rest as a faded grey of the frame.
inline Engine::Image DifferenceImage(const Engine::Image& aActual, const ImageDifference& aDifference)
{
    Engine::Image image = aActual;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        Engine::Rgba8& pixel = image.pixels[i];
        const auto grey = static_cast<uint8_t>(128 + (pixel.r + pixel.g + pixel.b) / 12);
        pixel = aDifference.isOff[i] ? Engine::Rgba8{255, 0, 0, 255} : Engine::Rgba8{grey, grey, grey, 255};
    }
    return image;
}

/// The frame with every pixel opaque, as golden pictures are kept.
inline Engine::Image Opaque(Engine::Image aImage)
{
    for (Engine::Rgba8& pixel : aImage.pixels)
        pixel.a = 255;
    return aImage;
}

/// Reads a PNG into an Image (rows from the bottom); false and aError when it cannot.
inline bool LoadPng(const std::filesystem::path& aPath, Engine::Image& aImage, std::string& aError)
{
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(aPath.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        aError = std::string(stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable");
        return false;
    }
    aImage.width = width;
    aImage.height = height;
    aImage.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const unsigned char* source = pixels + (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            aImage.pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) + static_cast<size_t>(x)] = {
                source[0], source[1], source[2], source[3]};
        }
    stbi_image_free(pixels);
    return true;
}

/// The folder failed comparisons write to: tests/golden-output in the build folder (the one
/// CTest names, else the one holding the test executable).
inline std::filesystem::path GoldenOutputFolder()
{
    if (const char* build = std::getenv("HARVESTLINE_TEST_BINARY_DIR"); build != nullptr && *build != '\0')
        return std::filesystem::path(build) / "tests" / "golden-output";
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : executable.parent_path()) / "golden-output";
}

/// True when golden pictures are to be rewritten from the frames drawn now.
inline bool IsUpdatingGolden()
{
    const char* update = std::getenv("HARVESTLINE_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

/// Checks aActual against the golden PNG at aGolden. On a mismatch the frame and a
/// difference picture go to aOutputFolder as <name>.actual.png and <name>.diff.png, both
/// named in the message.
inline testing::AssertionResult CompareWithGolden(const Engine::Image& aActual, const std::filesystem::path& aGolden,
                                                  const GoldenTolerance& aTolerance, const std::filesystem::path& aOutputFolder)
{
    const Engine::Image actual = Opaque(aActual);
    const std::string name = aGolden.stem().string();
    const std::filesystem::path actualPath = aOutputFolder / (name + ".actual.png");
    const std::filesystem::path diffPath = aOutputFolder / (name + ".diff.png");
    Engine::Image golden;
    std::string error;
    if (!LoadPng(aGolden, golden, error)) {
        Engine::Screenshot::WritePng(actualPath, actual);
        return testing::AssertionFailure() << "cannot read the golden picture " << aGolden.string() << " (" << error
                                           << "); the frame drawn now is " << actualPath.string()
                                           << "; run with HARVESTLINE_UPDATE_GOLDEN=1 to write it";
    }
    if (golden.width != actual.width || golden.height != actual.height) {
        Engine::Screenshot::WritePng(actualPath, actual);
        return testing::AssertionFailure() << "the frame is " << actual.width << " x " << actual.height << " but the golden picture "
                                           << aGolden.string() << " is " << golden.width << " x " << golden.height
                                           << "; the frame drawn now is " << actualPath.string();
    }
    const ImageDifference difference = CompareImages(actual, golden, aTolerance.channelTolerance);
    const double share = static_cast<double>(difference.offPixels) / static_cast<double>(actual.pixels.size());
    if (share <= aTolerance.offShare)
        return testing::AssertionSuccess();
    Engine::Screenshot::WritePng(actualPath, actual);
    Engine::Screenshot::WritePng(diffPath, DifferenceImage(actual, difference));
    std::ostringstream message;
    message.precision(3);
    message << "the frame differs from the golden picture " << aGolden.string() << ": " << difference.offPixels << " of "
            << actual.pixels.size() << " pixels (" << share * 100.0 << " %, allowed " << aTolerance.offShare * 100.0
            << " %) are more than " << aTolerance.channelTolerance << "/255 off, the first at (" << difference.firstOffX << ", "
            << difference.firstOffY << ") from the top-left; largest difference " << difference.largestChannelDifference
            << "/255\n  actual: " << actualPath.string() << "\n  diff:   " << diffPath.string()
            << "\n  (run with HARVESTLINE_UPDATE_GOLDEN=1 to accept the frame as the new golden picture)";
    return testing::AssertionFailure() << message.str();
}

/// CompareWithGolden into GoldenOutputFolder(); with HARVESTLINE_UPDATE_GOLDEN=1 it writes
/// aActual to aGolden instead and passes.
inline testing::AssertionResult MatchesGolden(const Engine::Image& aActual, const std::filesystem::path& aGolden,
                                              const GoldenTolerance& aTolerance = {})
{
    if (!IsUpdatingGolden())
        return CompareWithGolden(aActual, aGolden, aTolerance, GoldenOutputFolder());
    if (!Engine::Screenshot::WritePng(aGolden, Opaque(aActual)))
        return testing::AssertionFailure() << "cannot write the golden picture " << aGolden.string();
    std::printf("[ golden ] rewrote %s\n", aGolden.string().c_str());
    return testing::AssertionSuccess();
}

} // namespace RenderTest
