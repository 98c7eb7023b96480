// The game's own first view, drawn offscreen by the built program as a player would start
// it: a new game on a fresh store. Skipped where no offscreen GL context can be had.

#include "tests/app/ProgramRun.h"
#include "tests/platform/render/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

/// The share of the picture's pixels taken by its most common colour, colours counted
/// coarsely (eight steps a channel), so gentle shading of one flat colour still counts as it.
double LargestColourShare(const Engine::Image& aImage)
{
    std::vector<size_t> counts(512, 0);
    for (const Engine::Rgba8 pixel : aImage.pixels)
        ++counts[static_cast<size_t>((pixel.r >> 5) << 6 | (pixel.g >> 5) << 3 | (pixel.b >> 5))];
    return static_cast<double>(*std::max_element(counts.begin(), counts.end())) / static_cast<double>(aImage.pixels.size());
}

} // namespace

TEST(FirstViewTest, ANewGamesFirstFrameIsNotOneFlatColour)
{
    TestSupport::TempDir home;
    const auto shot = home / "first.png";
    const TestSupport::ProgramRun run = TestSupport::RunProgram(
        home, HARVESTLINE_EXECUTABLE, "--seed 1 --frames 30 --screenshot " + shot.string() + " --store " + (home / "s.sqlite").string());
    if (run.exitCode != 0 && run.error.find("OpenGL") != std::string::npos)
        GTEST_SKIP() << run.error;
    ASSERT_EQ(run.exitCode, 0) << run.error;
    Engine::Image image;
    std::string error;
    ASSERT_TRUE(RenderTest::LoadPng(shot, image, error)) << error;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 1170);
    EXPECT_LE(LargestColourShare(image), 0.6);
}
