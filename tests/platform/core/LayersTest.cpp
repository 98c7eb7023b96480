/*
 * Checks the shared static table of layer names: lookups in both directions, the bit mask built
 * from names, and the error logged for an index out of range.
 */
#include "platform/core/Layers.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(LayersTest, NamesMapToLayersBothWaysAndUnknownNamesAreMinusOne)
{
    Layers::Reset();
    Layers::SetLayerName(9, "Money");
    Layers::SetLayerName(10, "Magnet");
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Money"), 9);
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(10), "Magnet");
    EXPECT_EQ(Layers::LayerToName(11), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    // An unknown name adds no bit, so the mask is 512 + 1024 = 1536.
    EXPECT_EQ(Layers::GetMask({"Money", "Magnet", "Nothing"}), (1u << 9) | (1u << 10));
    {
        ScopedLogCapture capture;
        Layers::SetLayerName(40, "Beyond");
        EXPECT_TRUE(capture.Contains(LogChannel::Error, "layer 40 is out of range"));
    }
    // The names are static state and would otherwise carry over into whatever runs next.
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Money"), -1);
}
