/*
 * Keeps members in two parallel vectors, keys and items, where the same position belongs to the
 * same member and the order is that of insertion. Lookups go through Find, which scans small
 * objects and uses a hash table of positions for larger ones. That table is built on the first
 * lookup that needs it, extended by Put and thrown away by Remove. Text and byte output walk the
 * vectors, so they keep the member order.
 */
#include "framework/json/KilnJSONObject.h"

#include "framework/json/KilnJSONBinaryTag.h"
#include "framework/json/KilnJSONFactory.h"
#include "framework/json/KilnJSONStreamWriter.h"
#include "framework/utils/KilnRandom.h"

#include <functional>

namespace Kiln::Json {
namespace {

/// Objects of up to this many members are searched linearly.
constexpr size_t kLinearLimit = 8;

size_t HashKey(std::string_view aKey) noexcept { return std::hash<std::string_view>{}(aKey); }

} // namespace

void KilnJSONObject::Reserve(size_t aCount)
{
    _keys.reserve(aCount);
    _items.reserve(aCount);
}

// The capacity is a power of two, so that a mask can replace the modulo, and at least twice the
// number of keys: 9 keys need 18 slots and get 32, 17 keys get 64.
void KilnJSONObject::RebuildIndex() const
{
    size_t capacity = 16;
    while (capacity < _keys.size() * 2)
        capacity *= 2;
    _index.assign(capacity, 0);
    for (size_t position = 0; position < _keys.size(); ++position)
        IndexAt(position);
}

void KilnJSONObject::IndexAt(size_t aPosition) const
{
    const size_t mask = _index.size() - 1;
    size_t slot = HashKey(_keys[aPosition]) & mask;
    while (_index[slot] != 0)
        slot = (slot + 1) & mask;
    // Positions are stored plus one because 0 marks a free slot.
    _index[slot] = static_cast<uint32_t>(aPosition + 1);
}

// Although const, this may build the index, so lookups from several threads need a common lock.
int KilnJSONObject::Find(std::string_view aKey) const noexcept
{
    if (_keys.size() <= kLinearLimit) {
        for (size_t position = 0; position < _keys.size(); ++position)
            if (_keys[position] == aKey)
                return static_cast<int>(position);
        return -1;
    }
    if (_index.empty())
        RebuildIndex();
    const size_t mask = _index.size() - 1;
    // Probing ends at the first free slot. One always exists because the table is at most half
    // full.
    for (size_t slot = HashKey(aKey) & mask; _index[slot] != 0; slot = (slot + 1) & mask) {
        const uint32_t position = _index[slot] - 1;
        if (_keys[position] == aKey)
            return static_cast<int>(position);
    }
    return -1;
}

void KilnJSONObject::Put(std::string aKey, KilnJSONItemPtr aItem)
{
    const int existing = Find(aKey);
    // Has to happen before aItem and aKey are moved from below.
    aItem->SetKey(aKey);
    if (existing >= 0) {
        // Replacing keeps the member's position and its key, so the index stays valid.
        _items[static_cast<size_t>(existing)] = std::move(aItem);
        return;
    }
    _keys.push_back(std::move(aKey));
    _items.push_back(std::move(aItem));
    // No index exists yet; the next Find builds it if the object has more than 8 members by then.
    if (_index.empty())
        return;
    // Keep the load at or under one half; growing rebuilds, otherwise the new key is added.
    if (_keys.size() * 2 > _index.size())
        RebuildIndex();
    else
        IndexAt(_keys.size() - 1);
}

void KilnJSONObject::Add(std::string_view aKey, KilnJSONItemPtr aItem)
{
    if (aItem == nullptr)
        return;
    // An empty key is replaced by a generated one, so items added without a key do not overwrite
    // each other. SetItem, in contrast, stores under the empty key.
    Put(aKey.empty() ? Utils::KilnRandom::GetGuidDefault() : std::string(aKey), std::move(aItem));
}

KilnJSONItemPtr KilnJSONObject::Remove(std::string_view aKey)
{
    const int position = Find(aKey);
    if (position < 0)
        return nullptr;
    KilnJSONItemPtr removed = std::move(_items[static_cast<size_t>(position)]);
    _items.erase(_items.begin() + position);
    _keys.erase(_keys.begin() + position);
    // Erasing moves every later member down by one, so the stored positions no longer match. With
    // 12 members, removing position 2 turns 3 to 11 into 2 to 10. The next Find rebuilds the table
    // if it still needs one.
    _index.clear();
    return removed;
}

KilnJSONItemPtr KilnJSONObject::Item(std::string_view aKey)
{
    const int position = Find(aKey);
    if (position >= 0)
        return _items[static_cast<size_t>(position)];
    return std::make_shared<KilnJSONFactory>(shared_from_this(), std::string(aKey));
}

void KilnJSONObject::SetItem(std::string_view aKey, KilnJSONItemPtr aItem)
{
    if (aItem == nullptr)
        return;
    Put(std::string(aKey), std::move(aItem));
}

KilnJSONItemPtr KilnJSONObject::Item(int aIndex)
{
    // An index past the end gives a placeholder without a key, which holds a shared pointer to
    // this object until it is written.
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= _items.size())
        return std::make_shared<KilnJSONFactory>(shared_from_this());
    return _items[static_cast<size_t>(aIndex)];
}

void KilnJSONObject::SetItem(int aIndex, KilnJSONItemPtr aItem)
{
    if (aItem == nullptr || aIndex < 0 || static_cast<size_t>(aIndex) >= _items.size())
        return;
    // The new item takes over the key of the position it fills, so neither _keys nor the index
    // needs a change.
    aItem->SetKey(_keys[static_cast<size_t>(aIndex)]);
    _items[static_cast<size_t>(aIndex)] = std::move(aItem);
}

std::shared_ptr<KilnJSONObject> KilnJSONObject::AsObject()
{
    return std::static_pointer_cast<KilnJSONObject>(shared_from_this());
}

void KilnJSONObject::AppendText(std::string& aOut)
{
    aOut += "{ ";
    for (size_t position = 0; position < _items.size(); ++position) {
        if (position > 0)
            aOut += ", ";
        aOut.push_back('"');
        AppendEscaped(aOut, _keys[position]);
        aOut += "\": ";
        _items[position]->AppendText(aOut);
    }
    aOut += " }";
}

void KilnJSONObject::AppendExport(std::string& aOut, std::string& aPrefix)
{
    aOut.push_back('{');
    const size_t prefixLength = aPrefix.size();
    aPrefix += "   ";
    for (size_t position = 0; position < _items.size(); ++position) {
        if (position > 0)
            aOut += ", ";
        aOut.push_back('\n');
        aOut += aPrefix;
        aOut.push_back('"');
        AppendEscaped(aOut, _keys[position]);
        aOut += "\": ";
        _items[position]->AppendExport(aOut, aPrefix);
    }
    // Cut back before the closing brace, so that it lines up with the line the object began on. An
    // object without members gives the two braces on separate lines.
    aPrefix.resize(prefixLength);
    aOut.push_back('\n');
    aOut += aPrefix;
    aOut.push_back('}');
}

// The order is fixed by DeserializeAt: tag, 32-bit count, then each key directly followed by its
// item.
void KilnJSONObject::Serialize(KilnJSONStreamWriter& aWriter)
{
    aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::Object));
    aWriter.WriteInt32(static_cast<int32_t>(_items.size()));
    for (size_t position = 0; position < _items.size(); ++position) {
        aWriter.WriteString(_keys[position]);
        _items[position]->Serialize(aWriter);
    }
}

} // namespace Kiln::Json
