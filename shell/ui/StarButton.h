#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

namespace Engine {
class UISprite;
}

namespace Brindle {

class UIButtonTrigger;

/// One selectable star of a rating row. A click on the button trigger of its object
/// raises EventClick with the star's index; SetActivity pops the star in or out.
class StarButton : public UIElement {
public:
    static constexpr float AnimationDuration = 0.25f; ///< seconds of the pop in or out

    /// The star's Index.
    Kiln::Core::Event<int> EventClick;

    Engine::Handle<Engine::UISprite> sprBackground; ///< editor
    Engine::Handle<Engine::UISprite> sprStar;       ///< editor: the star shown while selected

    /// Set by the owner of the row.
    [[nodiscard]] int Index() const noexcept { return _index; }
    void SetIndex(int aIndex) noexcept { _index = aIndex; }
    [[nodiscard]] bool IsSelected() const noexcept { return _isSelected; }

    /// Selects (the star pops in) or deselects (it pops out and its sprite deactivates).
    /// Selecting a selected star or deselecting an unselected one plays nothing.
    void SetActivity(bool aActivity);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<StarButton>& aType);

private:
    void Play(Engine::UISprite& aStar, float aFrom, float aTo, bool aDeactivateAtEnd);

    UIButtonTrigger* _trigger = nullptr; ///< on the star's own object
    Kiln::Core::Event<>::Id _clickId = 0;
    Engine::Tween _tweenScale;
    Engine::Tween _tweenAlpha;
    int _index = 0;
    bool _isSelected = false;
};

} // namespace Brindle
