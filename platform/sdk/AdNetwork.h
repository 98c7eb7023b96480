#pragma once

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetworkMode.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class UILabel;

/// Stand-in of the ad-mediation SDK, one per world: banner, interstitial and rewarded
/// formats with exactly the calls the advertising wrapper makes.
///
/// - Loads answer after `LoadDelay()` seconds of unscaled time, as `Mode()` says: an advert
///   (Fill), a failure at once (Fail, code -1), a time-out after `kTimeoutSeconds` (Timeout,
///   code -1001) or no fill (NoFill, code 204).
/// - A shown interstitial is a full-screen card for `kInterstitialSeconds` with a close
///   button; a rewarded advert a card with a countdown of `kRewardedSeconds` that grants
///   the reward when it reaches zero and nothing when closed before. Cards close on their
///   own, so headless runs go on. While a card shows, game time stands still (time scale 0)
///   and comes back as it was when the card closes. The cards are the templates
///   "UI/AdCard/InterstitialCard" and "UI/AdCard/RewardedCard" under the first UI root;
///   without a UI root the advert runs without a picture.
/// - The banner is the strip "UI/AdCard/Banner" at the bottom edge; while it shows, the
///   screen's bottom safe inset is its height, so the UI keeps clear of it.
/// Callbacks run on the main thread inside the world's frame (its input phase), never
/// inside the call that caused them: a show is displayed (or fails) on the next frame.
class AdNetwork final : public WorldService {
public:
    enum class Format { Interstitial, Rewarded, Banner, Count };

    static constexpr float kDefaultLoadDelay = 0.5f;   ///< seconds
    static constexpr float kTimeoutSeconds = 8.0f;
    static constexpr float kInterstitialSeconds = 4.0f;
    static constexpr float kRewardedSeconds = 6.0f;
    static constexpr std::string_view kNetworkName = "LocalTestNetwork";
    static constexpr float kBannerHeight = 120.0f; ///< UI units
    /// "interstitial" or "rewarded": the network shows that format's first advert by itself
    /// once it has loaded, as a preview (for screenshots and looking at the cards).
    static constexpr std::string_view kPreviewVariable = "HARVESTLINE_AD_PREVIEW";

    struct AdEvents {
        std::function<void(const std::string& aUnit, const std::string& aNetwork)> loaded;
        std::function<void(const std::string& aUnit, int aCode, const std::string& aMessage)> loadFailed;
        std::function<void(const std::string& aUnit, int aCode, const std::string& aNetwork)> displayFailed;
        std::function<void(const std::string& aUnit, const std::string& aNetwork)> displayed;
        std::function<void(const std::string& aUnit)> hidden;
        std::function<void(const std::string& aUnit, const std::string& aNetwork)> clicked;
        /// Rewarded only.
        std::function<void(const std::string& aUnit, const std::string& aLabel, int aAmount)> rewardReceived;
        /// Banner only.
        std::function<void(const std::string& aUnit)> expanded;
        std::function<void(const std::string& aUnit)> collapsed;
    };

    explicit AdNetwork(World& aWorld);
    ~AdNetwork() override;
    void OnWorldEnding() override;

    /// The current world's network.
    [[nodiscard]] static AdNetwork& Current();

    /// The process-wide answer mode (set from --ad-network or the environment).
    static void SetMode(AdNetworkMode aMode) noexcept;
    [[nodiscard]] static AdNetworkMode Mode() noexcept;
    static void SetLoadDelay(float aSeconds) noexcept;
    [[nodiscard]] static float LoadDelay() noexcept;

    void SetSdkKey(std::string_view aKey) { _sdkKey.assign(aKey); }
    /// Raises `initialized` on the next frame.
    void InitializeSdk(std::function<void()> aInitialized);
    void SetVerboseLogging(bool aIsVerbose) noexcept { _isVerbose = aIsVerbose; }
    void ShowMediationDebugger();
    [[nodiscard]] static std::string_view SdkVersion() noexcept { return "local stand-in 1.0"; }

    [[nodiscard]] AdEvents& Events(Format aFormat) { return _formats[static_cast<int>(aFormat)].events; }

    void Load(Format aFormat, std::string_view aUnit);
    [[nodiscard]] bool IsReady(Format aFormat) const { return _formats[static_cast<int>(aFormat)].isReady; }
    /// Interstitial and rewarded: shows the card; a format without an advert fails to display.
    void Show(Format aFormat, std::string_view aUnit, std::string_view aPlacement);

    void CreateBanner(std::string_view aUnit);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void SetBannerBackground(bool aIsOpaque);
    [[nodiscard]] bool IsBannerShown() const noexcept { return _isBannerShown; }

    /// A card is on screen (displayed, not only asked for), its format and placement.
    [[nodiscard]] bool IsCardShown() const noexcept { return _card.format != Format::Count && !_card.isOpening; }
    [[nodiscard]] Format CardFormat() const noexcept { return _card.format; }
    [[nodiscard]] const std::string& CardPlacement() const noexcept { return _card.placement; }
    [[nodiscard]] float CardSecondsLeft() const noexcept { return _card.secondsLeft; }
    /// What the card's close button does: ends the advert now (a rewarded one without reward).
    void CloseCard();
    /// What a touch on the card's picture does: reports a click.
    void ClickCard();

private:
    struct FormatState {
        AdEvents events;
        std::string unit;
        bool isReady = false;
        bool isLoading = false;
        float loadSecondsLeft = 0.0f;
        AdNetworkMode loadMode = AdNetworkMode::Fill;
        bool isDisplayFailing = false; ///< a failed show, reported on the next frame
    };
    struct Card {
        Format format = Format::Count;
        std::string unit;
        std::string placement;
        float secondsLeft = 0.0f;
        float previousTimeScale = 1.0f;
        Handle<GameObject> view;
        Handle<UILabel> countdown;
        int shownSeconds = -1;
        bool isOpening = false; ///< shown on the next frame, as a real network answers later
    };

    void Tick();
    void TickLoad(FormatState& aState);
    void TickCard();
    void OpenCard();
    void FinishCard(bool aIsRewarded);
    static void DestroyView(Handle<GameObject>& aView);
    [[nodiscard]] GameObject* CreateView(std::string_view aTemplate);
    void UpdateCountdown();
    void PlaceBanner();
    /// Sizes the banner to the root's width and keeps it on the root's lower edge.
    void FitBanner();

    World& _world;
    int _hook = 0;
    FormatState _formats[static_cast<int>(Format::Count)];
    Card _card;
    std::function<void()> _initialized;
    std::string _sdkKey;
    bool _isVerbose = false;
    bool _isBannerShown = false;
    Handle<GameObject> _bannerView;
    Format _previewFormat = Format::Count; ///< shown once when it first loads
};

} // namespace Engine
