#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln::Json {

class KilnJSONArray;
class KilnJSONItem;
class KilnJSONObject;
class KilnJSONStreamReader;
class KilnJSONStreamWriter;

/// Items are shared: a container holds its members by this pointer, and a reader may keep
/// one after the container is gone. Make items with std::make_shared only (placeholders
/// and AsObject/AsArray hand out pointers to themselves).
using KilnJSONItemPtr = std::shared_ptr<KilnJSONItem>;

/// The base of every node of a Kiln JSON tree: a key (empty at first) and a value held as
/// text. The base is an empty leaf: adding, removing and indexing do nothing or return
/// nullptr, and it has no children. Typed access converts the text on every read and write
/// (see KilnJSONText for the forms).
///
/// Readers and writers nest at most MaxDepth levels; Parse and Deserialize refuse deeper
/// input, so a tree read from outside can always be written and destroyed.
class KilnJSONItem : public std::enable_shared_from_this<KilnJSONItem> {
public:
    /// Containers nested deeper than this are refused by the readers.
    static constexpr int MaxDepth = 256;

    KilnJSONItem() = default;
    KilnJSONItem(const KilnJSONItem&) = delete;
    KilnJSONItem& operator=(const KilnJSONItem&) = delete;
    virtual ~KilnJSONItem() = default;

    /// Add("", aItem).
    virtual void Add(KilnJSONItemPtr aItem);
    /// Wraps aValue in a new KilnJSONData and adds it under aKey.
    virtual void Add(std::string_view aKey, std::string aValue);
    /// Adds aItem under aKey; the base does nothing.
    virtual void Add(std::string_view aKey, KilnJSONItemPtr aItem);
    /// The removed member, or nullptr.
    virtual KilnJSONItemPtr Remove(std::string_view aKey);
    virtual KilnJSONItemPtr Remove(int aIndex);
    /// Removes that very item; it, or nullptr.
    virtual KilnJSONItemPtr Remove(const KilnJSONItem* aItem);
    /// The member under aKey. Containers give a placeholder (KilnJSONFactory) for a missing
    /// one, so test the result with IsNothing; the base gives nullptr.
    virtual KilnJSONItemPtr Item(std::string_view aKey);
    virtual void SetItem(std::string_view aKey, KilnJSONItemPtr aItem);
    /// The member at aIndex in visiting order; a placeholder when out of range.
    virtual KilnJSONItemPtr Item(int aIndex);
    virtual void SetItem(int aIndex, KilnJSONItemPtr aItem);
    /// The members in visiting order; empty for leaves. Valid until the container changes.
    [[nodiscard]] virtual std::span<const KilnJSONItemPtr> Children() const noexcept { return {}; }

    /// Whether Query(aQuery) finds an item.
    [[nodiscard]] bool QueryCheck(std::string_view aQuery);
    /// Walks aQuery's "."-separated parts: a part that reads as a 32-bit integer indexes by
    /// position, any other by key. nullptr as soon as a step finds nothing or a placeholder.
    [[nodiscard]] KilnJSONItemPtr Query(std::string_view aQuery);

    /// The indented text form; members of a container go on lines of their own, starting
    /// with aPrefix and three spaces per level.
    [[nodiscard]] std::string Export(std::string_view aPrefix = "");
    /// The compact text form: "{ "a": 1, "b": [ "x" ] }".
    [[nodiscard]] std::string ToString();

    [[nodiscard]] const std::string& Key() const noexcept { return _key; }
    void SetKey(std::string aKey) { _key = std::move(aKey); }
    /// The value's text ("" for containers).
    [[nodiscard]] virtual const std::string& Value();
    virtual void SetValue(std::string aValue);
    [[nodiscard]] bool HasChildren() const noexcept { return NumChildren() > 0; }
    [[nodiscard]] virtual int NumChildren() const noexcept { return 0; }

    [[nodiscard]] virtual int AsInt();
    virtual void SetAsInt(int aValue);
    [[nodiscard]] virtual float AsFloat();
    virtual void SetAsFloat(float aValue);
    [[nodiscard]] virtual double AsDouble();
    virtual void SetAsDouble(double aValue);
    [[nodiscard]] virtual bool AsBool();
    virtual void SetAsBool(bool aValue);
    [[nodiscard]] virtual Engine::Vector2 AsVector2();
    virtual void SetAsVector2(Engine::Vector2 aValue);
    [[nodiscard]] virtual Engine::Vector3 AsVector3();
    virtual void SetAsVector3(Engine::Vector3 aValue);
    [[nodiscard]] virtual Engine::Quaternion AsQuaternion();
    virtual void SetAsQuaternion(Engine::Quaternion aValue);
    [[nodiscard]] virtual Engine::Color AsColor();
    virtual void SetAsColor(const Engine::Color& aValue);
    /// This item when it is an object / array, otherwise nullptr.
    [[nodiscard]] virtual std::shared_ptr<KilnJSONObject> AsObject();
    [[nodiscard]] virtual std::shared_ptr<KilnJSONArray> AsArray();

    /// Appends the stream form of this item; the base writes nothing.
    virtual void Serialize(KilnJSONStreamWriter& aWriter);
    /// Reads one item of the stream form. Throws KilnJSONException on an unknown tag, a
    /// negative count, nesting past MaxDepth or bytes that end too early.
    [[nodiscard]] static KilnJSONItemPtr Deserialize(KilnJSONStreamReader& aReader);
    void SaveToStream(std::ostream& aStream);
    /// Reads the rest of aStream as the stream form.
    [[nodiscard]] static KilnJSONItemPtr LoadFromStream(std::istream& aStream);
    /// Standard Base64 of the stream form.
    [[nodiscard]] std::string SaveToBase64();
    /// Throws KilnJSONException for text that is not Base64, or as Deserialize.
    [[nodiscard]] static KilnJSONItemPtr LoadFromBase64(std::string_view aBase64);

    /// Writes Export("") and a line break, creating the folder; false when it cannot write.
    bool SaveToFileAsText(const std::string& aFileName);
    /// Joins the file's lines without separators and parses them; throws KilnJSONException
    /// "KilnJSONItem LoadFromTextFile: File `name` not found." when there is no such file.
    [[nodiscard]] static KilnJSONItemPtr LoadFromFileAsText(const std::string& aFileName);
    bool SaveToFileAsStream(const std::string& aFileName);
    /// Throws KilnJSONException when the file is missing or as Deserialize.
    [[nodiscard]] static KilnJSONItemPtr LoadFromFileAsStream(const std::string& aFileName);

    /// aText with backspace, tab, line feed, form feed, carriage return, '"' and '\\'
    /// written as their two-character escapes.
    [[nodiscard]] static std::string Escape(std::string_view aText);
    static void AppendEscaped(std::string& aOut, std::string_view aText);

    /// Identity, except that a placeholder also equals nullptr.
    [[nodiscard]] virtual bool Equals(const KilnJSONItem* aOther) const noexcept { return aOther == this; }
    /// Whether aItem is nullptr or a placeholder for a missing member.
    [[nodiscard]] static bool IsNothing(const KilnJSONItemPtr& aItem) noexcept
    {
        return aItem == nullptr || aItem->Equals(nullptr);
    }

    /// Appends the compact text form to aOut.
    virtual void AppendText(std::string& aOut);
    /// Appends the indented form; aPrefix is the current line start and may grow during
    /// the call, but is restored before it returns.
    virtual void AppendExport(std::string& aOut, std::string& aPrefix);

protected:
    std::string _key;
    std::string _value;
};

} // namespace Kiln::Json
