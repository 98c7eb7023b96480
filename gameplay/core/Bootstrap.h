#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

/// Instantiates the templates of single-instance objects as its children when it wakes.
class Bootstrap : public Engine::Behaviour {
public:
    void Awake() override;

    static void Describe(Engine::TypeBuilder<Bootstrap>& aType) { aType.Field("_singletons", &Bootstrap::_singletons); }

private:
    std::vector<Engine::GameObject*> _singletons; ///< templates, in the order they are made
};
