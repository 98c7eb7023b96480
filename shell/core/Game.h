#pragma once

#include "framework/A.h"
#include "framework/core/DelayedCall.h"
#include "framework/inject/KilnAbstractBootstrapper.h"
#include "framework/inject/MemberList.h"
#include "platform/scene/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

template <>
struct Engine::EnumNames<Verbosity> {
    static constexpr std::array<std::string_view, 5> names{"None", "Verbose", "Normal", "ErrorsAndWarnings", "Errors"};
};

namespace Engine {
class UICamera;
class UIRoot;
} // namespace Engine

namespace Brindle {

class LevelManager;
class Menu;

/// Where the interstitial advert first shows after the tutorial, read by position from
/// the remote text: the first two characters are the level index, the rest the delay.
struct InterstitialPlacement {
    int32_t levelIndex = 0;
    int32_t delay = 0; ///< seconds
};

/// The one component that starts the game shell. It sits in the bootstrap scene on the
/// object that also carries LevelManager, LevelLoader and ResizeScreenHandler.
/// - At creation it fills the injection container with itself, the UI root and camera of
///   the loaded scenes and the LevelManager and ResizeScreenHandler of its own object.
/// - Before the first frame it configures the logger and the frame rate, adds the Menu
///   scenario with its screen controllers to the Kiln engine, covers the screen, loads
///   level 0, applies the remote interstitial parameters and reports the start.
/// - Every frame it runs the Kiln engine (and through it every per-frame controller);
///   every physics step its fixed phase.
class Game : public Kiln::Inject::KilnAbstractBootstrapper {
public:
    static constexpr int TargetFrameRate = 60;
    /// Seconds between the curtain starting to fade and the lobby showing.
    static constexpr float DelayBeforeLobby = 0.25f;

    Verbosity verbosity = Verbosity::Verbose; ///< copied into the logger at start-up
    bool stripHtmlTags = false;               ///< the logger removes markup from its lines

    /// Filled by injection before the first frame.
    [[nodiscard]] Engine::UIRoot* UiRoot() const noexcept { return _uiRoot; }
    void SetUiRoot(Engine::UIRoot* aUiRoot) noexcept { _uiRoot = aUiRoot; }
    [[nodiscard]] Engine::UICamera* UiCamera() const noexcept { return _uiCamera; }
    void SetUiCamera(Engine::UICamera* aUiCamera) noexcept { _uiCamera = aUiCamera; }
    [[nodiscard]] Brindle::LevelManager* LevelManager() const noexcept { return _levelManager; }
    void SetLevelManager(Brindle::LevelManager* aLevelManager) noexcept { _levelManager = aLevelManager; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Places the interstitial advert after the tutorial from the remote InterTutor value.
    void ApplyRemoteParameters();
    /// Sets the spacing of interstitials from the first remote configuration update.
    void UpdateConfigHandler();
    /// Splits a remote InterTutor value: "0530" is level index 5 and 30 seconds. Nothing
    /// for a value shorter than three characters or with a part that is not a decimal number.
    [[nodiscard]] static std::optional<InterstitialPlacement> ParseInterTutor(std::string_view aValue);

    static void InjectMembers(Kiln::Inject::MemberList<Game>& aList)
    {
        aList.Property(&Game::SetUiRoot).Property(&Game::SetUiCamera).Property(&Game::SetLevelManager);
    }
    static void Describe(Engine::TypeBuilder<Game>& aType)
    {
        aType.Field("verbosity", &Game::verbosity).Field("stripHtmlTags", &Game::stripHtmlTags);
    }

protected:
    void Configure(Kiln::Inject::IInjectContainer& aContainer) override;

private:
    /// Makes every inactive direct child of the UI root active; grandchildren keep their state.
    void ActivateUiRootChildren();
    void InitializeSystems();
    void InitializeUI();
    void RegisterLevelLoaded();
    void OnLevelLoaded();

    // Steps whose screens and services come with their own controllers and wrappers:
    // each is the one place that connects to them.

    /// Subscribes UpdateConfigHandler to the remote configuration's update event.
    void SubscribeToConfigUpdates();
    /// The transition curtain covers the screen at full opacity from the first frame.
    void ShowTransitionImmediately();
    /// The curtain fades out.
    void HideTransition();
    /// The touch stick neither reacts nor shows until play begins.
    void DisableTouchStick();
    /// Shows the lobby (whose first touch begins play); without a lobby, play begins at once.
    void ShowLobby();
    /// Play begins without a lobby: the touch stick reacts and shows.
    void BeginPlay();
    /// Reports GameStarted to analytics.
    void TrackGameStarted();

    Engine::UIRoot* _uiRoot = nullptr;
    Engine::UICamera* _uiCamera = nullptr;
    Brindle::LevelManager* _levelManager = nullptr;
    Menu* _menu = nullptr;
    uint64_t _menuScenarioVersion = 0; ///< the Kiln root the Menu was added to
    std::shared_ptr<Kiln::Core::DelayedCall<>> _lobbyCall;
    uint32_t _configSubscription = 0; ///< UpdateConfigHandler on the remote configuration's update
};

} // namespace Brindle
