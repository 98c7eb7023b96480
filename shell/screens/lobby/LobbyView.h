#pragma once

#include "framework/core/Event.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/ButtonSubscriptions.h"
#include "shell/ui/UIElement.h"

#include <cstdint>

namespace Engine {
class UILabel;
class UIWidget;
} // namespace Engine

namespace Brindle {

class ResizeScreenHandler;

/// The waiting screen before play: a top bar with the level and a bottom bar with the
/// settings button slide in from beyond the screen's edges; the play hints sit between.
class LobbyView : public UIElement {
public:
    static constexpr float SlideDuration = 0.5f; ///< seconds of every slide and fade
    static constexpr float BottomLift = 20.0f;    ///< the bottom bar rests this far above the lower edge
    static constexpr float TopOverhang = 10.0f;   ///< the top bar reaches this far above the upper edge
    /// The hints' centre stands this far above the lower edge (UI units), whatever the
    /// screen's height in UI units (a larger interface has fewer of them).
    static constexpr float HintsHeight = 566.0f;

    /// The settings button was clicked.
    Kiln::Core::Event<> EventSettings;

    Engine::UIWidget* top = nullptr;            ///< editor
    Engine::UIWidget* bottom = nullptr;         ///< editor
    Engine::UIWidget* hints = nullptr;          ///< editor: tap-to-play and drag-to-move with their captions
    Engine::UILabel* lblLevel = nullptr;        ///< editor
    Engine::Handle<UIButtonTrigger> btnSettings; ///< editor

    void SetResizeScreenHandler(Brindle::ResizeScreenHandler* aHandler) noexcept { _resizeScreenHandler = aHandler; }

    /// Both bars at their resting places for the view's current height.
    void UpdateVisual(Engine::Vector2 aScreenSize, float aScale);
    /// Listens to the settings button (once), activates and slides the bars in.
    void Show();
    /// Stops listening, slides the bars out and fades, deactivating at the end.
    void Hide();
    /// Shows "Level {n}" in the level label.
    void SetCurrentLevel(int32_t aLevel);
    [[nodiscard]] int32_t CurrentLevel() const noexcept { return _currentLevel; }
    [[nodiscard]] bool IsHasHandlers() const noexcept { return _isHasHandlers; }

    void Awake() override;
    void OnDestroy() override;

    static void InjectMembers(Kiln::Inject::MemberList<LobbyView>& aList)
    {
        aList.Property(&LobbyView::SetResizeScreenHandler);
    }
    static void Describe(Engine::TypeBuilder<LobbyView>& aType);

private:
    [[nodiscard]] Engine::Vector3 TopAt(bool aIsResting);
    [[nodiscard]] Engine::Vector3 BottomAt(bool aIsResting);
    void KillTweens();

    Brindle::ResizeScreenHandler* _resizeScreenHandler = nullptr;
    Engine::Handle<Brindle::ResizeScreenHandler> _resizeSubscriber;
    Kiln::Core::Event<Engine::Vector2, float>::Id _resizeSubscription = 0;
    ButtonSubscriptions _buttons;
    int32_t _currentLevel = 0;
    bool _isHasHandlers = false;
    Engine::Tween _tweenTop;
    Engine::Tween _tweenBottom;
    Engine::Tween _tweenAlpha;
};

} // namespace Brindle
