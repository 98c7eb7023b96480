#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

class Inventory;
namespace Engine {
class Transform;
} // namespace Engine

/// Makes a carried pile sway as its carrier walks: the pile bends back against the walk and
/// rocks a little from side to side in step, more toward its top and the faster the carrier
/// goes. Only the items' look moves (the children of each carried item, where their meshes
/// are); the items themselves, their colliders and every position the game reads stay where
/// the inventory puts them. An item that leaves the pile gets its look back upright.
/// Sits beside the `Inventory` whose pile it sways (`_inventory`, else the one on its object).
class StackSway : public Engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder<StackSway>& aType);

private:
    /// Puts the look of every item swayed last frame upright again.
    void Straighten();

    Inventory* _inventory = nullptr; ///< editor: the pile; else the inventory on this object
    float _fullSpeed = 4.0f;         ///< editor: carrier speed (units/s) at which the sway is full
    float _bend = 0.02f;             ///< editor: backward shift per unit of height squared at full speed
    float _rock = 0.008f;            ///< editor: side-to-side shift per unit of height squared at full speed
    float _stepsPerSecond = 1.8f;    ///< editor: rocking cycles a second
    float _response = 6.0f;          ///< editor: how fast the sway follows the speed (1/s)
    Engine::Vector3 _lastPosition;
    Engine::Vector3 _velocity;       ///< smoothed, in the pile's own space, level
    bool _hasLastPosition = false;
    std::vector<Engine::Transform*> _swayed; ///< items whose look was moved last frame
};
