#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {
class MeshRenderer;
} // namespace Engine

/// The look of a money pickup, on the object that holds its mesh (a child of the body, so
/// physics never sees it): a slow turn about the vertical axis and, every `_glintInterval`
/// seconds, a short bright flash added to the mesh's light. Pickups flash at different
/// moments, each from a phase taken from where it was first enabled. Visual only: it moves
/// and lights nothing the game reads.
class MoneyGlint : public Engine::Behaviour {
public:
    /// The flash's strength at aSeconds into its cycle: 0 outside the first aDuration
    /// seconds of every aInterval, rising to 1 and back within them.
    [[nodiscard]] static float GlintAt(float aSeconds, float aInterval, float aDuration) noexcept;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<MoneyGlint>& aType);

private:
    Engine::MeshRenderer* _mesh = nullptr;       ///< editor: the mesh that flashes; else the one on this object
    float _spinSpeed = 90.0f;                    ///< editor: degrees a second about y
    float _glintInterval = 3.0f;                 ///< editor: seconds from one flash to the next
    float _glintDuration = 0.25f;                ///< editor: seconds a flash lasts
    Engine::Color _glintColor{0.9f, 0.85f, 0.5f, 1.0f}; ///< editor: light added at the flash's height
    float _phase = 0.0f;                         ///< seconds this pickup's cycle runs ahead
};
