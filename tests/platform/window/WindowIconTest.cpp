/*
 * Paints the window icon and samples single pixels, comparing colour channels rather than exact
 * shades so that small changes of tint still pass.
 */
#include "platform/window/WindowIcon.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Pixel {
    int r, g, b, a;
};

// Rows start at the top and a pixel takes four bytes: in an icon 64 wide, (44, 50) begins at byte
// (50 x 64 + 44) x 4 = 12976. The coordinates must lie inside the icon.
Pixel At(const WindowIcon& aIcon, int aX, int aY)
{
    const uint8_t* p = &aIcon.pixels[(static_cast<size_t>(aY) * static_cast<size_t>(aIcon.side) + static_cast<size_t>(aX)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(WindowIconTest, ARoundedTileOfSkyAndFieldWithAGoldCoin)
{
    const WindowIcon icon = WindowIcon::Paint(WindowIcon::kSide);
    ASSERT_EQ(icon.side, 64);
    ASSERT_EQ(icon.pixels.size(), 64u * 64u * 4u);
    EXPECT_EQ(At(icon, 0, 0).a, 0) << "rounded corners are transparent";
    EXPECT_EQ(At(icon, 63, 63).a, 0);
    const Pixel sky = At(icon, 32, 6);
    EXPECT_EQ(sky.a, 255);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    const Pixel field = At(icon, 8, 56);
    EXPECT_GT(field.g, field.r) << "green field at the bottom";
    EXPECT_GT(field.g, field.b);
    const Pixel coin = At(icon, 44, 50); // the coin, right of centre near the bottom
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 120);
}

} // namespace
