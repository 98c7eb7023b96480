#pragma once

#include "platform/core/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Kiln::Fsm {

/// One state of a KilnFsmAgent, a component on the state's own object. The agent calls the
/// hooks; each does nothing unless overridden. Only the current state's object is active.
class KilnFsmState : public Engine::Behaviour {
public:
    /// Once, when the agent builds its machine, with the agent's object.
    virtual void Create(Engine::GameObject& aGameObject) { (void)aGameObject; }
    /// When the state becomes current (its object already active).
    virtual void Enter() {}
    /// Every frame while current. May switch the agent's state; the new state's Execute
    /// then first runs in the next frame.
    virtual void Execute() {}
    /// When the state stops being current (its object deactivated right after).
    virtual void Exit() {}
};

} // namespace Kiln::Fsm
