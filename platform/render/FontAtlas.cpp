/*
 * Turns a TrueType file into one image of glyph distance fields, plus the metrics and lookups that
 * text layout needs. Load reads the bytes and Build does the rest in a fixed order: pick the
 * glyphs the font has, rasterise them on several threads, pack and copy the images, then sort the
 * glyphs for lookup. Glyphs and bitmaps are paired by index until that sort, so a step reading
 * both must come before it.
 */
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

namespace Engine {
namespace {

/// Glyphs are rasterised this many pixels high; the distance field keeps edges sharp when
/// drawn larger, and the spread lets outlines be found far enough out for smooth edges.
constexpr float kBakePixelHeight = 32.0f;
// One pixel of distance changes a byte by 128 / 4 = 32, so values reach 0 four pixels outside the
// outline, which is also the padding around each image.
constexpr int kSpread = 4;
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasWidth = 1024;

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Bounds are inclusive, and ranges must not overlap or a code point would be baked twice.
constexpr CodeRange kRanges[] = {
    {0x20, 0x7E},     // ASCII
    {0xA0, 0xFF},     // Latin-1
    {0x400, 0x45F},   // Cyrillic
    {0x2013, 0x2014}, // dashes
    {0x2018, 0x201E}, // quotes
    {0x2022, 0x2022}, // bullet
    {0x2026, 0x2026}, // ellipsis
    {0x20AC, 0x20AC}, // euro
    {0x2190, 0x2193}, // arrows
    {0x2605, 0x2605}, // star
    {0x2713, 0x2713}, // check mark
};

bool ReadFile(const std::filesystem::path& aPath, std::vector<uint8_t>& aData)
{
    std::ifstream file(aPath, std::ios::binary);
    if (!file)
        return false;
    aData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable, so Build gets at least one byte.
    return !aData.empty();
}

/// Rows of glyph images packed left to right, a new row when one is full.
struct ShelfPacker {
    int x = 1;
    int y = 1;
    int rowHeight = 0;

    void Place(int aWidth, int aHeight, int& aX, int& aY)
    {
        // A free pixel between images keeps filtering from mixing neighbours. After a 600-wide
        // image x is 602; a 500-wide one would then need 1103, so it starts a new row.
        if (x + aWidth + 1 > kAtlasWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        aX = x;
        aY = y;
        x += aWidth + 1;
        rowHeight = std::max(rowHeight, aHeight);
    }
};

struct Bitmap {
    char32_t codePoint = 0;
    // Allocated by stb_truetype and released in Build after the copy; null for a glyph without an
    // outline, such as space.
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int atlasX = 0;
    int atlasY = 0;
};

/// Distance fields are the slow part of the start-up, and each glyph's is independent of
/// the others: they are made on every core at once (stb_truetype keeps no shared state).
void RasteriseInParallel(const stbtt_fontinfo& aFont, float aScale, std::vector<Bitmap>& aBitmaps)
{
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<Bitmap>& bitmaps = aBitmaps;
    const auto work = [&](size_t aFirst) {
        // With 4 workers and 10 glyphs, worker 1 takes 1, 5 and 9. No index is shared and the
        // vector keeps its size, so no lock is needed.
        for (size_t i = aFirst; i < bitmaps.size(); i += workers) {
            Bitmap& bitmap = bitmaps[i];
            bitmap.data = stbtt_GetCodepointSDF(&aFont, aScale, static_cast<int>(bitmap.codePoint), kSpread, kOnEdge,
                                                static_cast<float>(kOnEdge) / kSpread, &bitmap.width, &bitmap.height,
                                                &bitmap.xOffset, &bitmap.yOffset);
        }
    };
    std::vector<std::thread> threads;
    for (size_t worker = 1; worker < workers; ++worker)
        threads.emplace_back(work, worker);
    work(0);
    // The threads use references to this call's locals, so it must outlast them.
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

std::filesystem::path FontAtlas::DefaultFontPath()
{
    return std::filesystem::path(HARVESTLINE_ASSETS_DIR) / "Fonts" / "DejaVuSans.ttf";
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& aPath, std::string& aError)
{
    std::vector<uint8_t> data;
    if (!ReadFile(aPath, data)) {
        aError = "cannot read the font file " + aPath.string();
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    if (!atlas->Build(data, aError)) {
        aError = "font file " + aPath.string() + ": " + aError;
        return nullptr;
    }
    return atlas;
}

bool FontAtlas::Build(const std::vector<uint8_t>& aFontData, std::string& aError)
{
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(aFontData.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font, aFontData.data(), offset)) {
        aError = "not a TrueType font";
        return false;
    }
    const float unitScale = stbtt_ScaleForPixelHeight(&font, 1.0f);
    const float bakeScale = stbtt_ScaleForPixelHeight(&font, kBakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * unitScale;
    // Descent is normally negative, so subtracting it adds the depth below the baseline. Ascent
    // 1500, descent -500 and gap 200 give a unitScale of 1/2000 and a line height of 1.1.
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * unitScale;

    for (const CodeRange& range : kRanges)
        for (char32_t codePoint = range.first; codePoint <= range.last; ++codePoint)
            if (stbtt_FindGlyphIndex(&font, static_cast<int>(codePoint)) != 0) {
                // Index 0 is the font's missing glyph: such code points are left out here and
                // resolve to the fallback in Glyph.
                FontGlyph glyph;
                glyph.codePoint = codePoint;
                _glyphs.push_back(glyph);
            }
    std::vector<Bitmap> bitmaps(_glyphs.size());
    for (size_t i = 0; i < _glyphs.size(); ++i)
        bitmaps[i].codePoint = _glyphs[i].codePoint;
    RasteriseInParallel(font, bakeScale, bitmaps);

    ShelfPacker packer;
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        FontGlyph& glyph = _glyphs[i];
        Bitmap& bitmap = bitmaps[i];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(glyph.codePoint), &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * unitScale;
        if (bitmap.data == nullptr)
            continue;
        packer.Place(bitmap.width, bitmap.height, bitmap.atlasX, bitmap.atlasY);
        glyph.hasImage = true;
        // Offsets run from the pen to the image's top-left corner with y down, hence the sign
        // change for top and bottom. An xOffset of -3 and width 24 give -0.094 to 0.656; a yOffset
        // of -28 and height 36 give top 0.875 and bottom -0.25.
        glyph.left = static_cast<float>(bitmap.xOffset) / kBakePixelHeight;
        glyph.right = static_cast<float>(bitmap.xOffset + bitmap.width) / kBakePixelHeight;
        glyph.top = static_cast<float>(-bitmap.yOffset) / kBakePixelHeight;
        glyph.bottom = static_cast<float>(-bitmap.yOffset - bitmap.height) / kBakePixelHeight;
    }

    _width = kAtlasWidth;
    _height = 1;
    while (_height < packer.y + packer.rowHeight + 1)
        _height *= 2;
    // Zero reads as far outside an outline, so the gaps between images stay blank.
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    const float width = static_cast<float>(_width);
    const float height = static_cast<float>(_height);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        Bitmap& bitmap = bitmaps[i];
        if (bitmap.data == nullptr)
            continue;
        for (int row = 0; row < bitmap.height; ++row)
            std::copy_n(bitmap.data + row * bitmap.width, bitmap.width,
                        _pixels.begin() + (bitmap.atlasY + row) * _width + bitmap.atlasX);
        stbtt_FreeSDF(bitmap.data, nullptr);
        FontGlyph& glyph = _glyphs[i];
        glyph.u0 = static_cast<float>(bitmap.atlasX) / width;
        glyph.u1 = static_cast<float>(bitmap.atlasX + bitmap.width) / width;
        // Image rows run downwards, so the quad's bottom edge has the larger v.
        glyph.v0 = static_cast<float>(bitmap.atlasY + bitmap.height) / height;
        glyph.v1 = static_cast<float>(bitmap.atlasY) / height;
    }

    std::sort(_glyphs.begin(), _glyphs.end(), [](const FontGlyph& aA, const FontGlyph& aB) { return aA.codePoint < aB.codePoint; });
    _asciiIndex.assign(128, -1);
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        if (_glyphs[i].codePoint < 128)
            _asciiIndex[_glyphs[i].codePoint] = static_cast<int32_t>(i);
        // Without a '?' in the font, _fallback stays 0, the lowest code point held.
        if (_glyphs[i].codePoint == U'?')
            _fallback = i;
    }
    // Glyph has to return some entry, so an atlas with none is refused.
    if (_glyphs.empty()) {
        aError = "holds none of the characters the game prints";
        return false;
    }
    return true;
}

const FontGlyph& FontAtlas::Glyph(char32_t aCodePoint) const noexcept
{
    // ASCII takes a direct table lookup; other code points need the binary search, which depends
    // on the sort in Build.
    if (aCodePoint < 128) {
        const int32_t index = _asciiIndex[aCodePoint];
        return _glyphs[index >= 0 ? static_cast<size_t>(index) : _fallback];
    }
    const auto found = std::lower_bound(_glyphs.begin(), _glyphs.end(), aCodePoint,
                                        [](const FontGlyph& aGlyph, char32_t aValue) { return aGlyph.codePoint < aValue; });
    if (found == _glyphs.end() || found->codePoint != aCodePoint)
        return _glyphs[_fallback];
    return *found;
}

float FontAtlas::Advance(char32_t aCodePoint, float aFontSize) const { return Glyph(aCodePoint).advance * aFontSize; }

float FontAtlas::LineHeight(float aFontSize) const { return _lineHeight * aFontSize; }

} // namespace Engine
