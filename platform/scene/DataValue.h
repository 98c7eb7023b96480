#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// A JSON-shaped value read from a data file: null, boolean, number, string, array or
/// object (members in file order). The loader builds these; field readers consume them.
class DataValue {
public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, DataValue>;

    DataValue() = default;
    static DataValue Bool(bool aValue);
    static DataValue Number(double aValue);
    static DataValue String(std::string aValue);
    static DataValue Array(std::vector<DataValue> aItems = {});
    static DataValue Object(std::vector<Member> aMembers = {});
    /// Parses JSON text; on failure returns false and describes the fault in aError.
    static bool Parse(std::string_view aText, DataValue& aResult, std::string& aError);

    [[nodiscard]] Kind kind() const noexcept { return _kind; }
    [[nodiscard]] bool IsNull() const noexcept { return _kind == Kind::Null; }
    [[nodiscard]] bool IsBool() const noexcept { return _kind == Kind::Bool; }
    [[nodiscard]] bool IsNumber() const noexcept { return _kind == Kind::Number; }
    [[nodiscard]] bool IsString() const noexcept { return _kind == Kind::String; }
    [[nodiscard]] bool IsArray() const noexcept { return _kind == Kind::Array; }
    [[nodiscard]] bool IsObject() const noexcept { return _kind == Kind::Object; }
    [[nodiscard]] static std::string_view KindName(Kind aKind) noexcept;

    [[nodiscard]] bool AsBool() const noexcept { return _bool; }
    [[nodiscard]] double AsNumber() const noexcept { return _number; }
    [[nodiscard]] const std::string& AsString() const noexcept { return _string; }
    [[nodiscard]] const std::vector<DataValue>& Items() const noexcept { return _items; }
    [[nodiscard]] std::vector<DataValue>& Items() noexcept { return _items; }
    [[nodiscard]] const std::vector<Member>& Members() const noexcept { return _members; }
    [[nodiscard]] std::vector<Member>& Members() noexcept { return _members; }
    /// Member by name, or nullptr.
    [[nodiscard]] const DataValue* Find(std::string_view aName) const noexcept;
    [[nodiscard]] DataValue* Find(std::string_view aName) noexcept;
    /// Sets or adds a member (objects only).
    void Set(std::string aName, DataValue aValue);
    /// Compact JSON text of this value.
    [[nodiscard]] std::string ToJson() const;

private:
    Kind _kind = Kind::Null;
    bool _bool = false;
    double _number = 0.0;
    std::string _string;
    std::vector<DataValue> _items;
    std::vector<Member> _members;
};

} // namespace Engine
