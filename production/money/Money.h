#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

/// A money pickup: the component by which the money pool's copies are found.
class Money : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Money>&) {}
};
