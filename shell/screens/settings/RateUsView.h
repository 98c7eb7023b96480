#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/screens/ScreenPopupView.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class UILabel;
class UISprite;
class UIWidget;
} // namespace Engine

namespace Brindle {

class StarButton;

/// The rate-us pop-up: a row of five stars made from `starButtonPrefab`, a rate button and
/// a maybe-later button that its controller reveals after a while, and a smile that rises
/// for the rating given.
class RateUsView : public ScreenPopupView {
public:
    static constexpr int StarCount = 5;

    /// The number of selected stars.
    Kiln::Core::Event<int> EventRate;
    Kiln::Core::Event<> EventMaybeLater;

    Engine::UILabel* lblTitle = nullptr;             ///< editor
    Engine::UILabel* lblDesc = nullptr;              ///< editor
    Engine::Handle<UIButtonTrigger> btnRate;        ///< editor
    Engine::Handle<UIButtonTrigger> btnMaybeLater;  ///< editor
    std::string starButtonPrefab;                     ///< editor: resource path of one star's template
    Engine::UIWidget* container = nullptr;           ///< editor: holds the stars
    float interval = 120.0f;                          ///< editor: distance between star centres
    Engine::UISprite* sprSmile = nullptr;            ///< editor
    std::vector<std::string> ratingSmiles;            ///< editor: sprite names by rating

    /// Deselects every star.
    void Reset();
    /// Selects the stars up to aIndex and deselects the rest.
    void SelectStars(int aIndex);
    [[nodiscard]] int SelectedCount() const;
    void ShowMaybeLaterButton(bool aVisible);
    /// The smile of ratingSmiles[aRating] pops in, rises and fades; nothing out of range.
    void SpawnSmile(int aRating);
    [[nodiscard]] StarButton* Star(int aIndex) const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<RateUsView>& aType);

protected:
    void AddHandlers() override;
    void OnShowing() override;

private:
    std::array<Engine::Handle<StarButton>, StarCount> _stars{};
    std::array<Kiln::Core::Event<int>::Id, StarCount> _starClicks{};
    Engine::Tween _tweenMaybeLater;
    Engine::Tween _tweenSmilePosition;
    Engine::Tween _tweenSmileScale;
    Engine::Tween _tweenSmileAlpha;
};

} // namespace Brindle
