/*
 * Keeps the screen's size, density, covered bottom strip and interface scale in file-wide
 * variables. The setters bring values into range before storing them, and the getters read the
 * stored values.
 */
#include "platform/core/Screen.h"

namespace Engine {
namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 160.0f;

int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
float gDpi = kDefaultDpi;
float gSafeAreaBottom = 0.0f;
float gUiScale = 1.0f;

} // namespace

int Screen::width() noexcept { return gWidth; }
int Screen::height() noexcept { return gHeight; }
float Screen::dpi() noexcept { return gDpi; }

float Screen::aspect() noexcept
{
    if (gWidth <= 0 || gHeight <= 0)
        return 1.0f;
    // Converting before dividing matters: the default 1080 by 1920 gives 0.5625, where integer
    // division would give 0.
    return static_cast<float>(gWidth) / static_cast<float>(gHeight);
}

void Screen::SetResolution(int aWidth, int aHeight) noexcept
{
    gWidth = aWidth < 1 ? 1 : aWidth;
    gHeight = aHeight < 1 ? 1 : aHeight;
}

void Screen::SetDpi(float aDpi) noexcept { gDpi = aDpi < 0.0f ? 0.0f : aDpi; }

float Screen::safeAreaBottom() noexcept { return gSafeAreaBottom; }

void Screen::SetSafeAreaBottom(float aUiUnits) noexcept { gSafeAreaBottom = aUiUnits < 0.0f ? 0.0f : aUiUnits; }

float Screen::uiScale() noexcept { return gUiScale; }

// The test is written as "above 0" so that NaN also falls back to 1.
void Screen::SetUiScale(float aScale) noexcept { gUiScale = aScale > 0.0f ? aScale : 1.0f; }

// A new setting needs its own line here, or it would survive a reset.
void Screen::Reset() noexcept
{
    gUiScale = 1.0f;
    gSafeAreaBottom = 0.0f;
    gWidth = kDefaultWidth;
    gHeight = kDefaultHeight;
    gDpi = kDefaultDpi;
}

} // namespace Engine
