#pragma once

#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"

/// One processing stage of an item, set on the item's template.
/// Data: {"Origin": "./Stage1", "TweenedPart": "./Stage1/Lid", "Cost": 4}.
struct ItemStageData {
    /// The child that shows the item at this stage. Its box collider (kept disabled: it is
    /// geometry only) gives the item's collider centre and size at this stage.
    Engine::GameObject* Origin = nullptr;
    /// Optional child that pops in (scales up from zero) when the item reaches this stage.
    Engine::GameObject* TweenedPart = nullptr;
    /// Money this stage adds to the item's price.
    int32_t Cost = 0;

    static void Describe(Engine::TypeBuilder<ItemStageData>& aType)
    {
        aType.Field("Origin", &ItemStageData::Origin)
            .Field("TweenedPart", &ItemStageData::TweenedPart)
            .Field("Cost", &ItemStageData::Cost);
    }
};
