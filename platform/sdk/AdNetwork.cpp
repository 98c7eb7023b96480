/*
 * Simulates an advert network with timers and in-game views. Calls such as Load and Show mostly
 * just record state; Tick, hooked to the input phase, later advances that state and raises the
 * events. An advert goes from loading to ready, and Show uses it up by claiming the single card
 * slot, which interstitial and rewarded formats share. The banner has its own view and appears
 * once it is both loaded and asked for, in either order.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

// Shared by the networks of all worlds in the process. Load reads both values when it starts, so a
// later change affects only later loads.
AdNetworkMode gMode = AdNetworkMode::Fill;
float gLoadDelay = AdNetwork::kDefaultLoadDelay;

constexpr std::string_view kInterstitialCard = "UI/AdCard/InterstitialCard";
constexpr std::string_view kRewardedCard = "UI/AdCard/RewardedCard";
constexpr std::string_view kBanner = "UI/AdCard/Banner";

UIRoot* FindUiRoot(World& aWorld)
{
    for (const auto& scene : aWorld.Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (UIRoot* root = scene->GetRoot(i).GetComponentInChildren<UIRoot>())
                return root;
    }
    return nullptr;
}

} // namespace

AdNetwork::AdNetwork(World& aWorld) : _world(aWorld)
{
    if (const char* preview = std::getenv(std::string(kPreviewVariable).c_str())) {
        const std::string_view name(preview);
        // An unknown name gives Count, which means no preview.
        _previewFormat = name == "interstitial" ? Format::Interstitial : name == "rewarded" ? Format::Rewarded : Format::Count;
    }
    _hook = _world.AddHook(FramePhase::Input, [this] { Tick(); });
}

AdNetwork::~AdNetwork() { OnWorldEnding(); }

// Also run by the destructor, so it must bear a second call: the zeroed id keeps the hook from
// being removed twice. The hook captures this and must not outlive the object.
void AdNetwork::OnWorldEnding()
{
    if (_hook != 0)
        _world.RemoveHook(_hook);
    _hook = 0;
    for (FormatState& state : _formats)
        state.events = {};
    _initialized = nullptr;
}

AdNetwork& AdNetwork::Current() { return World::Current().Service<AdNetwork>(); }

void AdNetwork::SetMode(AdNetworkMode aMode) noexcept { gMode = aMode; }
AdNetworkMode AdNetwork::Mode() noexcept { return gMode; }
void AdNetwork::SetLoadDelay(float aSeconds) noexcept { gLoadDelay = aSeconds < 0.0f ? 0.0f : aSeconds; }
float AdNetwork::LoadDelay() noexcept { return gLoadDelay; }

void AdNetwork::InitializeSdk(std::function<void()> aInitialized) { _initialized = std::move(aInitialized); }

void AdNetwork::ShowMediationDebugger() { LogConsole::Log("Ad network: the stand-in has no mediation debugger"); }

void AdNetwork::Load(Format aFormat, std::string_view aUnit)
{
    FormatState& state = _formats[static_cast<int>(aFormat)];
    // While a load is pending, a further request is dropped, along with its unit.
    if (state.isLoading)
        return;
    state.unit.assign(aUnit);
    state.isLoading = true;
    state.loadMode = gMode;
    state.loadSecondsLeft = gMode == AdNetworkMode::Timeout ? kTimeoutSeconds
                            : gMode == AdNetworkMode::Fail ? 0.0f
                                                            : gLoadDelay;
}

void AdNetwork::Tick()
{
    if (_initialized) {
        // Moved out before the call so that the callback may register a new one without losing it.
        // The explicit reset is needed because a moved-from std::function has an unspecified
        // state.
        auto initialized = std::move(_initialized);
        _initialized = nullptr;
        initialized();
    }
    for (FormatState& state : _formats) {
        TickLoad(state);
        if (state.isDisplayFailing) {
            // Cleared before the callback, so a Show that fails inside it sets the flag again for
            // the next Tick.
            state.isDisplayFailing = false;
            if (state.events.displayFailed)
                state.events.displayFailed(state.unit, -23, std::string(kNetworkName));
        }
    }
    // Runs after the loads, so a card requested from a loaded callback opens in this same Tick.
    TickCard();
    if (_isBannerShown)
        FitBanner();
}

void AdNetwork::TickLoad(FormatState& aState)
{
    if (!aState.isLoading)
        return;
    // Unscaled time keeps loads running while an open card holds the time scale at 0.
    aState.loadSecondsLeft -= Time::unscaledDeltaTime();
    if (aState.loadSecondsLeft > 0.0f)
        return;
    // Cleared before any event, so a callback can start the next load at once. The unit is copied
    // below because that Load overwrites the stored one.
    aState.isLoading = false;
    const std::string unit = aState.unit;
    switch (aState.loadMode) {
    case AdNetworkMode::Fill:
        aState.isReady = true;
        // ShowBanner came before the advert, so the strip is placed now. The state's address tells
        // which format it belongs to.
        if (&aState == &_formats[static_cast<int>(Format::Banner)] && _isBannerShown)
            PlaceBanner();
        if (_previewFormat != Format::Count && &aState == &_formats[static_cast<int>(_previewFormat)]) {
            const Format preview = _previewFormat;
            // Reset first so the preview happens once. Show runs before the loaded event, so if it
            // takes the advert, listeners already find the format not ready.
            _previewFormat = Format::Count;
            Show(preview, unit, "preview");
        }
        if (aState.events.loaded)
            aState.events.loaded(unit, std::string(kNetworkName));
        return;
    case AdNetworkMode::Fail:
        if (aState.events.loadFailed)
            aState.events.loadFailed(unit, -1, "The ad network was told to fail");
        return;
    case AdNetworkMode::Timeout:
        if (aState.events.loadFailed)
            aState.events.loadFailed(unit, -1001, "The request timed out");
        return;
    case AdNetworkMode::NoFill:
        if (aState.events.loadFailed)
            aState.events.loadFailed(unit, 204, "No fill");
        return;
    }
}

void AdNetwork::Show(Format aFormat, std::string_view aUnit, std::string_view aPlacement)
{
    FormatState& state = _formats[static_cast<int>(aFormat)];
    const std::string unit(aUnit);
    if (aFormat == Format::Banner)
        return;
    // The slot counts as taken from the moment of an accepted Show, even before the card opens.
    // The unit is stored because Tick reports the failure with it.
    if (!state.isReady || _card.format != Format::Count) {
        state.unit = unit;
        state.isDisplayFailing = true;
        return;
    }
    // The advert is used up here; showing the format again needs another filled load.
    state.isReady = false;
    _card.format = aFormat;
    _card.unit = unit;
    _card.placement.assign(aPlacement);
    _card.secondsLeft = aFormat == Format::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // No countdown value equals -1, so the first UpdateCountdown writes the label.
    _card.shownSeconds = -1;
    _card.isOpening = true;
}

void AdNetwork::OpenCard()
{
    _card.isOpening = false;
    // Saved before the freeze, so a game already paused at 0 returns to 0.
    _card.previousTimeScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
    const Format format = _card.format;
    // Without a view the card still runs its time and raises its events.
    if (GameObject* view = CreateView(format == Format::Rewarded ? kRewardedCard : kInterstitialCard)) {
        _card.view = view;
        if (Transform* countdown = view->transform().Find("Card/Countdown"))
            _card.countdown = countdown->gameObject().GetComponent<UILabel>();
        if (Transform* close = view->transform().Find("Card/Close"))
            if (auto* button = close->gameObject().GetComponent<UIButton>())
                button->EventClick.Add([this] { CloseCard(); });
        if (Transform* picture = view->transform().Find("Card/Picture"))
            if (auto* button = picture->gameObject().GetComponent<UIButton>())
                button->EventClick.Add([this] { ClickCard(); });
        UpdateCountdown();
    }
    FormatState& state = _formats[static_cast<int>(format)];
    if (state.events.displayed)
        state.events.displayed(_card.unit, std::string(kNetworkName));
}

void AdNetwork::TickCard()
{
    if (_card.format == Format::Count)
        return;
    if (_card.isOpening) {
        OpenCard();
        // The opening frame takes nothing off the countdown.
        return;
    }
    _card.secondsLeft -= Time::unscaledDeltaTime();
    if (_card.secondsLeft > 0.0f) {
        UpdateCountdown();
        return;
    }
    FinishCard(_card.format == Format::Rewarded);
}

void AdNetwork::UpdateCountdown()
{
    UILabel* label = _card.countdown.Get();
    if (label == nullptr)
        return;
    // Rounded up: 5.2 seconds left reads 6. The label is rewritten only when the whole number
    // changes, and 0 is not shown because the card finishes first.
    const int seconds = static_cast<int>(std::ceil(_card.secondsLeft));
    if (seconds == _card.shownSeconds)
        return;
    _card.shownSeconds = seconds;
    label->SetText(_card.format == Format::Rewarded ? "Reward in " + std::to_string(seconds) + " s"
                                                    : "Closes in " + std::to_string(seconds) + " s");
}

void AdNetwork::CloseCard()
{
    // Ignores a close while the card is still waiting to open, as well as one after it has
    // finished.
    if (!IsCardShown())
        return;
    FinishCard(false);
}

void AdNetwork::ClickCard()
{
    if (!IsCardShown())
        return;
    FormatState& state = _formats[static_cast<int>(_card.format)];
    if (state.events.clicked)
        state.events.clicked(_card.unit, std::string(kNetworkName));
}

// Both endings, time running out and closing, come through here. The view, time scale and slot are
// restored before the events, so a callback can already Show the next advert. The unit is copied
// because that Show overwrites the card's. The reward is reported before hidden.
void AdNetwork::FinishCard(bool aIsRewarded)
{
    const Format format = _card.format;
    const std::string unit = _card.unit;
    FormatState& state = _formats[static_cast<int>(format)];
    DestroyView(_card.view);
    _card.countdown = {};
    Time::SetTimeScale(_card.previousTimeScale);
    _card.format = Format::Count;
    if (aIsRewarded && state.events.rewardReceived)
        state.events.rewardReceived(unit, "Reward", 1);
    if (state.events.hidden)
        state.events.hidden(unit);
}

GameObject* AdNetwork::CreateView(std::string_view aTemplate)
{
    UIRoot* root = FindUiRoot(_world);
    if (root == nullptr)
        return nullptr;
    const GameObject* original = Resources::LoadTemplate(aTemplate);
    if (original == nullptr)
        return nullptr;
    GameObject& view = Instantiate(*original, &root->transform());
    view.SetActive(true);
    return &view;
}

void AdNetwork::DestroyView(Handle<GameObject>& aView)
{
    if (GameObject* view = aView.Get())
        GameObject::Destroy(view);
    aView = {};
}

void AdNetwork::CreateBanner(std::string_view aUnit) { Load(Format::Banner, aUnit); }

void AdNetwork::ShowBanner()
{
    if (_isBannerShown)
        return;
    _isBannerShown = true;
    // If no advert is ready yet, only the wish is recorded and TickLoad places the strip later.
    if (IsReady(Format::Banner))
        PlaceBanner();
}

void AdNetwork::PlaceBanner()
{
    // A repeated banner load also arrives here and keeps the existing strip.
    if (_bannerView.Get() != nullptr)
        return;
    GameObject* view = CreateView(kBanner);
    // The safe area stays untouched when no strip could be made. Placement is tried again on the
    // next filled banner load, or after hiding and showing.
    if (view == nullptr)
        return;
    _bannerView = view;
    FitBanner();
    Screen::SetSafeAreaBottom(kBannerHeight);
}

void AdNetwork::FitBanner()
{
    GameObject* view = _bannerView.Get();
    if (view == nullptr)
        return;
    const auto* root = view->transform().parent()->gameObject().GetComponent<UIWidget>();
    auto* strip = view->GetComponent<UIWidget>();
    if (root == nullptr || strip == nullptr)
        return;
    // As wide as the root, whose width in units follows the window's shape and the UI scale,
    // so the strip's text (anchored to it) shrinks to fit instead of running off the screen;
    // centred on the root, so the bottom edge is half the root's height down.
    if (strip->width() != root->width())
        strip->SetSize({root->width(), kBannerHeight});
    // With a root 1920 high, y is -960 + 60 = -900, putting the centre of the 120-high strip 60
    // units above the lower edge. Tick repeats this each frame, so size and position are written
    // only when they differ.
    const Vector3 place{0.0f, -root->height() * 0.5f + kBannerHeight * 0.5f, 0.0f};
    if (view->transform().localPosition() != place)
        view->transform().SetLocalPosition(place);
}

void AdNetwork::HideBanner()
{
    // The advert stays ready, so a later ShowBanner can place the strip at once.
    _isBannerShown = false;
    DestroyView(_bannerView);
    Screen::SetSafeAreaBottom(0.0f);
}

void AdNetwork::DestroyBanner()
{
    HideBanner();
    // Dropping readiness makes the next ShowBanner wait for a load. One already pending is not
    // cancelled and can still make the format ready.
    _formats[static_cast<int>(Format::Banner)].isReady = false;
}

void AdNetwork::SetBannerBackground(bool aIsOpaque)
{
    // Acts on the current strip only; the choice is not stored for one placed later.
    GameObject* view = _bannerView.Get();
    if (view == nullptr)
        return;
    if (auto* widget = view->GetComponent<UIWidget>())
        widget->SetAlpha(aIsOpaque ? 1.0f : 0.0f);
}

} // namespace Engine
