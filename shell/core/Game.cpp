/*
 * Brings the game shell up, runs it and takes it down. Configure offers objects that already exist
 * in the scenes to the injection container, and Start has them injected into this component before
 * it uses them. Start then builds the Menu, covers the screen and asks for level 0; from there the
 * way to play runs through callbacks, from the loaded level to the fading curtain and the delayed
 * lobby. Remote values arrive both by a direct read in Start and by an update subscription.
 * OnDestroy releases the Menu, the pending lobby call and that subscription.
 */
#include "shell/core/Game.h"

#include "shell/core/ControllerFactories.h"
#include "monetization/ads/AdWrapper.h"
#include "monetization/analytics/StatsWrapper.h"
#include "monetization/pacing/AdConfig.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "monetization/remote/RemoteConfig.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/lobby/LobbyController.h"

#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/GameTemplate.h"
#include "shell/core/Menu.h"
#include "shell/levels/LevelManager.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/transition/TransitionController.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <charconv>
#include <string>
#include <vector>

namespace Brindle {
namespace {

constexpr const char* Sender = "[Game]";

/// The first active T in the live scenes, in scene and hierarchy order.
template <typename T>
T* FindInLoadedScenes()
{
    for (const auto& scene : Engine::World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (T* found = scene->GetRoot(i).GetComponentInChildren<T>())
                return found;
    }
    return nullptr;
}

// Accepts plain decimal digits only. The loop turns away a minus sign, which from_chars alone
// would take, and from_chars reports a number too large for int32_t: "2147483647" passes,
// "2147483648" fails.
bool ParseDigits(std::string_view aText, int32_t& aResult)
{
    if (aText.empty())
        return false;
    for (char character : aText)
        if (character < '0' || character > '9')
            return false;
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aResult);
    return error == std::errc() && end == aText.data() + aText.size();
}

} // namespace

void Game::Configure(Kiln::Inject::IInjectContainer& aContainer)
{
    aContainer.RegisterSingleton<Game>(this);

    // A missing instance is not registered: the container would make a detached one.
    auto* uiRoot = FindInLoadedScenes<Engine::UIRoot>();
    // The assertion takes the failure condition, so it speaks up when the pointer is null. The
    // separate null check is still needed to keep the missing object out of the container.
    A::Assert(uiRoot == nullptr, "No UIRoot in the loaded scenes!", Sender, this, true);
    if (uiRoot != nullptr)
        aContainer.RegisterSingleton<Engine::UIRoot>(uiRoot);

    auto* uiCamera = FindInLoadedScenes<Engine::UICamera>();
    A::Assert(uiCamera == nullptr, "No UICamera in the loaded scenes!", Sender, this, true);
    if (uiCamera != nullptr)
        aContainer.RegisterSingleton<Engine::UICamera>(uiCamera);

    auto* levelManager = GetComponent<Brindle::LevelManager>();
    A::Assert(levelManager == nullptr, "Requires LevelManager script on the same GameObject!", Sender, this, true);
    if (levelManager != nullptr)
        aContainer.RegisterSingleton<Brindle::LevelManager>(levelManager);

    auto* resizeScreenHandler = GetComponent<ResizeScreenHandler>();
    A::Assert(resizeScreenHandler == nullptr, "Requires ResizeScreenHandler script on the same GameObject!", Sender, this, true);
    if (resizeScreenHandler != nullptr)
        aContainer.RegisterSingleton<ResizeScreenHandler>(resizeScreenHandler);
}

void Game::Start()
{
    try {
        // Fills _uiRoot, _uiCamera and _levelManager through the setters listed in InjectMembers.
        // Start dereferences _levelManager further down without a check, so it must not go on when
        // this throws.
        Kiln::Inject::KilnInject::InjectMono(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        // Configure has asserted on what is missing; the shell cannot start without it.
        A::Error(aError.what(), Sender, this);
        // Leaving here keeps _menu null, _lobbyCall empty and _configSubscription at 0, which
        // OnDestroy accepts as nothing to release.
        return;
    }

    A::SetVerbosity(verbosity);
    A::SetStripHtmlTags(stripHtmlTags);
    A::Verbose("<b>" + std::string(GameTemplate::Name) + "</b> v" + std::string(GameTemplate::Version));
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    SaveBoxLoader::Apply(SaveBoxLoader::Load());
    SubscribeToConfigUpdates();
    // Has to come before InitializeUI: ScreenView::Create puts its views under the UI root and
    // deactivates them, and a later pass over the root's children would switch those views on
    // again.
    ActivateUiRootChildren();
    InitializeSystems();
    InitializeUI();
    ShowTransitionImmediately();
    DisableTouchStick();
    // The callback is in place before the load is requested, so a load that finishes at once is
    // not missed.
    RegisterLevelLoaded();
    _levelManager->LoadLevel(0);
    ApplyRemoteParameters();
    TrackGameStarted();
}

void Game::Update() { Kiln::Core::KilnEngine::Execute(); }

void Game::FixedUpdate() { Kiln::Core::KilnEngine::ExecuteFixed(); }

void Game::OnDestroy()
{
    // The Menu and the pending lobby call live as long as this component; a replaced Kiln
    // root took both along already.
    const bool isSameRoot = Kiln::Core::KilnEngine::ScenarioVersion() == _menuScenarioVersion;
    // The pending call captured this component, so it is killed before the component goes. When
    // the scenario versions differ, its root is gone and only the handle is dropped.
    if (_lobbyCall && isSameRoot)
        _lobbyCall->Kill();
    _lobbyCall.reset();
    if (_configSubscription != 0 && RemoteConfig::IsInitialized())
        RemoteConfig::Current()->EventConfigUpdate.Remove(_configSubscription);
    _configSubscription = 0;
    // _menu is dereferenced only under the same root; after a replacement the pointer would refer
    // to a Menu that no longer exists.
    if (_menu != nullptr && isSameRoot)
        Kiln::Core::KilnEngine::Remove(*_menu);
    _menu = nullptr;
}

void Game::ActivateUiRootChildren()
{
    if (_uiRoot == nullptr)
        return;
    Engine::Transform& root = _uiRoot->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        Engine::GameObject& child = root.GetChild(i).gameObject();
        if (!child.activeSelf())
            child.SetActive(true);
    }
}

void Game::InitializeSystems()
{
    _menu = Kiln::Core::KilnEngine::Add<Menu>(0);
    // Taken right after the Add, so the number belongs to the root that holds this Menu. OnDestroy
    // compares against it.
    _menuScenarioVersion = Kiln::Core::KilnEngine::ScenarioVersion();
}

// Needs InitializeSystems to have run, since each factory receives the Menu by reference. A slot
// for which Find returns nullptr is skipped, and the later slots keep their relative order.
void Game::InitializeUI()
{
    // The screen controllers in slot order (the typed look-up and the per-frame order
    // depend on it); each subsystem registers the factory of the slots it provides.
    for (int slot = 0; slot < static_cast<int>(ControllerSlot::Count); ++slot)
        if (const ControllerFactories::Factory* factory = ControllerFactories::Find(static_cast<ControllerSlot>(slot)))
            (*factory)(*_menu);
}

void Game::RegisterLevelLoaded()
{
    _levelManager->OnLoaded([this] { OnLevelLoaded(); });
}

void Game::OnLevelLoaded()
{
    // The level's load wipes the store when the application version changed: the switches
    // are read again from what is left.
    SaveBoxLoader::Apply(SaveBoxLoader::Load());
    HideTransition();
    // The handle is kept so that OnDestroy can cancel the call if the component goes away within
    // the delay.
    _lobbyCall = Kiln::Core::KilnDelayed::Call(DelayBeforeLobby, [this] { ShowLobby(); });
}

void Game::ApplyRemoteParameters()
{
    const std::string value = RemoteConfig::GetConfig(ConfigId::InterTutor);
    const std::optional<InterstitialPlacement> placement = ParseInterTutor(value);
    // A malformed value places nothing: the caller keeps its own delay and AdConfig its zeros.
    if (!placement) {
        A::Warning("InterTutor value `" + value + "` is not two digits of a level index and the digits of a delay.", Sender);
        return;
    }
    // The caller may not exist, in which case only AdConfig learns the placement. For "0530" the
    // caller gets a delay of 30 seconds and AdConfig gets level index 5 with delay 30.
    if (AdInterstitialCaller* caller = AdInterstitialCaller::Instance())
        caller->SetDelayTime(static_cast<float>(placement->delay));
    AdConfig::Init(placement->levelIndex, placement->delay);
}

void Game::UpdateConfigHandler()
{
    // Dropping the subscription from inside the handler makes it one-shot, so later updates no
    // longer reach it. The id goes back to 0, so OnDestroy does not remove it a second time.
    if (RemoteConfig* remote = RemoteConfig::IsInitialized() ? RemoteConfig::Current() : nullptr)
        remote->EventConfigUpdate.Remove(_configSubscription);
    _configSubscription = 0;
    // Position 0 is the switch and position 1 the seconds. Left as they stand, these values turn
    // the spacing on at 20 seconds; a first number of 0 turns it off, yet the second is still
    // passed on.
    std::vector<int> setup{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    AdWrapper::SetIsUseDelayBetweenInterstitials(setup[0] > 0);
    AdWrapper::SetDelayBetweenInterstitials(static_cast<float>(setup[1]));
    A::Verbose(std::string("IsUseDelay: ") + (setup[0] > 0 ? "True" : "False") + ", Delay: " + std::to_string(setup[1]) +
                   " sec.",
               "[InterstitialSettings]");
}

std::optional<InterstitialPlacement> Game::ParseInterTutor(std::string_view aValue)
{
    // Two characters of level index plus at least one of delay. "05" is too short, "057" gives
    // index 5 and delay 7, and "5/30" fails because its first part holds a slash.
    if (aValue.size() < 3)
        return std::nullopt;
    InterstitialPlacement placement;
    if (!ParseDigits(aValue.substr(0, 2), placement.levelIndex) || !ParseDigits(aValue.substr(2), placement.delay))
        return std::nullopt;
    return placement;
}

void Game::SubscribeToConfigUpdates()
{
    RemoteConfig* remote = RemoteConfig::Current();
    if (remote == nullptr)
        return;
    // The returned id is what both UpdateConfigHandler and OnDestroy use to unsubscribe; 0 stands
    // for no subscription.
    _configSubscription = remote->EventConfigUpdate.Add([this] { UpdateConfigHandler(); }, this);
}

void Game::ShowTransitionImmediately()
{
    if (auto* transition = _menu != nullptr ? _menu->GetController<TransitionController>() : nullptr)
        transition->ShowImmediately();
}

void Game::HideTransition()
{
    if (auto* transition = _menu != nullptr ? _menu->GetController<TransitionController>() : nullptr)
        transition->Hide();
}

void Game::DisableTouchStick()
{
    // The look-up is by interface, so whichever controller implements ITouchStick is found without
    // its concrete type being named here. With no such controller the step does nothing.
    if (auto* stick = _menu != nullptr ? _menu->GetController<ITouchStick>() : nullptr)
        stick->SetEnable(false).SetVisible(false);
}

void Game::ShowLobby()
{
    // The lobby starts play at the first touch; a menu without one begins play at once.
    if (auto* lobby = _menu != nullptr ? _menu->GetController<LobbyController>() : nullptr) {
        lobby->Show();
        return;
    }
    BeginPlay();
}

void Game::BeginPlay()
{
    // Play needs the Menu, but the touch stick and the in-game screen are each optional: a missing
    // one is passed over and the other still comes up.
    if (_menu == nullptr)
        return;
    if (auto* stick = _menu->GetController<ITouchStick>())
        stick->SetEnable(true).SetVisible(true);
    // The in-game display comes in with play, its cash bar up and no drop button yet.
    if (auto* inGame = _menu->GetController<InGameController>()) {
        inGame->Show();
        inGame->ShowCashBar(true).ShowDropButton(false);
    }
}

void Game::TrackGameStarted() { StatsWrapper::Track(TrackId::GameStarted); }

} // namespace Brindle
