#pragma once

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <string_view>

namespace Engine {
class UILabel;
class UISprite;
} // namespace Engine

namespace Brindle {

/// One line of the leaderboard: flag, name, place text and the two climb arrows. Rows
/// are recycled by LeadboardList; a row out of use is inactive.
class LeadboardRow : public UIElement {
public:
    /// Seconds the arrows take to fade in or out.
    static constexpr float IndicatorDuration = 0.25f;

    Engine::UISprite* sprFlag = nullptr; ///< editor
    Engine::UILabel* lblName = nullptr;  ///< editor
    Engine::UILabel* lblPlace = nullptr; ///< editor
    Engine::UISprite* sprUp = nullptr;   ///< editor: the climbing arrow
    Engine::UISprite* sprDown = nullptr; ///< editor: the falling arrow

    [[nodiscard]] bool IsUsed() const noexcept { return _isActive; }
    /// Stores the flag and activates or deactivates the row.
    void SetIsUsed(bool aIsUsed);
    /// The row widget's height in UI units; 0 without a widget.
    [[nodiscard]] float Height();

    /// The frame time at which the row was last found visible.
    [[nodiscard]] float Time() const noexcept { return _time; }
    void SetTime(float aTime) noexcept { _time = aTime; }
    /// Its y in list space, UI units.
    [[nodiscard]] float Position() const noexcept { return _position; }
    void SetPosition(float aPosition) noexcept { _position = aPosition; }
    /// The data index it shows.
    [[nodiscard]] int Index() const noexcept { return _index; }
    void SetIndex(int aIndex) noexcept { _index = aIndex; }

    /// Its local y becomes Position() + aY; x and z are kept.
    void SetScroll(float aY);
    /// Writes the name, the flag sprite (tinted aTint) and the place text.
    void SetData(std::string_view aName, std::string_view aFlag, const Engine::Color& aTint, std::string_view aPlace);

    void ShowUpIndicator(bool aValue);
    void ShowDownIndicator(bool aValue);
    /// Both arrows inactive at once.
    void HideIndicators();

    /// The base set-up, then the row deactivates; once only.
    void Awake() override;

    static void Describe(Engine::TypeBuilder<LeadboardRow>& aType);

private:
    static void ShowIndicator(Engine::UISprite* aSprite, Engine::Tween& aTween, bool aValue);

    bool _isActive = false;
    bool _isAwake = false;
    float _time = -1.0f;
    float _position = 0.0f;
    int _index = -1;
    Engine::Tween _tweenUpIndicator;
    Engine::Tween _tweenDownIndicator;
};

} // namespace Brindle
