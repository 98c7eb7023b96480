#pragma once

#include "platform/core/Behaviour.h"

namespace Engine {

template <typename T> class TypeBuilder;

/// The opacity of a subtree: its alpha multiplies every widget on its object and below,
/// and with `interactable` off nothing in the subtree is a hit target.
class UIOpacityGroup final : public Behaviour {
public:
    [[nodiscard]] float alpha() const noexcept { return _alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float aAlpha) noexcept;
    [[nodiscard]] bool interactable() const noexcept { return _interactable; }
    void SetInteractable(bool aInteractable) noexcept { _interactable = aInteractable; }

    static void Describe(TypeBuilder<UIOpacityGroup>& aType);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
};

} // namespace Engine
