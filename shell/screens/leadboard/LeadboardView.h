#pragma once

#include "framework/core/Event.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/core/Application.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/screens/leadboard/LeadboardFlag.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UIElement.h"

#include <string>
#include <vector>

namespace Engine {
class UISprite;
class UIWidget;
} // namespace Engine

namespace Brindle {

class LeadboardList;
class ResizeScreenHandler;

/// The leaderboard pop-up: a dimming fade behind a popup with the list and a next button.
/// It listens to the next button only while shown; a click raises EventNext.
class LeadboardView : public UIElement {
public:
    /// Seconds of every fade and scale of the pop-up.
    static constexpr float Duration = 0.25f;
    /// The fade's alpha while shown.
    static constexpr float FadeAlpha = 0.75f;

    Kiln::Core::Event<> EventNext;

    Engine::UIWidget* center = nullptr;         ///< editor
    Engine::UIWidget* popup = nullptr;          ///< editor: the part that fades and scales
    Engine::UISprite* fade = nullptr;           ///< editor: the dimming behind
    LeadboardList* list = nullptr;              ///< editor
    std::vector<LeadboardFlag> availableFlags;  ///< editor
    Engine::Handle<UIButtonTrigger> btnNext;    ///< editor

    /// Listens to the next button, activates the view with the next button off, fades the
    /// dimming in, then fades and springs the popup in.
    void Show();
    /// Stops listening, fades and shrinks the popup out, then the dimming. The view stays
    /// active (transparent).
    void Hide();
    /// Fades the next button in (activating it) or out (deactivating it at the end).
    void ShowNextButton(bool aVisible);

    /// The sprite name of a random flag (Kiln's integer range); "" when there are none.
    [[nodiscard]] std::string GetRandomFlag() const;
    /// The same for a given uniform value aU in [0, 1].
    [[nodiscard]] std::string GetRandomFlagAt(float aU) const;
    /// The flag of the device's language: its LanguageFlag by name (the three Chinese
    /// forms count as ChineseSimp, anything else unknown as English), the first record of
    /// that language, else the first record; "" when there are none.
    [[nodiscard]] std::string GetLocationFlag() const;
    /// The same for a given system language.
    [[nodiscard]] std::string GetLocationFlag(Engine::SystemLanguage aLanguage) const;
    /// The tint of a flag sprite; white for one without a record.
    [[nodiscard]] Engine::Color FlagTint(const std::string& aSpriteName) const;

    [[nodiscard]] bool IsHasHandlers() const noexcept { return _isHasHandlers; }

    [[nodiscard]] Brindle::ResizeScreenHandler* ResizeScreenHandler() const noexcept { return _resizeScreenHandler; }
    void SetResizeScreenHandler(Brindle::ResizeScreenHandler* aHandler) noexcept { _resizeScreenHandler = aHandler; }

    /// The base set-up and injection.
    void Awake() override;
    void OnDestroy() override;

    static void InjectMembers(Kiln::Inject::MemberList<LeadboardView>& aList)
    {
        aList.Property(&LeadboardView::SetResizeScreenHandler);
    }
    static void Describe(Engine::TypeBuilder<LeadboardView>& aType);

private:
    void AddHandlers();
    void RemoveHandlers();

    bool _isHasHandlers = false;
    Engine::Tween _tweenFadeAlpha;
    Engine::Tween _tweenPopupAlpha;
    Engine::Tween _tweenPopupScale;
    Engine::Tween _tweenNext;
    Kiln::Core::Event<>::Id _nextClick = 0;
    Brindle::ResizeScreenHandler* _resizeScreenHandler = nullptr;
};

} // namespace Brindle
