#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <cstdint>

namespace Engine {
class BoxCollider;
class Rigidbody;
class Transform;
} // namespace Engine

/// A money pickup: a physics body thrown from a sales counter that tumbles and settles on
/// the floor, becomes collectable `_delayBeforePickup` seconds after its launch, is frozen
/// where it came to rest, and is pulled into the player by the magnet.
///
/// Pickups are pooled (pool 0 of the `ObjectPooler`): a launch activates one, a pickup
/// deactivates it, which gives it back. Life: launched (collider off for
/// `ColliderOffDelay`, not collectable) -> collectable (frozen once at rest) ->
/// magnetised (`MagnetDuration`) -> picked up (cash added, label shown, deactivated).
class Money : public Engine::Behaviour {
public:
    /// Seconds the collider stays off after a launch, so the pickup leaves the counter.
    static constexpr float ColliderOffDelay = 0.1f;
    /// Seconds the pickup takes to fly into the magnet's holder while shrinking to nothing.
    static constexpr float MagnetDuration = 0.25f;
    /// World units below its launch point at which a falling pickup counts as off the stage
    /// and is put back where it was thrown from.
    static constexpr float FallLimit = 10.0f;

    /// The cash this pickup is worth.
    [[nodiscard]] int32_t Value() const noexcept { return _value; }
    void SetValue(int32_t aValue) noexcept { _value = aValue; }
    /// True from `_delayBeforePickup` seconds after a launch until the magnet takes it.
    [[nodiscard]] bool CanBePickedUp() const noexcept { return _canBePickedUp; }
    /// True while the body is held still: from coming to rest once collectable, and while
    /// magnetised; a launch sets it free.
    [[nodiscard]] bool IsFrozen() const;

    /// Throws the pickup from where it stands: collider off for ColliderOffDelay, not
    /// collectable for `_delayBeforePickup`, the body dynamic, the object activated, and
    /// aDirection x aPower applied once as a force (over one physics step, mass counts).
    void Launch(Engine::Vector3 aDirection, float aPower);
    /// Called by the magnet every physics step while the pickup is in reach; does nothing
    /// unless collectable. Freezes the body and flies the pickup to where aTarget stands
    /// now over MagnetDuration, shrinking it; on arrival Pickup().
    void Magnetize(Engine::Transform& aTarget);
    /// Raises a Dollar label with the value at the pickup's position, adds the value to the
    /// player's cash and deactivates the pickup (back to its pool).
    void Pickup();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<Money>& aType);

private:
    /// Once: the body and collider from the editor, else those on the pickup's object.
    void TakeParts();
    void SetFrozen(bool aIsFrozen);
    void ShowLabel();
    void AddToCash();

    Engine::Rigidbody* _rigidbody = nullptr;    ///< editor: the pickup's body (on its own object)
    Engine::BoxCollider* _collider = nullptr;   ///< editor: its solid box
    int32_t _value = 1;                         ///< editor: cash the pickup is worth
    float _delayBeforePickup = 1.0f;            ///< editor: seconds after launch before it can be collected
    float _sleepThreshold = 5.0f;               ///< editor: the body's sleep threshold (m²/s²)
    int32_t _flyingCoins = 0;                   ///< editor: coin icons that fly from the pickup to the cash counter
    float _launchTimestamp = 0.0f;              ///< game time after which the collider goes back on; 0: none
    Engine::Vector3 _launchPosition;            ///< where the last launch threw it from
    float _pickupTimestamp = 0.0f;              ///< game time after which it becomes collectable; 0: none
    bool _canBePickedUp = false;
    bool _isPartsTaken = false;
    Engine::Tween _tweenMove;
    Engine::Tween _tweenScale;
};
