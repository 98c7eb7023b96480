#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"

#include <functional>

namespace Engine {
class Transform;
class UIRoot;
} // namespace Engine

namespace Brindle {

/// Watches the screen's pixel size and, after the frame's updates of any frame in which it
/// changed (and once in the first frame), raises EventResized with the UI size in UI units
/// and its scale against the default width. The UI size follows the root's rule: the
/// height is the root's active height, the width ceiling(active height / screen height x
/// screen width).
class ResizeScreenHandler : public Engine::Behaviour {
public:
    using ResizedDelegate = std::function<void(Engine::Vector2 aScreenSize, float aScale)>;

    /// (UI width, UI height) in UI units, and UI width / defaultScreenWidth.
    Kiln::Core::Event<Engine::Vector2, float> EventResized;

    int defaultScreenWidth = 828;   ///< editor: UI width (units) at which the scale is 1
    int defaultScreenHeight = 1792; ///< editor: UI height (units) assumed before the first frame

    /// The UI width in UI units computed at the last resize (defaultScreenWidth before).
    [[nodiscard]] float Width() const noexcept { return _width; }
    /// The UI height in UI units computed at the last resize (defaultScreenHeight before).
    [[nodiscard]] float Height() const noexcept { return _height; }
    [[nodiscard]] float Scale() const noexcept { return _scale; }

    /// Subscribes aCallback to EventResized. Keep the id and remove it from EventResized
    /// when the subscriber goes before this handler does.
    Kiln::Core::Event<Engine::Vector2, float>::Id OnResizeEvent(ResizedDelegate aCallback);

    void Awake() override;
    void LateUpdate() override;

    static void Describe(Engine::TypeBuilder<ResizeScreenHandler>& aType);

private:
    Engine::Transform* _t = nullptr;
    Engine::Handle<Engine::UIRoot> _uiRoot;
    int _prevWidth = -1;  ///< screen pixels at the last resize; -1 before the first
    int _prevHeight = -1;
    float _width = 0.0f;
    float _height = 0.0f;
    float _scale = 1.0f;
};

} // namespace Brindle
