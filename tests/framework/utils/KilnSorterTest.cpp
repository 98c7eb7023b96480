/*
 * Checks a list that pairs items with sort indices and is reordered only when Sort is called. Text
 * items make the order easy to read, while pointer items show which exact element was found or
 * removed. Positions outside the list are harmless in reads and writes.
 */
#include "framework/utils/KilnSorter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kiln::Utils::KilnSorter;
using Kiln::Utils::KilnSorterOrder;

std::string Order(const KilnSorter<std::string>& aSorter)
{
    std::string text;
    for (int i = 0; i < aSorter.Count(); ++i)
        text += aSorter[i];
    return text;
}

TEST(KilnSorterTest, SortsAscendingOrDescendingBySortIndex)
{
    KilnSorter<std::string> sorter;
    sorter.Add("b", 2);
    sorter.Add("a", 1);
    sorter.Add("c", 3);
    EXPECT_EQ(Order(sorter), "bac") << "insertion order until sorted";
    sorter.Sort(KilnSorterOrder::ASC);
    EXPECT_EQ(Order(sorter), "abc");
    sorter.Sort(KilnSorterOrder::DESC);
    EXPECT_EQ(Order(sorter), "cba");
    // This takes a position, not an item: after the descending sort position 0 holds c, so c now
    // sorts first.
    sorter.SetIndex(0, -5);
    sorter.Sort(KilnSorterOrder::ASC);
    EXPECT_EQ(Order(sorter), "cab");
}

TEST(KilnSorterTest, IndicesOutsideTheListAreIgnoredAndReadAsDefault)
{
    KilnSorter<int*> sorter;
    int value = 1;
    sorter.Add(&value, 0);
    EXPECT_EQ(sorter.GetAt(1), nullptr);
    EXPECT_EQ(sorter[-1], nullptr);
    sorter.RemoveAt(3);
    sorter.SetIndex(3, 9);
    EXPECT_EQ(sorter.Count(), 1);
    EXPECT_EQ(sorter[0], &value);
}

TEST(KilnSorterTest, ContainsAndRemoveActOnTheFirstMatchByIdentity)
{
    // Equal values at different addresses, so only a comparison of the pointers tells them apart.
    int first = 1;
    int twin = 1;
    KilnSorter<int*> sorter;
    sorter.Add(&first, 5);
    sorter.Add(&twin, 6);
    sorter.Add(&first, 7);
    EXPECT_TRUE(sorter.Contains(&twin));
    sorter.Remove(&first);
    ASSERT_EQ(sorter.Count(), 2);
    EXPECT_EQ(sorter[0], &twin);
    // The remaining 7 shows that the entry added with 5 was the one removed.
    EXPECT_EQ(sorter.list[1].sortIndex, 7);
    sorter.Clear();
    EXPECT_EQ(sorter.Count(), 0);
}

} // namespace
