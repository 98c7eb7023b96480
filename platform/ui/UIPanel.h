#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace Engine {

template <typename T> class TypeBuilder;

enum class UIClipping : uint8_t { None, Rectangle };

/// Groups the widgets below it: its alpha multiplies every one of them, its depth orders
/// them against other panels (a widget's own depth orders it within its nearest panel),
/// and with `Rectangle` clipping nothing below it draws or is hit outside its clip
/// region. Nested panels clip to the intersection of their regions. Widgets outside
/// every panel belong to the root's panel of depth 0.
class UIPanel final : public Behaviour {
public:
    [[nodiscard]] float alpha() const noexcept { return _alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float aAlpha) noexcept;
    [[nodiscard]] int depth() const noexcept { return _depth; }
    void SetDepth(int aDepth) noexcept { _depth = aDepth; }

    [[nodiscard]] UIClipping clipping() const noexcept { return _clipping; }
    void SetClipping(UIClipping aClipping) noexcept { _clipping = aClipping; }
    /// The clip region's centre and size in the panel's own space, UI units.
    [[nodiscard]] Vector2 clipOffset() const noexcept { return _clipOffset; }
    [[nodiscard]] Vector2 clipSize() const noexcept { return _clipSize; }
    void SetClipRegion(Vector2 aCenter, Vector2 aSize) noexcept;

    static void Describe(TypeBuilder<UIPanel>& aType);

private:
    float _alpha = 1.0f;
    int _depth = 0;
    UIClipping _clipping = UIClipping::None;
    Vector2 _clipOffset;
    Vector2 _clipSize{100.0f, 100.0f};
};

} // namespace Engine
