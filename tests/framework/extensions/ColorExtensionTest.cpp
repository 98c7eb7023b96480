/*
 * Exercises conversion of colours between text, 8-bit and float form, and the scaling of
 * brightness and saturation. Parsing runs through a table of texts and expected channels, with
 * malformed hex checked separately for exceptions. The remaining tests compare results directly,
 * with a small tolerance where HSV arithmetic may round.
 */
#include "framework/extensions/ColorExtension.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace Kiln::Extensions {
// GoogleTest finds this by argument-dependent lookup, so it must sit in the namespace of Color32.
// The int casts make channels print as numbers even if their type is a character type.
void PrintTo(const Color32& aColor, std::ostream* aStream)
{
    *aStream << "(" << int(aColor.r) << ", " << int(aColor.g) << ", " << int(aColor.b) << ", " << int(aColor.a) << ")";
}
} // namespace Kiln::Extensions

namespace {

using Engine::Color;
using Kiln::Extensions::Color32;
using Kiln::Extensions::ColorExtension;

struct ToColorCase {
    const char* text;
    Color32 expected;
};

TEST(ColorExtensionTest, ToColorReadsHexOrFourSpacedNumbers)
{
    // Six hex digits imply alpha 255, and "0x" is dropped wherever it stands. Three numbers
    // instead of four give all zeros, alpha included. An unreadable number counts as 1, as "x"
    // does here. Values are clamped and rounded: 0.5 * 255 = 127.5 becomes 128, and 2 becomes 255.
    const ToColorCase cases[] = {
        {"#FF000080", {255, 0, 0, 128}},
        {"#00ff00", {0, 255, 0, 255}},
        {"#0x1020300x", {16, 32, 48, 255}},
        {"1 0 0", {0, 0, 0, 0}},
        {"1 x 0 1", {255, 255, 0, 255}},
        {"0.5 0 2 0", {128, 0, 255, 0}},
    };
    for (const ToColorCase& c : cases)
        EXPECT_EQ(ColorExtension::ToColor(c.text), c.expected) << c.text;
    EXPECT_THROW((void)ColorExtension::ToColor("#12"), std::invalid_argument);
    EXPECT_THROW((void)ColorExtension::ToColor("#GG0000"), std::invalid_argument);
}

TEST(ColorExtensionTest, ToHexWritesUpperCasePairsWithOptionalAlpha)
{
    EXPECT_EQ(ColorExtension::ToHex(Color32{255, 10, 0, 128}, false), "FF0A00");
    EXPECT_EQ(ColorExtension::ToHex(Color32{255, 10, 0, 128}, true), "FF0A0080");
    EXPECT_EQ(ColorExtension::ToHex(Color(1.2f, 0.5f, -1, 1), true), "FF8000FF") << "clamped and rounded";
}

TEST(ColorExtensionTest, SetAndSetAlpha)
{
    Color color;
    ColorExtension::Set(color, 255, 0, 51, 102);
    EXPECT_EQ(color, Color(1, 0, 0.2f, 0.4f));
    EXPECT_EQ(ColorExtension::SetAlpha(color, 0.9f), Color(1, 0, 0.2f, 0.9f));
}

TEST(ColorExtensionTest, BrightnessAndSaturationScaleInHsvSpace)
{
    // The HSV value is the largest channel, 1, and halves to 0.5; with hue and saturation kept,
    // green follows from 0.5 to 0.25.
    const Color darker = ColorExtension::ChangeBrightness(Color(1, 0.5f, 0, 0.3f), 0.5f);
    EXPECT_NEAR(darker.r, 0.5f, 1e-5f);
    EXPECT_NEAR(darker.g, 0.25f, 1e-5f);
    EXPECT_NEAR(darker.b, 0.0f, 1e-5f);
    EXPECT_EQ(darker.a, 1.0f) << "alpha is 1 unless given";
    EXPECT_EQ(ColorExtension::ChangeBrightness(Color(0.5f, 0.5f, 0.5f), 4.0f, 0.25f), Color(1, 1, 1, 0.25f));

    // Zero saturation keeps the value of 1, so pure red turns white, not mid grey.
    const Color grey = ColorExtension::ChangeSaturation(Color(1, 0, 0), 0.0f);
    EXPECT_EQ(grey, Color(1, 1, 1, 1));
    const Color paler = ColorExtension::ChangeSaturation(Color(0, 0, 1), 0.5f);
    EXPECT_NEAR(paler.r, 0.5f, 1e-5f);
    EXPECT_NEAR(paler.g, 0.5f, 1e-5f);
    EXPECT_NEAR(paler.b, 1.0f, 1e-5f);
}

} // namespace
