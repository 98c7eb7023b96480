#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/screens/ScreenPopupView.h"

#include <string_view>

namespace Engine {
class UILabel;
}

namespace Brindle {

class SettingsToggle;

/// The settings pop-up: the sound and vibration switches, the version line, a close
/// button and a rate-us button; on a desktop also a fullscreen switch and steppers for the
/// UI scale and the master volume (each optional in the template).
class SettingsView : public ScreenPopupView {
public:
    Kiln::Core::Event<> EventClose;
    Kiln::Core::Event<> EventRateUs;
    Kiln::Core::Event<SettingsToggle*> EventToggleSounds;
    Kiln::Core::Event<SettingsToggle*> EventToggleVibro;
    Kiln::Core::Event<SettingsToggle*> EventToggleFullscreen;
    /// -1 or +1: a step of the UI scale.
    Kiln::Core::Event<int> EventUiScale;
    /// -1 or +1: a step of the master volume.
    Kiln::Core::Event<int> EventVolume;

    Engine::UILabel* lblVersion = nullptr;          ///< editor
    Engine::Handle<UIButtonTrigger> btnClose;      ///< editor
    Engine::Handle<UIButtonTrigger> btnRateUs;     ///< editor
    SettingsToggle* toggleSounds = nullptr;         ///< editor
    SettingsToggle* toggleVibro = nullptr;          ///< editor
    SettingsToggle* toggleFullscreen = nullptr;     ///< editor, desktop
    Engine::Handle<UIButtonTrigger> btnScaleDown;  ///< editor, desktop
    Engine::Handle<UIButtonTrigger> btnScaleUp;    ///< editor, desktop
    Engine::UILabel* lblScale = nullptr;            ///< editor, desktop
    Engine::Handle<UIButtonTrigger> btnVolumeDown; ///< editor, desktop
    Engine::Handle<UIButtonTrigger> btnVolumeUp;   ///< editor, desktop
    Engine::UILabel* lblVolume = nullptr;           ///< editor, desktop

    void SetVersion(std::string_view aValue);
    /// The desktop steppers' values: "120 %" and so on.
    void SetUiScaleText(std::string_view aValue);
    void SetVolumeText(std::string_view aValue);

    void Awake() override;

    static void Describe(Engine::TypeBuilder<SettingsView>& aType);

protected:
    void AddHandlers() override;
    void RemoveHandlers() override { ListenToggles(false); }
    void OnShowing() override;

private:
    struct ToggleLink {
        Engine::Handle<SettingsToggle> toggle;
        Kiln::Core::Event<SettingsToggle*>::Id id = 0;
    };
    void ListenToggles(bool aListen);

    ToggleLink _sounds;
    ToggleLink _vibro;
    ToggleLink _fullscreen;
    bool _isListeningToggles = false;
};

} // namespace Brindle
