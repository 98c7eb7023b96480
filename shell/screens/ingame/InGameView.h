#pragma once

#include "framework/core/Event.h"
#include "framework/inject/MemberList.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

namespace Engine {
class UIWidget;
}

namespace Brindle {

class ButtonsBar;
class CashBar;
class LevelProgress;
class ResizeScreenHandler;

/// The in-game display: a top strip with the cash bar and the level progress bar, and the
/// buttons bar. The cash bar and the progress bar stay inactive until first shown.
class InGameView : public UIElement {
public:
    /// Units the top strip's upper edge reaches above the view's.
    static constexpr float TopOverhang = 10.0f;

    Engine::UIWidget* top = nullptr;                   ///< editor: the top strip
    CashBar* cashBar = nullptr;                        ///< editor
    ButtonsBar* buttonsBar = nullptr;                  ///< editor
    Brindle::LevelProgress* levelProgress = nullptr;   ///< editor

    /// Injected at creation.
    [[nodiscard]] Brindle::ResizeScreenHandler* ResizeScreenHandler() const noexcept { return _resizeScreenHandler; }
    void SetResizeScreenHandler(Brindle::ResizeScreenHandler* aHandler) noexcept { _resizeScreenHandler = aHandler; }

    /// Places the top strip so that its upper edge is TopOverhang above the view's; the
    /// arguments (from the resize event) are not used.
    void UpdateVisual(Engine::Vector2 aScreenSize, float aScale);

    InGameView& Show();
    InGameView& Hide();

    /// The base set-up, injection, the cash and progress bars deactivated, and the strip
    /// placed now and at every resize.
    void Awake() override;
    void OnDestroy() override;

    static void InjectMembers(Kiln::Inject::MemberList<InGameView>& aList)
    {
        aList.Property(&InGameView::SetResizeScreenHandler);
    }
    static void Describe(Engine::TypeBuilder<InGameView>& aType);

private:
    Brindle::ResizeScreenHandler* _resizeScreenHandler = nullptr;
    Engine::Handle<Brindle::ResizeScreenHandler> _resizeSubscriber; ///< the handler subscribed to, while it lives
    Kiln::Core::Event<Engine::Vector2, float>::Id _resizeSubscription = 0;
};

} // namespace Brindle
