/*
 * Checks that a rectangle keeps the given point unscaled and multiplies only the size: 64 by 32 at
 * 0.5 gives 32 by 16.
 */
#include "framework/extensions/TextureExtension.h"

#include <gtest/gtest.h>

namespace {

using Kiln::Extensions::TextureExtension;
using Kiln::Utils::KilnRect;

struct FakeTexture {
    int width() const { return 64; }
    int height() const { return 32; }
};

TEST(TextureExtensionTest, GetRectPlacesTheScaledTextureSizeAtThePoint)
{
    EXPECT_EQ(TextureExtension::GetRect(FakeTexture{}, 3.0f, -2.0f, 0.5f), KilnRect(3.0f, -2.0f, 32.0f, 16.0f));
    EXPECT_EQ(TextureExtension::GetRect(FakeTexture{}, 0.0f, 0.0f, 0.0f), KilnRect(0.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace
