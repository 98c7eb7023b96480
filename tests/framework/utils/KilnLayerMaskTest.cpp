/*
 * Checks the conversions between layer names, layer numbers and 32-bit masks, and the test of an
 * object against a mask. A fixture gives three layers known names in the shared layer table before
 * each test and puts the old names back afterwards. Masks are signed, so layer 31 alone is
 * INT32_MIN and a full mask is -1.
 */
#include "framework/utils/KilnLayerMask.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Kiln::Utils::KilnLayerMask;

/// Names layers 8, 9 and 31 for the test and restores the table afterwards.
class KilnLayerMaskTest : public ::testing::Test {
protected:
    // The old name has to be read before the new one is written. It is kept as a std::string of
    // its own, so the later write cannot change the saved text.
    void SetUp() override
    {
        for (const auto& [layer, name] : kNamed) {
            _previous.emplace_back(layer, std::string(Engine::Layers::LayerToName(layer)));
            Engine::Layers::SetLayerName(layer, name);
        }
    }
    void TearDown() override
    {
        for (const auto& [layer, name] : _previous)
            Engine::Layers::SetLayerName(layer, name);
    }

    static constexpr std::pair<int, const char*> kNamed[] = {{8, "Ground"}, {9, "Items"}, {31, "Last"}};
    // Filled by SetUp and read by TearDown; gtest builds a new fixture for each test, so it starts
    // empty.
    std::vector<std::pair<int, std::string>> _previous;
};

struct NamesCase {
    std::vector<std::string> names;
    int32_t mask;
};

TEST_F(KilnLayerMaskTest, NamesToMaskSetsEachNamedLayerAndBit31ForUnknownNames)
{
    // Default, UI and Water are expected at layers 0, 5 and 4 without the fixture naming them.
    // Repeating Ground still gives 256, because bits are combined with OR and not added. An
    // unknown name sets bit 31 alongside the bits of the known names.
    const NamesCase cases[] = {
        {{}, 0},
        {{"Default"}, 1},
        {{"Ground", "Items"}, (1 << 8) | (1 << 9)},
        {{"Ground", "Ground"}, 1 << 8},
        {{"NoSuchLayer"}, INT32_MIN},
        {{"UI", "NoSuchLayer"}, (1 << 5) | INT32_MIN},
        {{""}, INT32_MIN},
    };
    for (const NamesCase& c : cases) {
        EXPECT_EQ(KilnLayerMask::NamesToMask(c.names), c.mask) << ::testing::PrintToString(c.names);
        EXPECT_EQ(KilnLayerMask::Create(c.names), c.mask);
        EXPECT_EQ(KilnLayerMask::SetLayerMask(c.names), c.mask);
        EXPECT_EQ(KilnLayerMask::SetNotLayerMask(c.names), ~c.mask);
    }
    EXPECT_EQ(KilnLayerMask::Create({"Water", "Items"}), (1 << 4) | (1 << 9));
    // The complement of an empty mask has all 32 bits set, which reads as -1.
    EXPECT_EQ(KilnLayerMask::SetNotLayerMask(std::initializer_list<std::string_view>{}), -1);
}

TEST_F(KilnLayerMaskTest, LayerNumbersToMaskTakesShiftCountsModulo32)
{
    EXPECT_EQ(KilnLayerMask::LayerNumbersToMask({0, 3}), 0b1001);
    EXPECT_EQ(KilnLayerMask::Create({31}), INT32_MIN);
    // Only the low five bits of a number count: 32 becomes 0 and sets bit 0, while -1 becomes 31.
    // That is the same bit an unknown name gives.
    EXPECT_EQ(KilnLayerMask::Create({32}), 1);
    EXPECT_EQ(KilnLayerMask::Create({-1}), INT32_MIN);
    const std::vector<int> numbers{2, 8};
    EXPECT_EQ(KilnLayerMask::LayerNumbersToMask(numbers), (1 << 2) | (1 << 8));
}

TEST_F(KilnLayerMaskTest, AddRemoveAndInverseCombineWithTheOriginal)
{
    const int32_t ground = 1 << 8;
    EXPECT_EQ(KilnLayerMask::AddToMask(ground, {"Items"}), ground | (1 << 9));
    // UI is not in the mask, and removing an absent layer changes nothing: 768 loses 512 and
    // leaves 256.
    EXPECT_EQ(KilnLayerMask::RemoveFromMask(ground | (1 << 9), {"Items", "UI"}), ground);
    EXPECT_EQ(KilnLayerMask::RemoveFromMask(ground, {}), ground);
    EXPECT_EQ(KilnLayerMask::Inverse(0), -1);
    EXPECT_EQ(KilnLayerMask::Inverse(ground), ~ground);
}

TEST_F(KilnLayerMaskTest, MaskToNamesListsNamedLayersInLayerOrder)
{
    // Bit 3 is set but layer 3 has no name, so it leaves no entry and no stray separator. The
    // terms are written out of order to show that the output follows layer numbers.
    const int32_t mask = INT32_MIN | (1 << 9) | (1 << 3) | (1 << 8) | 1;
    EXPECT_EQ(KilnLayerMask::MaskToNames(mask), (std::vector<std::string>{"Default", "Ground", "Items", "Last"}));
    EXPECT_EQ(KilnLayerMask::MaskToString(mask), "Default, Ground, Items, Last");
    EXPECT_EQ(KilnLayerMask::MaskToString(mask, "|"), "Default|Ground|Items|Last");
    EXPECT_TRUE(KilnLayerMask::MaskToNames(1 << 3).empty());
    EXPECT_EQ(KilnLayerMask::MaskToString(0), "");
}

TEST_F(KilnLayerMaskTest, IsInLayerMaskNeverMatchesAnObjectOnLayer31)
{
    Engine::World world;
    Engine::GameObject& object = Engine::GameObject::Create("Probe");
    // Layer 31 fails even against -1, where its bit is set. As unknown names also set bit 31, a
    // misspelt name therefore does not match objects on that layer.
    const struct {
        int layer;
        int32_t mask;
        bool expected;
    } cases[] = {
        {0, 1, true}, {8, 1 << 8, true}, {8, 1 << 9, false}, {8, -1, true}, {31, INT32_MIN, false}, {31, -1, false},
    };
    for (const auto& c : cases) {
        object.SetLayer(c.layer);
        EXPECT_EQ(KilnLayerMask::IsInLayerMask(object, c.mask), c.expected) << "layer " << c.layer << " mask " << c.mask;
    }
}

} // namespace
