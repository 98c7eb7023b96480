#pragma once

#include "framework/inject/TypeId.h"
#include "framework/utils/KilnRandom.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kiln::Utils {

/// One value of an enumeration with its name.
template <typename T>
struct EnumEntry {
    T value;
    std::string_view name;
};

/// An enumeration opts in by declaring, beside it, a function found by argument-dependent
/// look-up that lists every value with its name in the enumeration's own order:
///
///     enum class Fruit { Apple, Pear };
///     constexpr auto KilnEnumEntries(Fruit) { return std::array{EnumEntry<Fruit>{Fruit::Apple, "Apple"}, ...}; }
template <typename T>
concept ListedEnum = std::is_enum_v<T> && requires(T aValue) { KilnEnumEntries(aValue); };

/// Helpers over a listed enumeration.
class KilnEnum {
public:
    template <ListedEnum T>
    [[nodiscard]] static std::vector<T> GetValues()
    {
        std::vector<T> values;
        for (const EnumEntry<T>& entry : KilnEnumEntries(T{}))
            values.push_back(entry.value);
        return values;
    }

    template <ListedEnum T>
    [[nodiscard]] static std::vector<std::string> GetStringValues()
    {
        std::vector<std::string> names;
        for (const EnumEntry<T>& entry : KilnEnumEntries(T{}))
            names.emplace_back(entry.name);
        return names;
    }

    /// The value at KilnRandom::Range(0, count - 1).
    template <ListedEnum T>
    [[nodiscard]] static T GetRandomValue()
    {
        const auto entries = KilnEnumEntries(T{});
        if (std::size(entries) == 0)
            return T{};
        const int index = KilnRandom::Range(0, static_cast<int>(std::size(entries)) - 1);
        return entries[static_cast<std::size_t>(index)].value;
    }

    /// The value named aValue, case-sensitive; throws std::invalid_argument naming the text
    /// and the enumeration when there is none.
    template <ListedEnum T>
    [[nodiscard]] static T Parse(std::string_view aValue)
    {
        for (const EnumEntry<T>& entry : KilnEnumEntries(T{}))
            if (entry.name == aValue)
                return entry.value;
        throw std::invalid_argument("`" + std::string(aValue) + "` is not a value of the enumeration `" +
                                    std::string(Inject::TypeId::Of<T>().Name()) + "`.");
    }

    /// The value named aValue, or aDefaultValue when there is none.
    template <ListedEnum T>
    [[nodiscard]] static T Parse(std::string_view aValue, T aDefaultValue) noexcept
    {
        for (const EnumEntry<T>& entry : KilnEnumEntries(T{}))
            if (entry.name == aValue)
                return entry.value;
        return aDefaultValue;
    }
};

} // namespace Kiln::Utils
