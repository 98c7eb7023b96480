#pragma once

#include "framework/inject/InjectAttribute.h"
#include "framework/inject/TypeId.h"

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kiln::Inject {

/// One injected member of a type: its attribute, whether it is a property (set through a
/// setter) or a field, the declared type to resolve, and how to store the resolved object.
struct InjectMember {
    InjectAttribute attribute;
    bool isProperty = false;
    TypeId declaredType;
    /// Stores aValue (a pointer to the declared type) into aObject (a pointer to the injected type).
    std::function<void(void* aObject, void* aValue)> assign;
};

/// The explicit list of a type's injected members, declared once beside the members:
///
///     static void InjectMembers(Kiln::Inject::MemberList<LobbyController>& aList)
///     {
///         aList.Field(&LobbyController::levelManager).Property(&LobbyController::SetRoot, "ui");
///     }
///
/// Fields take `U*` members, properties setters of one `U*` argument. The order of the calls
/// is the declaration order; the container fills every field before any property. A derived
/// type without a list of its own injects the list of the base that declares one; a derived
/// list takes its base's members with Inherit<Base>().
template <typename T>
class MemberList {
public:
    template <typename TClass, typename U>
        requires std::derived_from<T, TClass>
    MemberList& Field(U* TClass::*aField, std::string aKey = {})
    {
        _members.push_back({InjectAttribute(std::move(aKey)), false, TypeId::Of<U>(),
                            [aField](void* aObject, void* aValue) {
                                static_cast<T*>(aObject)->*aField = static_cast<U*>(aValue);
                            }});
        return *this;
    }

    template <typename TClass, typename U>
        requires std::derived_from<T, TClass>
    MemberList& Property(void (TClass::*aSetter)(U*), std::string aKey = {})
    {
        _members.push_back({InjectAttribute(std::move(aKey)), true, TypeId::Of<U>(),
                            [aSetter](void* aObject, void* aValue) {
                                (static_cast<T*>(aObject)->*aSetter)(static_cast<U*>(aValue));
                            }});
        return *this;
    }

    /// Appends the members of TBase's own list, in its order.
    template <typename TBase>
        requires std::derived_from<T, TBase>
    MemberList& Inherit()
    {
        MemberList<TBase> baseList;
        TBase::InjectMembers(baseList);
        for (InjectMember& member : baseList.Take()) {
            member.assign = [inner = std::move(member.assign)](void* aObject, void* aValue) {
                inner(static_cast<TBase*>(static_cast<T*>(aObject)), aValue);
            };
            _members.push_back(std::move(member));
        }
        return *this;
    }

    [[nodiscard]] std::vector<InjectMember> Take() { return std::move(_members); }

private:
    std::vector<InjectMember> _members;
};

namespace Detail {

template <typename TFunction>
struct ListOwner;
template <typename TClass>
struct ListOwner<void (*)(MemberList<TClass>&)> {
    using Type = TClass;
};

template <typename T>
concept HasInjectMembers = requires { &T::InjectMembers; };

/// The injected members of T, from T's own list or from the base that declares one.
template <typename T>
std::vector<InjectMember> MembersOf()
{
    if constexpr (HasInjectMembers<T>) {
        using Owner = typename ListOwner<decltype(&T::InjectMembers)>::Type;
        MemberList<T> list;
        if constexpr (std::same_as<Owner, T>)
            T::InjectMembers(list);
        else
            list.template Inherit<Owner>();
        return list.Take();
    } else {
        return {};
    }
}

} // namespace Detail

} // namespace Kiln::Inject
