/*
 * Builds small physics scenes and records what they report, for the tests that include it. The box
 * helper gives an object its place and collider, the body helper then puts such an object under
 * simulation, and the recorder, added as one more component, counts the trigger events that reach
 * it. No helper takes a World, so a test constructs one before calling them.
 */
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace PhysicsTest {

inline constexpr float Step = 0.02f;

/// Counts the trigger callbacks its object receives and logs them with the other side.
class TriggerRecorder : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider& aOther) override { Record("enter", aOther, enters); }
    void OnTriggerStay(Engine::Collider& aOther) override { Record("stay", aOther, stays); }
    void OnTriggerExit(Engine::Collider& aOther) override { Record("exit", aOther, exits); }

    int enters = 0;
    int stays = 0;
    int exits = 0;
    std::vector<std::string> log;

private:
    void Record(const char* aKind, Engine::Collider& aOther, int& aCount)
    {
        ++aCount;
        // A repeat of the last entry is counted but not logged, so one enter, 29 stays and one
        // exit leave three entries. Stays from two partners that take turns do not collapse, as
        // each differs from the entry before it.
        if (log.empty() || log.back() != std::string(aKind) + " " + aOther.gameObject().name())
            log.push_back(std::string(aKind) + " " + aOther.gameObject().name());
    }
};

inline Engine::GameObject& MakeBox(const std::string& aName, Engine::Vector3 aPosition, Engine::Vector3 aSize,
                                   bool aIsTrigger = false)
{
    Engine::GameObject& object = Engine::GameObject::Create(aName);
    object.transform().SetPosition(aPosition);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(aSize);
    box.SetIsTrigger(aIsTrigger);
    return object;
}

inline Engine::Rigidbody& AddBody(Engine::GameObject& aObject, bool aIsKinematic, bool aUseGravity = true)
{
    auto& body = aObject.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(aIsKinematic);
    body.SetUseGravity(aUseGravity);
    return body;
}

/// A static floor box whose top face is at height 0.
inline Engine::GameObject& MakeFloor() { return MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}); }

} // namespace PhysicsTest
