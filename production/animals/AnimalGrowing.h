#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

/// Drives an animal's eating animation: every frame a change of `isEat` is sent to the
/// animator's "IsEat" (bool). Only changes reach the animator.
class AnimalGrowing : public Engine::Behaviour {
public:
    void Awake() override { _t = &transform(); }
    void Update() override;

    static void Describe(Engine::TypeBuilder<AnimalGrowing>& aType)
    {
        aType.Field("animator", &AnimalGrowing::animator).Field("isEat", &AnimalGrowing::isEat);
    }

    Engine::Animator* animator = nullptr;
    bool isEat = false; ///< the animal is eating

private:
    Engine::Transform* _t = nullptr;
    bool _isEat = false; ///< the value last sent to the animator
};
