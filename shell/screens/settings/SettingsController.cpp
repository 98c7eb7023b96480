/*
 * Turns the settings pop-up's events into changes of the save box or of Engine::DesktopSettings,
 * then pushes the results back to the view's switches and labels. Show subscribes to the view and
 * fills it from freshly loaded values; Hide unsubscribes before it hides. The view exists only
 * between AddedToEngine and RemovedFromEngine, and the methods that use it check for null. The
 * rate-us path hides this pop-up and reopens it through the other controller's next callback.
 */
#include "shell/screens/settings/SettingsController.h"

#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"
#include "platform/window/DesktopSettings.h"
#include "shell/core/BuildVersion.h"
#include "shell/core/Menu.h"
#include "shell/core/ScreenView.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/settings/RateUsController.h"
#include "shell/screens/settings/SettingsToggle.h"
#include "shell/ui/UIButtonTrigger.h"

#include <cmath>

namespace Brindle {
namespace {

constexpr const char* Sender = "[SettingsController]";

// Rounds to the nearest whole percent, halves away from zero: 0.256 becomes 25.6 and then "26 %",
// where a plain cast would give 25.
[[nodiscard]] std::string Percent(float aValue) { return std::to_string(static_cast<int>(std::lround(aValue * 100.0f))) + " %"; }

} // namespace

void SettingsController::AddedToEngine()
{
    _view = Engine::Handle<SettingsView>(ScreenView::Create<SettingsView>(this, ViewPath, Sender));
}

void SettingsController::RemovedFromEngine()
{
    // Handlers come off first, while the view can still be reached.
    RemoveHandlers();
    // The delayed call captures this, so a pending one must not outlive the controller's time in
    // the engine.
    if (_nextCall)
        _nextCall->Kill();
    _nextCall.reset();
    ScreenView::Destroy(_view.Get());
    _view.Reset();
}

SettingsController& SettingsController::OnNext(std::function<void()> aCallback)
{
    _nextCallback.Set(std::move(aCallback));
    return *this;
}

void SettingsController::AddHandlers()
{
    SettingsView* view = _view.Get();
    // The flag keeps a repeated Show from subscribing twice, which would flip a switch twice per
    // click. It is set only when a view exists, so a call without one leaves a later call free to
    // subscribe.
    if (_isHasHandlers || view == nullptr)
        return;
    _isHasHandlers = true;
    _closeId = view->EventClose.Add([this] { CloseHandler(); });
    _rateUsId = view->EventRateUs.Add([this] { RateUsHandler(); });
    _soundsId = view->EventToggleSounds.Add([this](SettingsToggle* aToggle) { ToggleSoundsHandler(aToggle); });
    _vibroId = view->EventToggleVibro.Add([this](SettingsToggle* aToggle) { ToggleVibroHandler(aToggle); });
    _fullscreenId = view->EventToggleFullscreen.Add([this](SettingsToggle* aToggle) { ToggleFullscreenHandler(aToggle); });
    _scaleId = view->EventUiScale.Add([this](int aStep) { UiScaleHandler(aStep); });
    _volumeId = view->EventVolume.Add([this](int aStep) { VolumeHandler(aStep); });
}

void SettingsController::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    // Cleared even if the view is gone: the subscriptions went with its events, and a later
    // AddHandlers must start anew.
    _isHasHandlers = false;
    SettingsView* view = _view.Get();
    if (view == nullptr)
        return;
    view->EventClose.Remove(_closeId);
    view->EventRateUs.Remove(_rateUsId);
    view->EventToggleSounds.Remove(_soundsId);
    view->EventToggleVibro.Remove(_vibroId);
    view->EventToggleFullscreen.Remove(_fullscreenId);
    view->EventUiScale.Remove(_scaleId);
    view->EventVolume.Remove(_volumeId);
}

std::string SettingsController::VersionText(std::string_view aVersion, const std::string* aBuild)
{
    return "Ver " + std::string(aVersion) + " (build " + (aBuild != nullptr ? *aBuild : std::string("?")) + ")";
}

void SettingsController::Show()
{
    AddHandlers();
    // The two save-box switches later flip and write back this same copy, so it is refreshed
    // before they are drawn.
    _saveBox = SaveBoxLoader::Load();
    SettingsView* view = _view.Get();
    if (view == nullptr)
        return;
    if (view->toggleSounds != nullptr)
        view->toggleSounds->SetValueImmediately(_saveBox.enableSounds);
    if (view->toggleVibro != nullptr)
        view->toggleVibro->SetValueImmediately(_saveBox.enableVibro);
    const auto* build = Engine::Resources::Load<BuildVersion>(BuildVersion::ResourcePath);
    view->SetVersion(VersionText(Engine::Application::version(), build != nullptr ? &build->value : nullptr));
    ShowDesktopValues();
    view->Show();
    // The rate-us pop-up runs on game time (its reveal and its close wait): not offered
    // over a paused game.
    if (UIButtonTrigger* rate = view->btnRateUs.Get())
        rate->SetActive(Engine::Time::timeScale() > 0.0f);
}

// Reads the stored settings instead of taking values from the caller, so the texts show what the
// clamps let through. It also redraws the fullscreen switch without animation, which ends a slide
// still running there.
void SettingsController::ShowDesktopValues()
{
    SettingsView* view = _view.Get();
    if (view == nullptr)
        return;
    const Engine::DesktopSettings& desktop = Engine::DesktopSettings::Current();
    if (view->toggleFullscreen != nullptr)
        view->toggleFullscreen->SetValueImmediately(desktop.isFullscreen);
    view->SetUiScaleText(Percent(desktop.uiScale));
    view->SetVolumeText(Percent(desktop.masterVolume));
}

void SettingsController::Hide()
{
    RemoveHandlers();
    if (SettingsView* view = _view.Get())
        view->Hide();
}

// Handlers are off before the next callback can run, so a second close click during the delay
// starts nothing, and a Show made from the callback subscribes afresh.
void SettingsController::CloseHandler()
{
    RemoveHandlers();
    Hide();
    if (Engine::Time::timeScale() <= 0.0f) {
        _nextCallback.Fire();
        return;
    }
    if (_nextCall)
        _nextCall->Kill();
    _nextCall = Kiln::Core::KilnDelayed::Call(NextDelay, [this] {
        // Dropped before the callback runs: if the callback leads to another close, the call
        // stored then is not wiped afterwards.
        _nextCall.reset();
        _nextCallback.Fire();
    });
}

void SettingsController::RateUsHandler()
{
    // Show sets the button's state just once, so this check covers game time stopping while the
    // pop-up is already open.
    if (Engine::Time::timeScale() <= 0.0f)
        return;
    Hide();
    RemoveHandlers();
    auto* rateUs = Menu::Find<RateUsController>();
    // The settings are hidden by now, so without a rate-us controller they are shown again at
    // once.
    if (rateUs == nullptr) {
        Show();
        return;
    }
    // The settings' own next callback is not fired on this detour; it stays pending until they are
    // closed.
    rateUs->OnNext([this] { Show(); }).Show();
}

// Flips the saved value, not the switch's own, so the save box decides. The toggle is only
// redrawn, and the save is written even when it is null.
void SettingsController::ToggleSoundsHandler(SettingsToggle* aToggle)
{
    _saveBox.enableSounds = !_saveBox.enableSounds;
    if (aToggle != nullptr)
        aToggle->SetValue(_saveBox.enableSounds);
    SaveBoxLoader::Write(_saveBox);
}

void SettingsController::ToggleVibroHandler(SettingsToggle* aToggle)
{
    _saveBox.enableVibro = !_saveBox.enableVibro;
    if (aToggle != nullptr)
        aToggle->SetValue(_saveBox.enableVibro);
    SaveBoxLoader::Write(_saveBox);
}

void SettingsController::ToggleFullscreenHandler(SettingsToggle* aToggle)
{
    Engine::DesktopSettings& desktop = Engine::DesktopSettings::Current();
    desktop.isFullscreen = !desktop.isFullscreen;
    if (aToggle != nullptr)
        aToggle->SetValue(desktop.isFullscreen);
}

void SettingsController::UiScaleHandler(int aStep)
{
    Engine::DesktopSettings& desktop = Engine::DesktopSettings::Current();
    // aStep gives direction and count; UiScaleStep gives the size. The clamp comes last, so a
    // press at a limit leaves the scale there.
    desktop.uiScale = Engine::DesktopSettings::ClampUiScale(desktop.uiScale + static_cast<float>(aStep) * Engine::DesktopSettings::UiScaleStep);
    ShowDesktopValues();
}

void SettingsController::VolumeHandler(int aStep)
{
    Engine::DesktopSettings& desktop = Engine::DesktopSettings::Current();
    // Whole tenths, so ten steps down from full reach silence exactly.
    const float stepped = std::round((desktop.masterVolume + static_cast<float>(aStep) * Engine::DesktopSettings::VolumeStep) * 10.0f) / 10.0f;
    // The rounding also pulls an odd stored volume onto the grid: a sum of 0.73 becomes round(7.3)
    // / 10 = 0.7.
    desktop.masterVolume = Engine::DesktopSettings::ClampVolume(stepped);
    ShowDesktopValues();
}

} // namespace Brindle
