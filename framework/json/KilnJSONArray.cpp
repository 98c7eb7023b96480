#include "framework/json/KilnJSONArray.h"

#include "framework/json/KilnJSONBinaryTag.h"
#include "framework/json/KilnJSONFactory.h"
#include "framework/json/KilnJSONStreamWriter.h"

#include <algorithm>

namespace Kiln::Json {

void KilnJSONArray::Add(std::string_view, KilnJSONItemPtr aItem)
{
    if (aItem == nullptr)
        return;
    _list.push_back(std::move(aItem));
}

KilnJSONItemPtr KilnJSONArray::Remove(std::string_view aKey)
{
    const auto found = std::find_if(_list.begin(), _list.end(), [&](const KilnJSONItemPtr& aItem) { return aItem->Key() == aKey; });
    if (found == _list.end())
        return nullptr;
    KilnJSONItemPtr removed = std::move(*found);
    _list.erase(found);
    return removed;
}

KilnJSONItemPtr KilnJSONArray::Remove(int aIndex)
{
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= _list.size())
        return nullptr;
    KilnJSONItemPtr removed = std::move(_list[static_cast<size_t>(aIndex)]);
    _list.erase(_list.begin() + aIndex);
    return removed;
}

KilnJSONItemPtr KilnJSONArray::Remove(const KilnJSONItem* aItem)
{
    const auto found = std::find_if(_list.begin(), _list.end(), [&](const KilnJSONItemPtr& aEntry) { return aEntry.get() == aItem; });
    if (found == _list.end())
        return nullptr;
    KilnJSONItemPtr removed = std::move(*found);
    _list.erase(found);
    return removed;
}

KilnJSONItemPtr KilnJSONArray::Item(std::string_view aKey)
{
    return std::make_shared<KilnJSONFactory>(shared_from_this(), std::string(aKey));
}

void KilnJSONArray::SetItem(std::string_view aKey, KilnJSONItemPtr aItem) { Add(aKey, std::move(aItem)); }

KilnJSONItemPtr KilnJSONArray::Item(int aIndex)
{
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= _list.size())
        return std::make_shared<KilnJSONFactory>(shared_from_this());
    return _list[static_cast<size_t>(aIndex)];
}

void KilnJSONArray::SetItem(int aIndex, KilnJSONItemPtr aItem)
{
    if (aItem == nullptr)
        return;
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= _list.size()) {
        _list.push_back(std::move(aItem));
        return;
    }
    _list[static_cast<size_t>(aIndex)] = std::move(aItem);
}

std::shared_ptr<KilnJSONArray> KilnJSONArray::AsArray()
{
    return std::static_pointer_cast<KilnJSONArray>(shared_from_this());
}

void KilnJSONArray::AppendText(std::string& aOut)
{
    aOut += "[ ";
    for (size_t position = 0; position < _list.size(); ++position) {
        if (position > 0)
            aOut += ", ";
        _list[position]->AppendText(aOut);
    }
    aOut += " ]";
}

void KilnJSONArray::AppendExport(std::string& aOut, std::string& aPrefix)
{
    aOut.push_back('[');
    const size_t prefixLength = aPrefix.size();
    aPrefix += "   ";
    for (size_t position = 0; position < _list.size(); ++position) {
        if (position > 0)
            aOut += ", ";
        aOut.push_back('\n');
        aOut += aPrefix;
        _list[position]->AppendExport(aOut, aPrefix);
    }
    aPrefix.resize(prefixLength);
    aOut.push_back('\n');
    aOut += aPrefix;
    aOut.push_back(']');
}

void KilnJSONArray::Serialize(KilnJSONStreamWriter& aWriter)
{
    aWriter.WriteByte(static_cast<uint8_t>(KilnJSONBinaryTag::Array));
    aWriter.WriteInt32(static_cast<int32_t>(_list.size()));
    for (const KilnJSONItemPtr& element : _list)
        element->Serialize(aWriter);
}

} // namespace Kiln::Json
