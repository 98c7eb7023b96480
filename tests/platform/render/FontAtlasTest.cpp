/*
 * Checks glyph lookup, scaled metrics, atlas layout and load errors of the font atlas; the
 * fixture's tests share one atlas loaded from the default font, while the load failures are tested
 * without it.
 */
#include "platform/render/FontAtlas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

class FontAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        // release() hands ownership to the raw static pointer, so TearDownTestSuite must delete
        // it.
        font = FontAtlas::Load(FontAtlas::DefaultFontPath(), error).release();
        ASSERT_NE(font, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete font;
        font = nullptr;
    }

    static FontAtlas* font;
};

FontAtlas* FontAtlasTest::font = nullptr;

TEST_F(FontAtlasTest, TheBundledFontHoldsLatinCyrillicAndSymbols)
{
    // A missing character comes back as the '?' glyph, so comparing the returned code point with
    // the requested one exposes a fallback.
    for (char32_t codePoint : {U'A', U'z', U'0', U'é', U'Ж', U'€', U'…'})
        EXPECT_EQ(font->Glyph(codePoint).codePoint, codePoint) << static_cast<uint32_t>(codePoint);
    EXPECT_GT(font->glyphCount(), 250u);
}

TEST_F(FontAtlasTest, MissingCharactersDrawAndMeasureAsAQuestionMark)
{
    EXPECT_EQ(font->Glyph(U'\u4E2D').codePoint, U'?');
    EXPECT_FLOAT_EQ(font->Advance(U'\u4E2D', 20.0f), font->Advance(U'?', 20.0f));
}

TEST_F(FontAtlasTest, MetricsScaleWithTheFontSizeAndDifferPerLetter)
{
    // Advance is linear in size: doubling 20 to 40 doubles the width.
    EXPECT_FLOAT_EQ(font->Advance(U'W', 40.0f), 2.0f * font->Advance(U'W', 20.0f));
    EXPECT_LT(font->Advance(U'i', 20.0f), font->Advance(U'W', 20.0f));
    EXPECT_GE(font->LineHeight(20.0f), 20.0f);
    EXPECT_LT(font->Ascent(20.0f), font->LineHeight(20.0f));
}

TEST_F(FontAtlasTest, GlyphImagesLieInsideTheAtlasAndSpacesHaveNone)
{
    EXPECT_FALSE(font->Glyph(U' ').hasImage);
    const FontGlyph& glyph = font->Glyph(U'g');
    ASSERT_TRUE(glyph.hasImage);
    EXPECT_LT(glyph.bottom, 0.0f); // the descender goes below the baseline
    for (float coordinate : {glyph.u0, glyph.u1, glyph.v0, glyph.v1}) {
        EXPECT_GE(coordinate, 0.0f);
        EXPECT_LE(coordinate, 1.0f);
    }
    // The pixel buffer holds one element per texel, so a 4 x 2 atlas would have 8.
    EXPECT_EQ(font->pixels().size(), static_cast<size_t>(font->width()) * static_cast<size_t>(font->height()));
}

TEST(FontAtlasLoadTest, UnreadableFilesAreErrorsNamingThem)
{
    TestSupport::TempDir folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(folder / "broken.ttf") << "not a font";
    for (const auto& path : {folder / "missing.ttf", folder / "broken.ttf"}) {
        std::string error;
        EXPECT_EQ(FontAtlas::Load(path, error), nullptr);
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}

} // namespace
