#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Brindle {

/// The lobby's drag hint: a hand that steers along its way-points, round and round.
class TutorialDragToMove : public UIElement {
public:
    Engine::Transform* handPivot = nullptr;       ///< editor
    float maxVelocity = 12.0f;                    ///< editor
    float maxForce = 12.0f;                       ///< editor
    float maxSpeed = 12.0f;                       ///< editor
    float arriveDistance = 50.0f;                 ///< editor, UI units
    float mass = 2.0f;                            ///< editor
    std::vector<Engine::Transform*> wayPoints;    ///< editor

    [[nodiscard]] int Index() const noexcept { return _index; }

    void Awake() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<TutorialDragToMove>& aType);

private:
    int _index = 0;
    Engine::Vector3 _currentPoint;
    Engine::Vector3 _desiredVelocity;
    Engine::Vector3 _steering;
    Engine::Vector3 _velocity;
};

} // namespace Brindle
