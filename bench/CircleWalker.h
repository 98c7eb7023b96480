#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

/// A body the benchmarks walk round a circle about the origin, one step per physics step.
class CircleWalker : public Engine::Behaviour {
public:
    void FixedUpdate() override
    {
        angle += 0.02f;
        body->MovePosition({std::cos(angle) * radius, 0.5f, std::sin(angle) * radius});
    }
    Engine::Rigidbody* body = nullptr;
    float radius = 12.0f;
    float angle = 0.0f;
};
