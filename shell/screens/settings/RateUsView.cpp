/*
 * Builds the row of stars once, in Awake, and turns clicks into a rating: clicking a star selects
 * it and those of lower index, and the rate button sends the number selected. The selection is
 * kept in the stars themselves and counted when asked for, so there is no second copy to keep in
 * step. The smile's tweens are held in fields, so that a new smile or the view's destruction can
 * stop those still running.
 */
#include "shell/screens/settings/RateUsView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/core/ObjectFactory.h"
#include "shell/ui/StarButton.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

void RateUsView::Describe(Engine::TypeBuilder<RateUsView>& aType)
{
    aType.Field("lblTitle", &RateUsView::lblTitle)
        .Field("lblDesc", &RateUsView::lblDesc)
        .Field("btnRate", &RateUsView::btnRate)
        .Field("btnMaybeLater", &RateUsView::btnMaybeLater)
        .Field("starButtonPrefab", &RateUsView::starButtonPrefab)
        .Field("container", &RateUsView::container)
        .Field("interval", &RateUsView::interval)
        .Field("sprSmile", &RateUsView::sprSmile)
        .Field("ratingSmiles", &RateUsView::ratingSmiles);
}

void RateUsView::Awake()
{
    ScreenPopupView::Awake();
    if (container == nullptr || starButtonPrefab.empty())
        return;
    for (int i = 0; i < StarCount; ++i) {
        StarButton* star = ObjectFactory::Create<StarButton>(starButtonPrefab, &container->transform());
        // The remaining handles stay empty; the loops over _stars skip them.
        if (star == nullptr)
            return;
        // Index 2 is the middle of five stars, so an interval of 120 puts them at -240, -120, 0,
        // 120 and 240. The 2 must change along with StarCount.
        star->transform().SetLocalPosition({static_cast<float>(i - 2) * interval, 0.0f, 0.0f});
        star->SetIndex(i);
        // The handle and the click id share an index, which is how OnDestroy pairs them again.
        _stars[static_cast<size_t>(i)] = Engine::Handle<StarButton>(star);
        _starClicks[static_cast<size_t>(i)] = star->EventClick.Add([this](int aIndex) { SelectStars(aIndex); });
    }
}

void RateUsView::OnDestroy()
{
    for (size_t i = 0; i < _stars.size(); ++i)
        if (StarButton* star = _stars[i].Get())
            star->EventClick.Remove(_starClicks[i]);
    _tweenMaybeLater.Kill();
    // The position tween's completion uses this view, so it must not run after the view is
    // destroyed.
    _tweenSmilePosition.Kill();
    _tweenSmileScale.Kill();
    _tweenSmileAlpha.Kill();
    ScreenPopupView::OnDestroy();
}

void RateUsView::OnShowing() { ResetButton(btnRate.Get()); }

void RateUsView::AddHandlers()
{
    // The stars are counted at the press, not when the handler is added.
    _buttons.Add(btnRate.Get(), [this] { EventRate.Invoke(SelectedCount()); });
    _buttons.Add(btnMaybeLater.Get(), [this] { EventMaybeLater.Invoke(); });
}

StarButton* RateUsView::Star(int aIndex) const
{
    if (aIndex < 0 || aIndex >= StarCount)
        return nullptr;
    // Null as well for a star that was never made or is already destroyed.
    return _stars[static_cast<size_t>(aIndex)].Get();
}

void RateUsView::Reset()
{
    for (const auto& handle : _stars)
        if (StarButton* star = handle.Get())
            star->SetActivity(false);
}

void RateUsView::SelectStars(int aIndex)
{
    for (const auto& handle : _stars)
        if (StarButton* star = handle.Get())
            star->SetActivity(star->Index() <= aIndex);
}

int RateUsView::SelectedCount() const
{
    int count = 0;
    for (const auto& handle : _stars)
        if (const StarButton* star = handle.Get(); star != nullptr && star->IsSelected())
            ++count;
    return count;
}

void RateUsView::ShowMaybeLaterButton(bool aVisible) { FadeButton(btnMaybeLater.Get(), aVisible, _tweenMaybeLater); }

void RateUsView::SpawnSmile(int aRating)
{
    // The rating is the index itself, not one less. Ratings of 1 to 5 therefore need six entries,
    // the first for rating 0; with five entries a rating of 5 shows no smile.
    if (sprSmile == nullptr || aRating < 0 || aRating >= static_cast<int>(ratingSmiles.size()))
        return;
    sprSmile->SetSpriteName(ratingSmiles[static_cast<size_t>(aRating)]);
    sprSmile->gameObject().SetActive(true);
    _tweenSmileAlpha.Kill();
    _tweenSmileScale.Kill();
    // A rise left over from an earlier smile would fade out the new one when it completed.
    _tweenSmilePosition.Kill();
    _tweenSmileAlpha = UIWidgetExtension::DoAlpha(*sprSmile, 0.0f, 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
    _tweenSmileScale = UIWidgetExtension::DoScale(*sprSmile, Engine::Vector3::zero(), Engine::Vector3::one(), 0.25f)
                           .SetEase(Engine::Ease::OutBack);
    Engine::UISprite* smile = sprSmile;
    // The delay equals the pop-in time, so the smile reaches full size before it moves. It rises
    // from 0.25 s to 1.75 s and then fades for another 0.25 s.
    _tweenSmilePosition = UIWidgetExtension::DoPosition(*sprSmile, {0.0f, 90.0f, 0.0f}, {0.0f, 500.0f, 0.0f}, 1.5f)
                              .SetDelay(0.25f)
                              .SetEase(Engine::Ease::InSine)
                              .OnComplete([this, smile] {
                                  _tweenSmileAlpha.Kill();
                                  // Kept in the same field as the fade-in, so OnDestroy and the
                                  // next smile can stop this fade as well.
                                  _tweenSmileAlpha = UIWidgetExtension::DoAlpha(*smile, 1.0f, 0.0f, 0.25f).SetEase(Engine::Ease::InSine);
                              });
}

} // namespace Brindle
