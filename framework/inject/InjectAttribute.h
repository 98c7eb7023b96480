#pragma once

#include <string>
#include <utility>

namespace Kiln::Inject {

/// Marks a member for injection; in a type's member list it travels with the member.
/// Key selects a keyed registration; empty means the default registration.
class InjectAttribute {
public:
    InjectAttribute() = default;
    explicit InjectAttribute(std::string aKey) : _key(std::move(aKey)) {}

    [[nodiscard]] const std::string& Key() const noexcept { return _key; }
    void SetKey(std::string aKey) { _key = std::move(aKey); }

private:
    std::string _key;
};

} // namespace Kiln::Inject
