#pragma once

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

/// A machine over a belt: every item entering its trigger is raised to
/// `_processedItemStage`, which adds that stage's cost to the item's price. The machine
/// sits on the object of its trigger collider; items are told apart by their first
/// behaviour being upgradeable.
class Machine : public Engine::Behaviour {
public:
    /// Animator trigger fired for every item that passes.
    static constexpr std::string_view OperateTrigger = "Operate";

    [[nodiscard]] int ProcessedItemStage() const noexcept { return _processedItemStage; }

    void OnTriggerEnter(Engine::Collider& aOther) override;

    static void Describe(Engine::TypeBuilder<Machine>& aType)
    {
        aType.Field("_animator", &Machine::_animator)
            .Field("_particleSystem", &Machine::_particleSystem)
            .Field("_processedItemStage", &Machine::_processedItemStage);
    }

private:
    void Operate();

    Engine::Animator* _animator = nullptr;             ///< optional
    Engine::ParticleSystem* _particleSystem = nullptr; ///< optional
    int _processedItemStage = 1;                       ///< the absolute stage items are raised to
};
