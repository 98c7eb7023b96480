/*
 * Reads the back buffer into an image and saves images as PNG files. Writing without an image
 * captures one first and stops if that fails. Images keep their rows bottom-up in memory, and only
 * the PNG writer turns them over.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Screen.h"
#include "platform/log/LogConsole.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <string>

namespace Engine {

Rgba8 Image::Pixel(int aX, int aY) const noexcept
{
    // Checked first, since with a width of 0 the clamp below would get an upper bound of -1.
    if (pixels.empty())
        return {};
    const int x = std::clamp(aX, 0, width - 1);
    const int y = std::clamp(aY, 0, height - 1);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool Screenshot::Capture(Image& aImage)
{
    if (epoxy_gl_version() == 0) {
        LogConsole::LogError("Screenshot: no GL context is current, so there is no frame to read");
        return false;
    }
    aImage.width = Screen::width();
    aImage.height = Screen::height();
    // The buffer must have its full size before glReadPixels writes 4 bytes per pixel into it.
    aImage.pixels.resize(static_cast<size_t>(aImage.width) * static_cast<size_t>(aImage.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must be packed without gaps: under an alignment of 8, a row of 3 pixels would take 16
    // bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, aImage.width, aImage.height, GL_RGBA, GL_UNSIGNED_BYTE, aImage.pixels.data());
    return true;
}

bool Screenshot::WritePng(const std::filesystem::path& aPath)
{
    Image image;
    return Capture(image) && WritePng(aPath, image);
}

bool Screenshot::WritePng(const std::filesystem::path& aPath, const Image& aImage)
{
    if (aImage.pixels.empty()) {
        LogConsole::LogError("Screenshot: nothing to write to " + aPath.string() + " (the image is empty)");
        return false;
    }
    // PNG rows run from the top.
    const size_t rowPixels = static_cast<size_t>(aImage.width);
    std::vector<Rgba8> flipped(aImage.pixels.size());
    // In an image of 3 rows, row 0 goes to row 2 and row 1 stays.
    for (int row = 0; row < aImage.height; ++row)
        std::copy_n(aImage.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * rowPixels), rowPixels,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(aImage.height - 1 - row) * rowPixels));
    // A failure to create the folder is not reported here; it shows when the file cannot be
    // written.
    std::error_code error;
    if (aPath.has_parent_path())
        std::filesystem::create_directories(aPath.parent_path(), error);
    if (stbi_write_png(aPath.string().c_str(), aImage.width, aImage.height, 4, flipped.data(), aImage.width * 4) == 0) {
        LogConsole::LogError("Screenshot: cannot write " + aPath.string());
        return false;
    }
    return true;
}

} // namespace Engine
