#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kiln::Utils {

/// Sort orders for KilnSorter::Sort.
struct KilnSorterOrder {
    static constexpr int ASC = -1;
    static constexpr int DESC = 1;
};

template <typename T>
struct SorterData {
    T userData{};
    float sortIndex = 0.0f;
};

/// A list of values with sort indexes, in insertion order until sorted. Values compare with
/// ==, which for pointers is identity. Readers given an index outside the list return T{}.
template <typename T>
class KilnSorter {
public:
    std::vector<SorterData<T>> list;

    void Add(T aUserData, float aSortIndex) { list.push_back({std::move(aUserData), aSortIndex}); }

    [[nodiscard]] bool Contains(const T& aUserData) const { return Find(aUserData) != list.end(); }

    /// Removes the first match.
    void Remove(const T& aUserData)
    {
        const auto found = Find(aUserData);
        if (found != list.end())
            list.erase(found);
    }

    void RemoveAt(int aIndex)
    {
        if (IsValid(aIndex))
            list.erase(list.begin() + aIndex);
    }

    [[nodiscard]] T GetAt(int aIndex) const { return IsValid(aIndex) ? list[static_cast<std::size_t>(aIndex)].userData : T{}; }
    [[nodiscard]] T operator[](int aIndex) const { return GetAt(aIndex); }

    void SetIndex(int aIndex, float aSortIndex)
    {
        if (IsValid(aIndex))
            list[static_cast<std::size_t>(aIndex)].sortIndex = aSortIndex;
    }

    /// Ascending for KilnSorterOrder::ASC, descending for DESC; any other order sorts
    /// ascending. Equal indexes keep their relative order.
    void Sort(int aSortOrder)
    {
        if (aSortOrder == KilnSorterOrder::DESC)
            std::stable_sort(list.begin(), list.end(),
                             [](const SorterData<T>& aA, const SorterData<T>& aB) { return aA.sortIndex > aB.sortIndex; });
        else
            std::stable_sort(list.begin(), list.end(),
                             [](const SorterData<T>& aA, const SorterData<T>& aB) { return aA.sortIndex < aB.sortIndex; });
    }

    void Clear() { list.clear(); }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(list.size()); }

private:
    [[nodiscard]] bool IsValid(int aIndex) const noexcept
    {
        return aIndex >= 0 && static_cast<std::size_t>(aIndex) < list.size();
    }
    [[nodiscard]] auto Find(const T& aUserData) const
    {
        return std::find_if(list.begin(), list.end(), [&aUserData](const SorterData<T>& aData) { return aData.userData == aUserData; });
    }
    [[nodiscard]] auto Find(const T& aUserData)
    {
        return std::find_if(list.begin(), list.end(), [&aUserData](const SorterData<T>& aData) { return aData.userData == aUserData; });
    }
};

} // namespace Kiln::Utils
