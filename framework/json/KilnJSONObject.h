#pragma once

#include "framework/json/KilnJSONItem.h"

#include <cstdint>

namespace Kiln::Json {

/// Members under string keys, visited in insertion order while nothing has been removed.
/// Look-up by key is linear for a few members and hashed beyond that.
class KilnJSONObject : public KilnJSONItem {
public:
    using KilnJSONItem::Add;
    using KilnJSONItem::Remove;

    /// An empty aKey gets a new GUID text (36 characters, lower-case 8-4-4-4-12). The item
    /// takes aKey as its key and replaces the member with that key, or is appended.
    void Add(std::string_view aKey, KilnJSONItemPtr aItem) override;
    /// Removes and returns the member under aKey, or nullptr.
    KilnJSONItemPtr Remove(std::string_view aKey) override;
    /// The member, or a new placeholder (aKey, this object).
    KilnJSONItemPtr Item(std::string_view aKey) override;
    void SetItem(std::string_view aKey, KilnJSONItemPtr aItem) override;
    /// The member at aIndex, or a new placeholder without key when out of range.
    KilnJSONItemPtr Item(int aIndex) override;
    /// In range: the new item takes the old one's key and place; out of range: nothing.
    void SetItem(int aIndex, KilnJSONItemPtr aItem) override;
    [[nodiscard]] std::span<const KilnJSONItemPtr> Children() const noexcept override { return _items; }
    [[nodiscard]] int NumChildren() const noexcept override { return static_cast<int>(_items.size()); }
    [[nodiscard]] bool ContainsKey(std::string_view aKey) const noexcept { return Find(aKey) >= 0; }
    /// The keys in visiting order, beside Children().
    [[nodiscard]] std::span<const std::string> Keys() const noexcept { return _keys; }

    std::shared_ptr<KilnJSONObject> AsObject() override;
    void AppendText(std::string& aOut) override;
    void AppendExport(std::string& aOut, std::string& aPrefix) override;
    void Serialize(KilnJSONStreamWriter& aWriter) override;

    /// Adds or replaces the member under aKey as it stands, an empty key included (readers
    /// use this: a document's "" key is kept, not replaced by a GUID).
    void AddMember(std::string aKey, KilnJSONItemPtr aItem) { Put(std::move(aKey), std::move(aItem)); }
    /// Reserves room for aCount members.
    void Reserve(size_t aCount);

private:
    /// The position of aKey's member, or -1.
    [[nodiscard]] int Find(std::string_view aKey) const noexcept;
    void Put(std::string aKey, KilnJSONItemPtr aItem);
    void IndexAt(size_t aPosition) const;
    void RebuildIndex() const;

    std::vector<std::string> _keys;
    std::vector<KilnJSONItemPtr> _items;
    /// Open-addressed hash of positions + 1 (0 is free); built lazily once the object is
    /// large and dropped on removal.
    mutable std::vector<uint32_t> _index;
};

} // namespace Kiln::Json
