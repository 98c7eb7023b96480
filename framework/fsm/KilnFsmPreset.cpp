/*
 * Registers the preset's members with the type builder under string names and looks up properties
 * by name. Each string is given separately from its member pointer, so renaming a member does not
 * change the registered name.
 */
#include "framework/fsm/KilnFsmPreset.h"

#include "platform/core/GameObject.h"

namespace Kiln::Fsm {

void KilnFsmPreset::StateItem::Describe(Engine::TypeBuilder<StateItem>& aType)
{
    aType.Field("name", &StateItem::name)
        .Field("prefab", &StateItem::prefab)
        .Field("position", &StateItem::position)
        .Field("isDefault", &StateItem::isDefault);
}

void KilnFsmPreset::TransitionItem::Describe(Engine::TypeBuilder<TransitionItem>& aType)
{
    aType.Field("fromStateIndex", &TransitionItem::fromStateIndex).Field("toStateIndex", &TransitionItem::toStateIndex);
}

void KilnFsmPreset::PropItem::Describe(Engine::TypeBuilder<PropItem>& aType)
{
    // All three value fields are registered whatever the kind is; kind itself does not restrict
    // them.
    aType.Field("name", &PropItem::name)
        .Field("kind", &PropItem::kind)
        .Field("boolValue", &PropItem::boolValue)
        .Field("intValue", &PropItem::intValue)
        .Field("floatValue", &PropItem::floatValue);
}

void KilnFsmPreset::Describe(Engine::TypeBuilder<KilnFsmPreset>& aType)
{
    aType.Field("name", &KilnFsmPreset::name)
        .Field("states", &KilnFsmPreset::states)
        .Field("transitions", &KilnFsmPreset::transitions)
        .Field("properties", &KilnFsmPreset::properties);
}

const KilnFsmPreset::PropItem* KilnFsmPreset::FindProperty(std::string_view aName) const
{
    // Iterates by reference because the address of the stored element is returned. That pointer
    // can dangle once properties is resized; with duplicate names the earlier entry wins.
    for (const PropItem& property : properties)
        if (property.name == aName)
            return &property;
    return nullptr;
}

} // namespace Kiln::Fsm
