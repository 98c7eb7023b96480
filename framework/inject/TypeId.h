#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

namespace Kiln::Inject {

namespace Detail {

struct TypeRecord {
    std::string_view fullName;
    std::string_view name;
};

/// The qualified name of T as the compiler spells it, read from the function signature so
/// that it works for incomplete types too.
std::string_view FullNameFromSignature(std::string_view aSignature) noexcept;
/// The last component of a qualified name: namespaces and enclosing classes dropped.
std::string_view SimpleName(std::string_view aFullName) noexcept;

template <typename T>
const TypeRecord& RecordOf() noexcept
{
    static const std::string_view fullName = FullNameFromSignature(__PRETTY_FUNCTION__);
    static const TypeRecord record{fullName, SimpleName(fullName)};
    return record;
}

} // namespace Detail

/// Identity of a type: equal for the same type in every translation unit. Works for
/// incomplete types, so a member may be injected through a forward declaration.
class TypeId {
public:
    template <typename T>
    [[nodiscard]] static TypeId Of() noexcept
    {
        return TypeId(&Detail::RecordOf<std::remove_cv_t<T>>());
    }

    /// The qualified name, e.g. "Kiln::Inject::IServiceLocator".
    [[nodiscard]] std::string_view FullName() const noexcept { return _record->fullName; }
    /// The name without namespaces, e.g. "IServiceLocator".
    [[nodiscard]] std::string_view Name() const noexcept { return _record->name; }

    bool operator==(const TypeId& aOther) const noexcept { return _record == aOther._record; }
    [[nodiscard]] std::size_t Hash() const noexcept { return std::hash<const void*>{}(_record); }

private:
    explicit TypeId(const Detail::TypeRecord* aRecord) noexcept : _record(aRecord) {}

    const Detail::TypeRecord* _record;
};

} // namespace Kiln::Inject

template <>
struct std::hash<Kiln::Inject::TypeId> {
    std::size_t operator()(const Kiln::Inject::TypeId& aId) const noexcept { return aId.Hash(); }
};
