/*
 * Checks listing, parsing and random choice for enumerations, using a small enumeration declared
 * here. The KilnEnumEntries function pairs each value with its text, and the expected lists follow
 * that table. The types sit in a named namespace of their own, apart from the tests.
 */
#include "framework/utils/KilnEnum.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>

namespace KilnEnumTestTypes {

// The numbers are neither ascending nor contiguous, so a result sorted by number would put Pear
// first and fail the order test.
enum class Fruit { Apple = 3, Pear = 1, Plum = 7 };

// It must stay in Fruit's namespace so that an unqualified call with a Fruit finds it by
// argument-dependent lookup. The unnamed parameter only selects the overload.
constexpr auto KilnEnumEntries(Fruit)
{
    using Kiln::Utils::EnumEntry;
    return std::array{EnumEntry<Fruit>{Fruit::Apple, "Apple"}, EnumEntry<Fruit>{Fruit::Pear, "Pear"},
                      EnumEntry<Fruit>{Fruit::Plum, "Plum"}};
}

} // namespace KilnEnumTestTypes

namespace {

using Kiln::Utils::KilnEnum;
using KilnEnumTestTypes::Fruit;

TEST(KilnEnumTest, ValuesAndNamesComeInTheEnumerationsOwnOrder)
{
    EXPECT_EQ(KilnEnum::GetValues<Fruit>(), (std::vector<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum}));
    EXPECT_EQ(KilnEnum::GetStringValues<Fruit>(), (std::vector<std::string>{"Apple", "Pear", "Plum"}));
}

TEST(KilnEnumTest, ParseIsCaseSensitiveAndThrowsOrFallsBack)
{
    EXPECT_EQ(KilnEnum::Parse<Fruit>("Pear"), Fruit::Pear);
    // Caught by hand because the message is checked too; without the explicit failure, a call that
    // returned normally would pass.
    try {
        (void)KilnEnum::Parse<Fruit>("pear");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& aError) {
        EXPECT_STREQ(aError.what(), "`pear` is not a value of the enumeration `Fruit`.");
    }
    EXPECT_EQ(KilnEnum::Parse<Fruit>("pear", Fruit::Plum), Fruit::Plum);
    EXPECT_EQ(KilnEnum::Parse<Fruit>("", Fruit::Apple), Fruit::Apple);
    // The fallback differs from the parsed value, which shows that a match wins over it.
    EXPECT_EQ(KilnEnum::Parse<Fruit>("Plum", Fruit::Apple), Fruit::Plum);
}

TEST(KilnEnumTest, RandomValueIsAlwaysAListedValue)
{
    // A fixed seed keeps the 200 draws repeatable. Comparing whole sets checks both that every
    // entry turns up and that nothing else does.
    Engine::Random::InitState(5);
    std::set<Fruit> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(KilnEnum::GetRandomValue<Fruit>());
    EXPECT_EQ(seen, (std::set<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum}));
}

} // namespace
