#pragma once

#include "framework/json/KilnJSONItem.h"

#include <optional>

namespace Kiln::Json {

/// A placeholder for a member that does not exist yet, handed out by a container's Item()
/// for a missing key or index. The first write through it (or a typed read, which stores
/// the default) creates the member in its parent, once; after that it has no parent and
/// further writes do nothing. Item() on a placeholder gives a further placeholder with
/// this one as parent, so root["a"]["b"] creates the whole path on the first write.
/// A placeholder equals nullptr (see KilnJSONItem::IsNothing).
class KilnJSONFactory : public KilnJSONItem {
public:
    /// A placeholder for aKey in aParent, or for a positional member without aKey.
    explicit KilnJSONFactory(KilnJSONItemPtr aParent, std::optional<std::string> aKey = std::nullopt)
        : _parentItem(std::move(aParent)), _factoryKey(std::move(aKey))
    {
        if (_factoryKey)
            _key = *_factoryKey;
    }

    /// Stores a new array holding aItem.
    void Add(KilnJSONItemPtr aItem) override;
    using KilnJSONItem::Add;
    /// Stores a new object holding aItem under aKey.
    void Add(std::string_view aKey, KilnJSONItemPtr aItem) override;
    KilnJSONItemPtr Item(std::string_view aKey) override;
    /// Stores a new object holding aItem under aKey.
    void SetItem(std::string_view aKey, KilnJSONItemPtr aItem) override;
    KilnJSONItemPtr Item(int aIndex) override;
    /// Stores a new array holding aItem.
    void SetItem(int aIndex, KilnJSONItemPtr aItem) override;

    /// Stores an empty value and returns "".
    const std::string& Value() override;
    void SetValue(std::string aValue) override;
    int AsInt() override;
    void SetAsInt(int aValue) override;
    float AsFloat() override;
    void SetAsFloat(float aValue) override;
    double AsDouble() override;
    void SetAsDouble(double aValue) override;
    bool AsBool() override;
    void SetAsBool(bool aValue) override;
    /// Stores and returns a new empty object / array.
    std::shared_ptr<KilnJSONObject> AsObject() override;
    std::shared_ptr<KilnJSONArray> AsArray() override;

    [[nodiscard]] bool Equals(const KilnJSONItem* aOther) const noexcept override
    {
        return aOther == nullptr || aOther == this;
    }
    /// "KilnJSONFactory".
    void AppendText(std::string& aOut) override;
    /// Nothing.
    void AppendExport(std::string& aOut, std::string& aPrefix) override;

    /// Whether the member has not been created yet.
    [[nodiscard]] bool IsPending() const noexcept { return _parentItem != nullptr; }

private:
    /// Hands aItem to the parent (under the key when there is one) and forgets the parent.
    void Set(KilnJSONItemPtr aItem);

    KilnJSONItemPtr _parentItem;
    std::optional<std::string> _factoryKey;
};

} // namespace Kiln::Json
