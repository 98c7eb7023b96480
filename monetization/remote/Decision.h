#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace Brindle {

/// What an A/B test's selected key does; the base does nothing.
class Decision : public Engine::Behaviour {
public:
    virtual void Execute() {}

    static void Describe(Engine::TypeBuilder<Decision>& aType) { aType.Method("Execute", &Decision::Execute); }
};

/// Sample decisions for wiring a test: each logs which one ran.
class DecisionA : public Decision {
public:
    void Execute() override;
};

class DecisionB : public Decision {
public:
    void Execute() override;
};

} // namespace Brindle
