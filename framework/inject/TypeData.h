#pragma once

#include "framework/inject/InjectAttribute.h"
#include "framework/inject/MemberList.h"
#include "framework/inject/Type.h"

#include <memory>
#include <vector>

namespace Kiln::Inject {

/// What the container keeps per implementation type: the one instance (a singleton once made,
/// or the ready instance) and the injected members, scanned once.
class TypeData {
public:
    /// Scans aType's member list: fields into Fields, properties into Properties, each in
    /// declaration order.
    [[nodiscard]] static TypeData Create(const Type& aType, bool aIsSingleton, std::shared_ptr<void> aInstance);

    [[nodiscard]] const Type& GetType() const noexcept { return _type; }
    [[nodiscard]] const std::shared_ptr<void>& Instance() const noexcept { return _instance; }
    void SetInstance(std::shared_ptr<void> aInstance) { _instance = std::move(aInstance); }
    [[nodiscard]] const std::vector<InjectMember>& Properties() const noexcept { return _properties; }
    [[nodiscard]] const std::vector<InjectMember>& Fields() const noexcept { return _fields; }
    [[nodiscard]] bool IsSingleton() const noexcept { return _isSingleton; }

private:
    explicit TypeData(const Type& aType) : _type(aType) {}

    Type _type;
    std::shared_ptr<void> _instance;
    std::vector<InjectMember> _properties;
    std::vector<InjectMember> _fields;
    bool _isSingleton = false;
};

} // namespace Kiln::Inject
