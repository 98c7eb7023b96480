#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {
class Collider;
}

/// The trigger around the player that pulls money pickups in: every physics step, each
/// money pickup staying in it is told to fly to this object's transform.
class MoneyMagnet : public Engine::Behaviour {
public:
    void OnTriggerStay(Engine::Collider& aOther) override;

    static void Describe(Engine::TypeBuilder<MoneyMagnet>&) {}
};
