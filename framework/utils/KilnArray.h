#pragma once

#include "framework/A.h"
#include "framework/utils/KilnRandom.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Kiln::Utils {

/// Array helpers. Every change replaces the caller's array with a new one, so views of the
/// old array's elements do not follow it. "Default" is T{} (null for pointers).
class KilnArray {
public:
    /// First index whose element satisfies aClosure, else -1.
    template <typename T, typename TPredicate>
    [[nodiscard]] static int FindIndex(const std::vector<T>& aSource, TPredicate aClosure)
    {
        for (std::size_t i = 0; i < aSource.size(); ++i)
            if (aClosure(aSource[i]))
                return static_cast<int>(i);
        return -1;
    }

    template <typename T>
    [[nodiscard]] static bool Contains(const std::vector<T>& aSource, const T& aValue)
    {
        return FindIndex(aSource, [&aValue](const T& aElement) { return aElement == aValue; }) >= 0;
    }

    template <typename T>
    static void Add(std::vector<T>& aSource, T aValue)
    {
        std::vector<T> result;
        result.reserve(aSource.size() + 1);
        result.insert(result.end(), aSource.begin(), aSource.end());
        result.push_back(std::move(aValue));
        aSource = std::move(result);
    }

    /// aDelIndex must be valid; an invalid one asserts and changes nothing.
    template <typename T>
    static void RemoveAt(std::vector<T>& aSource, int aDelIndex)
    {
        if (aDelIndex < 0 || static_cast<std::size_t>(aDelIndex) >= aSource.size()) {
            A::Assert(true, "RemoveAt index " + std::to_string(aDelIndex) + " is outside an array of " +
                                std::to_string(aSource.size()), "[KilnArray]", nullptr, true);
            return;
        }
        std::vector<T> result;
        result.reserve(aSource.size() - 1);
        for (std::size_t i = 0; i < aSource.size(); ++i)
            if (static_cast<int>(i) != aDelIndex)
                result.push_back(aSource[i]);
        aSource = std::move(result);
    }

    /// Element at KilnRandom::Range(0, count - 1), default when empty.
    template <typename T>
    [[nodiscard]] static T GetRandom(const std::vector<T>& aSource)
    {
        if (aSource.empty())
            return T{};
        return aSource[static_cast<std::size_t>(KilnRandom::Range(0, static_cast<int>(aSource.size()) - 1))];
    }

    template <typename T>
    static T PopRandom(std::vector<T>& aSource)
    {
        if (aSource.empty())
            return T{};
        return Pop(aSource, KilnRandom::Range(0, static_cast<int>(aSource.size()) - 1));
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
        std::vector<T> result;
        result.reserve(aSource.size() - 1);
        for (std::size_t i = 0; i < aSource.size(); ++i)
            if (static_cast<int>(i) != aIndex)
                result.push_back(std::move(aSource[i]));
        aSource = std::move(result);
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
        std::vector<T> result = aSource;
        for (int i = static_cast<int>(result.size()) - 1; i >= 1; --i)
            std::swap(result[static_cast<std::size_t>(i)], result[static_cast<std::size_t>(KilnRandom::Range(0, i))]);
        aSource = std::move(result);
    }

    /// Nothing happens when the indices are equal or either is out of range.
    template <typename T>
    static void Swap(std::vector<T>& aSource, int aIndexA, int aIndexB)
    {
        const int count = static_cast<int>(aSource.size());
        if (aIndexA == aIndexB || aIndexA < 0 || aIndexB < 0 || aIndexA >= count || aIndexB >= count)
            return;
        std::vector<T> result = aSource;
        std::swap(result[static_cast<std::size_t>(aIndexA)], result[static_cast<std::size_t>(aIndexB)]);
        aSource = std::move(result);
    }
};

} // namespace Kiln::Utils
