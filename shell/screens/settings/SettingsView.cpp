/*
 * Gathers the clicks of the settings pop-up's buttons and switches and passes them on as the
 * view's own events, so a listener needs to know only the view. Awake wraps the switches in
 * handles, AddHandlers links everything, and RemoveHandlers unlinks the switches through
 * ListenToggles. The view holds no settings itself: values come in through the label setters and
 * the switches.
 */
#include "shell/screens/settings/SettingsView.h"

#include "platform/ui/UILabel.h"
#include "shell/screens/settings/SettingsToggle.h"

namespace Brindle {

void SettingsView::Describe(Engine::TypeBuilder<SettingsView>& aType)
{
    aType.Field("lblVersion", &SettingsView::lblVersion)
        .Field("btnClose", &SettingsView::btnClose)
        .Field("btnRateUs", &SettingsView::btnRateUs)
        .Field("toggleSounds", &SettingsView::toggleSounds)
        .Field("toggleVibro", &SettingsView::toggleVibro)
        .Field("toggleFullscreen", &SettingsView::toggleFullscreen)
        .Field("btnScaleDown", &SettingsView::btnScaleDown)
        .Field("btnScaleUp", &SettingsView::btnScaleUp)
        .Field("lblScale", &SettingsView::lblScale)
        .Field("btnVolumeDown", &SettingsView::btnVolumeDown)
        .Field("btnVolumeUp", &SettingsView::btnVolumeUp)
        .Field("lblVolume", &SettingsView::lblVolume);
}

void SettingsView::Awake()
{
    ScreenPopupView::Awake();
    // Handles let ListenToggles find out that a switch is already destroyed, which the raw editor
    // pointers cannot tell.
    _sounds.toggle = Engine::Handle<SettingsToggle>(toggleSounds);
    _vibro.toggle = Engine::Handle<SettingsToggle>(toggleVibro);
    _fullscreen.toggle = Engine::Handle<SettingsToggle>(toggleFullscreen);
}

void SettingsView::OnShowing() { ResetButton(btnClose.Get()); }

void SettingsView::AddHandlers()
{
    _buttons.Add(btnClose.Get(), [this] { EventClose.Invoke(); });
    _buttons.Add(btnRateUs.Get(), [this] { EventRateUs.Invoke(); });
    // Steppers send only a direction; the step size and the limits are applied by the listener.
    _buttons.Add(btnScaleDown.Get(), [this] { EventUiScale.Invoke(-1); });
    _buttons.Add(btnScaleUp.Get(), [this] { EventUiScale.Invoke(1); });
    _buttons.Add(btnVolumeDown.Get(), [this] { EventVolume.Invoke(-1); });
    _buttons.Add(btnVolumeUp.Get(), [this] { EventVolume.Invoke(1); });
    ListenToggles(true);
}

void SettingsView::ListenToggles(bool aListen)
{
    // A second linking would overwrite each stored id, and the first subscription could then no
    // longer be removed.
    if (aListen == _isListeningToggles)
        return;
    _isListeningToggles = aListen;
    auto link = [aListen](ToggleLink& aLink, Kiln::Core::Event<SettingsToggle*>& aEvent) {
        SettingsToggle* toggle = aLink.toggle.Get();
        if (toggle == nullptr)
            return;
        // The lambda refers to an event that is a member of this view, so the link must not be
        // used after the view is gone. The clicked switch is passed along for the listener to
        // redraw.
        if (aListen)
            aLink.id = toggle->EventChange.Add([&aEvent](SettingsToggle* aToggle) { aEvent.Invoke(aToggle); });
        else
            toggle->EventChange.Remove(aLink.id);
    };
    link(_sounds, EventToggleSounds);
    link(_vibro, EventToggleVibro);
    link(_fullscreen, EventToggleFullscreen);
}

void SettingsView::SetVersion(std::string_view aValue)
{
    if (lblVersion != nullptr)
        lblVersion->SetText(aValue);
}

// Without a label the text is dropped; the scale itself is stored elsewhere and is not affected.
void SettingsView::SetUiScaleText(std::string_view aValue)
{
    if (lblScale != nullptr)
        lblScale->SetText(aValue);
}

void SettingsView::SetVolumeText(std::string_view aValue)
{
    if (lblVolume != nullptr)
        lblVolume->SetText(aValue);
}

} // namespace Brindle
