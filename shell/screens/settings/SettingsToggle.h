#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class UISprite;
}

namespace Brindle {

class UIButtonTrigger;

enum class SettingsToggleState : int32_t { On = 0, Off = 1 };

/// How a toggle looks in one state.
struct SettingsToggleStateData {
    SettingsToggleState state = SettingsToggleState::On;
    float togglePosition = 0.0f;  ///< the knob's x, UI units
    float backgroundAlpha = 0.0f; ///< the track's alpha
    std::string iconSpriteName;   ///< the icon's sprite

    static void Describe(Engine::TypeBuilder<SettingsToggleStateData>& aType)
    {
        aType.Field("state", &SettingsToggleStateData::state)
            .Field("togglePosition", &SettingsToggleStateData::togglePosition)
            .Field("backgroundAlpha", &SettingsToggleStateData::backgroundAlpha)
            .Field("iconSpriteName", &SettingsToggleStateData::iconSpriteName);
    }
};

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::SettingsToggleState> {
    static constexpr std::array<std::string_view, 2> names{"On", "Off"};
};

namespace Brindle {

/// An on/off switch of the settings screen. A click raises EventChange and changes
/// nothing itself: the owner decides the new value and sets it.
class SettingsToggle : public UIElement {
public:
    static constexpr float AnimationDuration = 0.25f; ///< seconds
    static constexpr float KnobHeight = -2.0f;        ///< the knob's local y

    /// Raised with the toggle on a click.
    Kiln::Core::Event<SettingsToggle*> EventChange;

    Engine::UISprite* sprBackground = nullptr; ///< editor: the track
    Engine::UISprite* sprIcon = nullptr;       ///< editor
    Engine::UISprite* sprToggle = nullptr;     ///< editor: the knob
    std::vector<SettingsToggleStateData> states; ///< editor

    [[nodiscard]] bool Value() const noexcept { return _value; }
    /// Stores the value and redraws at once.
    void SetValueImmediately(bool aValue);
    /// Stores the value and redraws with the knob sliding (at once while game time stands still).
    void SetValue(bool aValue);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<SettingsToggle>& aType);

private:
    void Redraw(bool aAnimate);

    UIButtonTrigger* _trigger = nullptr;
    Kiln::Core::Event<>::Id _clickId = 0;
    bool _value = false;
    Engine::Tween _tweenBackgroundAlpha;
    Engine::Tween _tweenTogglePosition;
};

} // namespace Brindle
