#pragma once

#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"

/// One pool of the `ObjectPooler`, set in data: {"Prefab": "@Items/Tomato", "InitialCount": 10, "IsDynamic": true}.
struct ObjectPoolItem {
    ObjectPoolItem() = default;
    ObjectPoolItem(Engine::GameObject* aPrefab, int aInitialCount, bool aIsDynamic)
        : Prefab(aPrefab), InitialCount(aInitialCount), IsDynamic(aIsDynamic)
    {
    }

    Engine::GameObject* Prefab = nullptr; ///< the template copied into the pool (borrowed)
    int InitialCount = 0;                 ///< copies made when the pool is built
    bool IsDynamic = true;                ///< whether the pool grows by one copy when every object is in use

    static void Describe(Engine::TypeBuilder<ObjectPoolItem>& aType)
    {
        aType.Field("Prefab", &ObjectPoolItem::Prefab)
            .Field("InitialCount", &ObjectPoolItem::InitialCount)
            .Field("IsDynamic", &ObjectPoolItem::IsDynamic);
    }
};
