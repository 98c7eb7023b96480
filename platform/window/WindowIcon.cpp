/*
 * Paints the icon in code at the side length asked for. Paint lays a 4 x 4 grid of points over
 * each pixel, asks Sample for the colour at each point of a fixed 256-unit drawing, and averages
 * them into RGBA bytes. Sample works like a painter: later shapes cover earlier ones, so the order
 * of its statements is part of the picture. The shape tests depend only on the point given, so
 * pixels do not affect one another.
 */
#include "platform/window/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The drawing is made in the scalable icon's 256 x 256 units.
constexpr float kUnits = 256.0f;
// Per axis, so 16 points make a pixel and an edge over an empty background has opacity steps of
// 1/16.
constexpr int kSamples = 4;
constexpr float kPi = 3.14159265f;

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

// Splits 0xRRGGBB into fractions: 0xF2B632 gives 242, 182 and 50, or about 0.95, 0.71 and 0.20.
constexpr Colour Hex(uint32_t aRgb, float aAlpha = 1.0f)
{
    return {static_cast<float>((aRgb >> 16) & 0xFF) / 255.0f, static_cast<float>((aRgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(aRgb & 0xFF) / 255.0f, aAlpha};
}

Colour Mix(Colour aFrom, Colour aTo, float aT)
{
    // The clamp lets callers pass a position beyond either end of a gradient.
    const float t = std::clamp(aT, 0.0f, 1.0f);
    return {aFrom.r + (aTo.r - aFrom.r) * t, aFrom.g + (aTo.g - aFrom.g) * t, aFrom.b + (aTo.b - aFrom.b) * t,
            aFrom.a + (aTo.a - aFrom.a) * t};
}

/// aTop painted over aBottom.
Colour Over(Colour aBottom, Colour aTop)
{
    // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha; an
    // alpha of 0 returns early to avoid dividing by it.
    const float a = aTop.a + aBottom.a * (1.0f - aTop.a);
    if (a <= 0.0f)
        return {};
    const auto channel = [&](float aTopValue, float aBottomValue) {
        return (aTopValue * aTop.a + aBottomValue * aBottom.a * (1.0f - aTop.a)) / a;
    };
    return {channel(aTop.r, aBottom.r), channel(aTop.g, aBottom.g), channel(aTop.b, aBottom.b), a};
}

bool InRoundedTile(float aX, float aY)
{
    constexpr float kMin = 8.0f, kMax = 248.0f, kRadius = 48.0f;
    if (aX < kMin || aX > kMax || aY < kMin || aY > kMax)
        return false;
    // Finds the nearest point of the inner square 56..200. The edge point (8, 128) is 48 away and
    // inside; the corner (8, 8) is about 68 away and outside.
    const float cx = std::clamp(aX, kMin + kRadius, kMax - kRadius);
    const float cy = std::clamp(aY, kMin + kRadius, kMax - kRadius);
    return (aX - cx) * (aX - cx) + (aY - cy) * (aY - cy) <= kRadius * kRadius;
}

bool InCircle(float aX, float aY, float aCx, float aCy, float aRadius)
{
    return (aX - aCx) * (aX - aCx) + (aY - aCy) * (aY - aCy) <= aRadius * aRadius;
}

/// Distance from (aX, aY) to the segment from a to b.
float ToSegment(float aX, float aY, float aAx, float aAy, float aBx, float aBy)
{
    const float dx = aBx - aAx, dy = aBy - aAy;
    // The clamp keeps the nearest point on the segment, which rounds the ends. The two end points
    // must differ, or the divisor is 0.
    const float t = std::clamp(((aX - aAx) * dx + (aY - aAy) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = aAx + t * dx - aX, py = aAy + t * dy - aY;
    return std::sqrt(px * px + py * py);
}

struct Stalk {
    float bottomX, bottomY, topX, topY;
    Colour grain;
};

constexpr Stalk kStalks[] = {
    {130.7f, 227.5f, 70.1f, 77.3f, Hex(0xF2B632)},
    {118.0f, 230.0f, 118.0f, 68.0f, Hex(0xF7C948)},
    {105.3f, 227.5f, 165.9f, 77.3f, Hex(0xF2B632)},
};

Colour Sample(float aX, float aY)
{
    if (!InRoundedTile(aX, aY))
        return {};
    Colour colour = Mix(Hex(0x3F8FD8), Hex(0xA9DCF7), (aY - 8.0f) / 240.0f);
    if (InCircle(aX, aY, 196.0f, 60.0f, 22.0f))
        colour = Over(colour, Hex(0xFFF3B0, 0.9f));
    // The wave is 0 at x = 8 and 248 and 1 at x = 128, so the green starts at y = 168 at the sides
    // and at 154 in the middle. y grows downwards.
    const float wave = std::sin(kPi * (aX - 8.0f) / 240.0f);
    if (aY > 168.0f - 14.0f * wave)
        colour = Mix(Hex(0x8BC34A), Hex(0x558B2F), (aY - 150.0f) / 98.0f);
    if (aY > 198.0f - 10.0f * wave)
        colour = Over(colour, Hex(0x4E7D28, 0.55f));
    const Colour straw = Hex(0xC98A1B);
    for (const Stalk& stalk : kStalks) {
        if (ToSegment(aX, aY, stalk.bottomX, stalk.bottomY, stalk.topX, stalk.topY) <= 3.0f)
            colour = straw;
        // The ear: grains along the upper 40 % of the stalk.
        const float earX = stalk.bottomX + (stalk.topX - stalk.bottomX) * 0.6f;
        const float earY = stalk.bottomY + (stalk.topY - stalk.bottomY) * 0.6f;
        // For the middle stalk the ear runs from y = 132.8 up to 68, with a darker rim between 8.5
        // and 10 units from that line.
        const float distance = ToSegment(aX, aY, earX, earY, stalk.topX, stalk.topY);
        if (distance <= 10.0f)
            colour = distance > 8.5f ? Hex(0xB7791F) : stalk.grain;
    }
    // Drawn after the stalks, this band hides the spot near (118, 196) where they cross.
    if (aX >= 100.0f && aX <= 136.0f && aY >= 188.0f && aY <= 202.0f)
        colour = Hex(0xD84315);
    if (InCircle(aX, aY, 190.0f, 200.0f, 32.5f)) {
        const float distance = std::hypot(aX - 190.0f, aY - 200.0f);
        // The gradient runs diagonally: at the centre x + y is 390, which gives (390 - 330) / 120
        // = 0.5.
        colour = distance > 27.5f ? Hex(0xE08E0B) : Mix(Hex(0xFFE082), Hex(0xF9A825), (aX + aY - 330.0f) / 120.0f);
        if (std::abs(distance - 19.0f) <= 1.5f)
            colour = Over(colour, Hex(0xFFF8E1, 0.8f));
    }
    return colour;
}

} // namespace

WindowIcon WindowIcon::Paint(int aSide)
{
    WindowIcon icon;
    // At least one pixel, so the division below never meets 0.
    icon.side = std::max(aSide, 1);
    icon.pixels.resize(static_cast<size_t>(icon.side) * static_cast<size_t>(icon.side) * 4);
    const float unitsPerSample = kUnits / static_cast<float>(icon.side * kSamples);
    for (int py = 0; py < icon.side; ++py)
        for (int px = 0; px < icon.side; ++px) {
            // Premultiplied while averaging, so transparent samples add no colour.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The added 0.5 samples the centre of each cell. With a side of 64 the cells
                    // are 1 unit wide, so the first point is (0.5, 0.5).
                    const Colour c = Sample((static_cast<float>(px * kSamples + sx) + 0.5f) * unitsPerSample,
                                            (static_cast<float>(py * kSamples + sy) + 0.5f) * unitsPerSample);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* pixel = &icon.pixels[(static_cast<size_t>(py) * static_cast<size_t>(icon.side) + static_cast<size_t>(px)) * 4];
            const auto byte = [](float aValue) { return static_cast<uint8_t>(std::lround(std::clamp(aValue, 0.0f, 1.0f) * 255.0f)); };
            // Dividing by the summed alpha undoes the premultiplying. With 8 of 16 points opaque
            // red, red is 8 / 8 = 255 and alpha 8 / 16 = 128, so edges fade without darkening.
            pixel[0] = a > 0.0f ? byte(r / a) : 0;
            pixel[1] = a > 0.0f ? byte(g / a) : 0;
            pixel[2] = a > 0.0f ? byte(b / a) : 0;
            pixel[3] = byte(a / static_cast<float>(kSamples * kSamples));
        }
    return icon;
}

} // namespace Engine
