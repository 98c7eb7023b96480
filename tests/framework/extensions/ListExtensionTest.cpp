/*
 * Runs the list helpers and their array counterparts over the same small integer lists. Removal
 * and swapping are table-driven, and each case starts from a fresh list because the helpers change
 * it in place. Missing elements yield the element type's default, which is 0 for integers and null
 * for pointers. Random operations are made repeatable by seeding the shared generator before use.
 */
#include "framework/extensions/ListExtension.h"
#include "framework/utils/KilnArray.h"

#include "platform/core/Random.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Kiln::Extensions::ListExtension;
using Kiln::Utils::KilnArray;
using Ints = std::vector<int>;

// Uses pointers because their default is null, where the integer tests would see 0.
TEST(ListExtensionTest, PopFirstOnAnEmptyListGivesNullAndLeavesItEmpty)
{
    std::vector<std::string*> list;
    EXPECT_EQ(ListExtension::PopFirst(list), nullptr);
    EXPECT_TRUE(list.empty());
}

struct PopCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing and
    // convert to it.
    int (*pop)(Ints&);
    int expected;
    Ints remaining;
};

TEST(ListExtensionTest, PopsRemoveAndReturnTheirElementOrGiveDefault)
{
    // An index past the end or below zero returns 0 and removes nothing; 0 is not in the starting
    // list, so it can't be mistaken for an element.
    const PopCase cases[] = {
        {"PopFirst", [](Ints& aList) { return ListExtension::PopFirst(aList); }, 1, {2, 3}},
        {"PopLast", [](Ints& aList) { return ListExtension::PopLast(aList); }, 3, {1, 2}},
        {"Pop middle", [](Ints& aList) { return ListExtension::Pop(aList, 1); }, 2, {1, 3}},
        {"Pop past the end", [](Ints& aList) { return ListExtension::Pop(aList, 5); }, 0, {1, 2, 3}},
        {"Pop negative", [](Ints& aList) { return ListExtension::Pop(aList, -1); }, 0, {1, 2, 3}},
        {"array PopFirst", [](Ints& aList) { return KilnArray::PopFirst(aList); }, 1, {2, 3}},
        {"array PopLast", [](Ints& aList) { return KilnArray::PopLast(aList); }, 3, {1, 2}},
        {"array Pop past the end", [](Ints& aList) { return KilnArray::Pop(aList, 5); }, 0, {1, 2, 3}},
    };
    for (const PopCase& c : cases) {
        Ints list{1, 2, 3};
        EXPECT_EQ(c.pop(list), c.expected) << c.name;
        EXPECT_EQ(list, c.remaining) << c.name;
    }
}

TEST(ListExtensionTest, FirstAndLastGiveDefaultWhenEmpty)
{
    EXPECT_EQ(ListExtension::First(Ints{4, 5}), 4);
    EXPECT_EQ(ListExtension::Last(Ints{4, 5}), 5);
    EXPECT_EQ(ListExtension::First(Ints{}), 0);
    EXPECT_EQ(KilnArray::Last(Ints{}), 0);
    EXPECT_EQ(ListExtension::GetRandom(Ints{}), 0);
    Ints empty;
    // Needs a named variable, while the read-only calls above accept temporaries.
    EXPECT_EQ(KilnArray::PopRandom(empty), 0);
}

struct SwapCase {
    int a, b;
    Ints expected;
};

TEST(ListExtensionTest, SwapIgnoresEqualOrOutOfRangeIndices)
{
    // Only 0 and 2 form a valid pair, turning 1, 2, 3 into 3, 2, 1. Index 3 is one past the end
    // and -1 lies before the start, so both leave the list as it was.
    const SwapCase cases[] = {{0, 2, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {0, 3, {1, 2, 3}}, {-1, 0, {1, 2, 3}}};
    for (const SwapCase& c : cases) {
        Ints list{1, 2, 3};
        ListExtension::Swap(list, c.a, c.b);
        EXPECT_EQ(list, c.expected) << c.a << "<->" << c.b;
        Ints array{1, 2, 3};
        KilnArray::Swap(array, c.a, c.b);
        EXPECT_EQ(array, c.expected) << "array " << c.a << "<->" << c.b;
    }
}

TEST(ListExtensionTest, ShuffleKeepsTheElementsAndRepeatsWithTheSeed)
{
    Ints list{1, 2, 3, 4, 5, 6, 7, 8};
    Engine::Random::InitState(3);
    ListExtension::Shuffle(list);
    // Sorting a copy shows that no element was lost or duplicated, and keeps the shuffled order
    // for the comparison below.
    Ints sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Ints{1, 2, 3, 4, 5, 6, 7, 8}));

    Ints array{1, 2, 3, 4, 5, 6, 7, 8};
    // The generator has advanced during the first shuffle, so it must be reset to the same seed
    // for the two orders to match.
    Engine::Random::InitState(3);
    KilnArray::Shuffle(array);
    EXPECT_EQ(array, list) << "both walk the same draws";
}

TEST(ListExtensionTest, PopRandomRemovesTheElementItReturns)
{
    Engine::Random::InitState(9);
    Ints list{10, 20, 30};
    const int popped = ListExtension::PopRandom(list);
    EXPECT_EQ(list.size(), 2u);
    // The three values are distinct, so the popped one must be gone from the list entirely.
    EXPECT_EQ(std::find(list.begin(), list.end(), popped), list.end());
}

TEST(KilnArrayTest, FindContainsAddAndRemove)
{
    Ints array{5, 6, 7};
    // Both 6 and 7 satisfy the condition, and the lower index is returned; -1 below reports no
    // match.
    EXPECT_EQ(KilnArray::FindIndex(array, [](int aValue) { return aValue > 5; }), 1);
    EXPECT_EQ(KilnArray::FindIndex(array, [](int aValue) { return aValue > 9; }), -1);
    EXPECT_TRUE(KilnArray::Contains(array, 7));
    EXPECT_FALSE(KilnArray::Contains(array, 8));
    KilnArray::Add(array, 8);
    EXPECT_EQ(array, (Ints{5, 6, 7, 8}));
    KilnArray::RemoveAt(array, 0);
    EXPECT_EQ(array, (Ints{6, 7, 8}));
    EXPECT_EQ(KilnArray::Clone(array), array);
}

// Unlike Pop, which returns a default for a bad index, RemoveAt also logs an error.
TEST(KilnArrayTest, RemoveAtAnInvalidIndexAssertsAndChangesNothing)
{
    Engine::ScopedLogCapture capture;
    Ints array{1, 2};
    // Index 2 equals the size, the smallest index that is out of range.
    KilnArray::RemoveAt(array, 2);
    EXPECT_EQ(array, (Ints{1, 2}));
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "RemoveAt index 2 is outside an array of 2"));
}

} // namespace
