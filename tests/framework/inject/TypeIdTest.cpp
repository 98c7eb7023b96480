/*
 * Checks that TypeId takes its names from the type alone, without needing its definition, and
 * compares equal for the same type whatever its constness.
 */
#include "framework/inject/TypeId.h"

#include <gtest/gtest.h>

namespace TypeIdTestTypes {
struct Outer {
    // Left without a definition on purpose: Of must work on an incomplete type.
    struct Inner;
};
template <typename T>
struct Box {};
} // namespace TypeIdTestTypes

namespace {

using Kiln::Inject::TypeId;

TEST(TypeIdTest, NamesAreTheQualifiedAndTheSimpleNameEvenForIncompleteTypes)
{
    const TypeId inner = TypeId::Of<TypeIdTestTypes::Outer::Inner>();
    EXPECT_EQ(inner.FullName(), "TypeIdTestTypes::Outer::Inner");
    EXPECT_EQ(inner.Name(), "Inner");
    // Only the outer qualification is cut; the template argument keeps its own.
    EXPECT_EQ(TypeId::Of<TypeIdTestTypes::Box<TypeIdTestTypes::Outer>>().Name(), "Box<TypeIdTestTypes::Outer>");
    EXPECT_EQ(TypeId::Of<int>().Name(), "int");
}

TEST(TypeIdTest, SameTypeGivesEqualIdsAndConstDoesNotMatter)
{
    EXPECT_EQ(TypeId::Of<TypeIdTestTypes::Outer>(), TypeId::Of<const TypeIdTestTypes::Outer>());
    EXPECT_FALSE(TypeId::Of<TypeIdTestTypes::Outer>() == TypeId::Of<TypeIdTestTypes::Box<int>>());
}

} // namespace
