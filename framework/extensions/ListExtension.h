#pragma once

#include "framework/utils/KilnRandom.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Kiln::Extensions {

/// List helpers that change the list in place. "Default" is T{} (null for pointers).
class ListExtension {
public:
    /// Element at KilnRandom::Range(0, count - 1), default when empty.
    template <typename T>
    [[nodiscard]] static T GetRandom(const std::vector<T>& aSource)
    {
        if (aSource.empty())
            return T{};
        return aSource[static_cast<std::size_t>(Utils::KilnRandom::Range(0, static_cast<int>(aSource.size()) - 1))];
    }

    template <typename T>
    static T PopRandom(std::vector<T>& aSource)
    {
        if (aSource.empty())
            return T{};
        return Pop(aSource, Utils::KilnRandom::Range(0, static_cast<int>(aSource.size()) - 1));
    }

    template <typename T>
    [[nodiscard]] static T First(const std::vector<T>& aSource)
    {
        return aSource.empty() ? T{} : aSource.front();
    }

    template <typename T>
    [[nodiscard]] static T Last(const std::vector<T>& aSource)
    {
        return aSource.empty() ? T{} : aSource.back();
    }

    template <typename T>
    static T PopFirst(std::vector<T>& aSource)
    {
        return Pop(aSource, 0);
    }

    template <typename T>
    static T PopLast(std::vector<T>& aSource)
    {
        return Pop(aSource, static_cast<int>(aSource.size()) - 1);
    }

    /// Removes and returns the element at aIndex; default and no change when out of range.
    template <typename T>
    static T Pop(std::vector<T>& aSource, int aIndex)
    {
        if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aSource.size())
            return T{};
        T value = std::move(aSource[static_cast<std::size_t>(aIndex)]);
        aSource.erase(aSource.begin() + aIndex);
        return value;
    }

    /// Shallow copy.
    template <typename T>
    [[nodiscard]] static std::vector<T> Clone(const std::vector<T>& aSource)
    {
        return aSource;
    }

    /// Fisher-Yates from the end: element i swaps with KilnRandom::Range(0, i).
    template <typename T>
    static void Shuffle(std::vector<T>& aSource)
    {
        for (int i = static_cast<int>(aSource.size()) - 1; i >= 1; --i)
            std::swap(aSource[static_cast<std::size_t>(i)],
                      aSource[static_cast<std::size_t>(Utils::KilnRandom::Range(0, i))]);
    }

    /// Nothing happens when the indices are equal or either is out of range.
    template <typename T>
    static void Swap(std::vector<T>& aSource, int aIndexA, int aIndexB)
    {
        const int count = static_cast<int>(aSource.size());
        if (aIndexA == aIndexB || aIndexA < 0 || aIndexB < 0 || aIndexA >= count || aIndexB >= count)
            return;
        std::swap(aSource[static_cast<std::size_t>(aIndexA)], aSource[static_cast<std::size_t>(aIndexB)]);
    }
};

} // namespace Kiln::Extensions
