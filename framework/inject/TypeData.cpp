#include "framework/inject/TypeData.h"

namespace Kiln::Inject {

TypeData TypeData::Create(const Type& aType, bool aIsSingleton, std::shared_ptr<void> aInstance)
{
    TypeData data(aType);
    data._instance = std::move(aInstance);
    data._isSingleton = aIsSingleton;
    if (aType.members == nullptr)
        return data;
    for (InjectMember& member : aType.members()) {
        std::vector<InjectMember>& target = member.isProperty ? data._properties : data._fields;
        target.push_back(std::move(member));
    }
    return data;
}

} // namespace Kiln::Inject
