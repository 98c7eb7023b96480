#pragma once

#include "framework/json/KilnJSONItem.h"

namespace Kiln::Json {

/// An ordered list of items. Keys given to it are ignored (an element keeps its own).
class KilnJSONArray : public KilnJSONItem {
public:
    using KilnJSONItem::Add;

    /// Appends aItem; aKey is ignored.
    void Add(std::string_view aKey, KilnJSONItemPtr aItem) override;
    /// Removes and returns the first element whose key is aKey, or nullptr.
    KilnJSONItemPtr Remove(std::string_view aKey) override;
    /// Removes and returns the element at aIndex, or nullptr when out of range.
    KilnJSONItemPtr Remove(int aIndex) override;
    KilnJSONItemPtr Remove(const KilnJSONItem* aItem) override;
    /// Always a new placeholder (aKey, this array): writing through it appends.
    KilnJSONItemPtr Item(std::string_view aKey) override;
    /// Appends aItem.
    void SetItem(std::string_view aKey, KilnJSONItemPtr aItem) override;
    /// The element, or a new placeholder without key when out of range.
    KilnJSONItemPtr Item(int aIndex) override;
    /// Replaces the element in range, appends otherwise.
    void SetItem(int aIndex, KilnJSONItemPtr aItem) override;
    [[nodiscard]] std::span<const KilnJSONItemPtr> Children() const noexcept override { return _list; }
    [[nodiscard]] int NumChildren() const noexcept override { return static_cast<int>(_list.size()); }

    std::shared_ptr<KilnJSONArray> AsArray() override;
    void AppendText(std::string& aOut) override;
    void AppendExport(std::string& aOut, std::string& aPrefix) override;
    void Serialize(KilnJSONStreamWriter& aWriter) override;

    void Reserve(size_t aCount) { _list.reserve(aCount); }
    /// Appends aItem (not nullptr) without the virtual call.
    void Append(KilnJSONItemPtr aItem) { _list.push_back(std::move(aItem)); }

private:
    std::vector<KilnJSONItemPtr> _list;
};

} // namespace Kiln::Json
