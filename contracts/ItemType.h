#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

/// The twenty kinds of item. The value is the key by which sources, trays, carriers and
/// counters match items, so the numbers are fixed; data writes them by name.
enum class ItemType : int32_t {
    Bakery_Cake = 0,
    Bakery_Donut = 1,
    Bakery_Cookie = 2,
    IceCream_Popsicle = 3,
    IceCream_Cone = 4,
    IceCream_Bucket = 5,
    Juice_Pomegranate = 6,
    Juice_Orange = 7,
    Juice_Apple = 8,
    Agriculture_Wheat = 9,
    Agriculture_Eggs = 10,
    Agriculture_Flour = 11,
    Agriculture_Dough = 12,
    Agriculture_Bread = 13,
    Tomato = 14,
    Butter = 15,
    Pizza = 16,
    MilkPack = 17,
    TomatoPaste = 18,
    Agriculture_Hay = 19,
};

/// Number of item kinds: the values run 0 to ItemTypeCount - 1.
inline constexpr int ItemTypeCount = 20;

template <>
struct Engine::EnumNames<ItemType> {
    static constexpr std::array<std::string_view, 20> names{
        "Bakery_Cake",       "Bakery_Donut",      "Bakery_Cookie",     "IceCream_Popsicle", "IceCream_Cone",
        "IceCream_Bucket",   "Juice_Pomegranate", "Juice_Orange",      "Juice_Apple",       "Agriculture_Wheat",
        "Agriculture_Eggs",  "Agriculture_Flour", "Agriculture_Dough", "Agriculture_Bread", "Tomato",
        "Butter",            "Pizza",             "MilkPack",          "TomatoPaste",       "Agriculture_Hay"};
};

/// The type's name as data writes it ("Agriculture_Wheat"); "unknown" outside 0..19.
[[nodiscard]] constexpr std::string_view ItemTypeName(ItemType aType) noexcept
{
    const auto index = static_cast<int32_t>(aType);
    if (index < 0 || index >= ItemTypeCount)
        return "unknown";
    return Engine::EnumNames<ItemType>::names[static_cast<size_t>(index)];
}
