#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/core/OneShotCallback.h"
#include "shell/save/SaveBox.h"
#include "shell/screens/settings/SettingsView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brindle {

class Game;

/// The settings pop-up's controller. The sound and vibration switches live in the save
/// box and are written at every flip; the desktop choices go to Engine::DesktopSettings,
/// which the window follows and remembers. Closing runs the one-shot next callback
/// 0.25 s later (at once while game time stands still). Over a paused game the rate-us
/// button is not offered: that pop-up waits on game time.
///
///     settings.OnNext([this] { Show(); }).Show();
class SettingsController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/SettingsView/SettingsView";
    static constexpr float NextDelay = 0.25f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    SettingsController& OnNext(std::function<void()> aCallback);
    void Show() override;
    void Hide() override;

    void CloseHandler();
    void RateUsHandler();
    void ToggleSoundsHandler(SettingsToggle* aToggle);
    void ToggleVibroHandler(SettingsToggle* aToggle);
    void ToggleFullscreenHandler(SettingsToggle* aToggle);
    void UiScaleHandler(int aStep);
    void VolumeHandler(int aStep);

    /// "Ver " + aVersion + " (build " + aBuild + ")", or " (build ?)" without a build.
    [[nodiscard]] static std::string VersionText(std::string_view aVersion, const std::string* aBuild);

    [[nodiscard]] const SaveBox& CurrentSaveBox() const noexcept { return _saveBox; }
    [[nodiscard]] SettingsView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<SettingsController>& aList)
    {
        aList.Property(&SettingsController::SetGame);
    }

private:
    void AddHandlers();
    void RemoveHandlers();
    void ShowDesktopValues();

    Engine::Handle<SettingsView> _view;
    bool _isHasHandlers = false;
    SaveBox _saveBox;
    OneShotCallback _nextCallback;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _nextCall;
    Kiln::Core::Event<>::Id _closeId = 0;
    Kiln::Core::Event<>::Id _rateUsId = 0;
    Kiln::Core::Event<SettingsToggle*>::Id _soundsId = 0;
    Kiln::Core::Event<SettingsToggle*>::Id _vibroId = 0;
    Kiln::Core::Event<SettingsToggle*>::Id _fullscreenId = 0;
    Kiln::Core::Event<int>::Id _scaleId = 0;
    Kiln::Core::Event<int>::Id _volumeId = 0;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
