/*
 * Runs the leaderboard pop-up's animations, its next-button subscription and its flag lookups.
 * Show and Hide each kill the fade and popup tweens before starting new ones, so a quick reversal
 * does not leave two tweens driving the same widget; the next button has a tween of its own,
 * started by ShowNextButton. The subscription follows _isHasHandlers, which Show sets and Hide or
 * OnDestroy clears. The flag methods only read availableFlags, whose order decides between records
 * that match equally.
 */
#include "shell/screens/leadboard/LeadboardView.h"

#include "framework/A.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "framework/utils/KilnRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/ResizeScreenHandler.h"
#include "shell/screens/leadboard/LeadboardList.h"
#include "shell/ui/UIWidgetExtension.h"

#include <string>

namespace Brindle {
namespace {

// Half size on each axis: Show grows the popup from this scale and Hide shrinks it back to it.
constexpr Engine::Vector3 PopupHiddenScale(0.5f, 0.5f, 0.5f);

LanguageFlag FlagLanguageOf(std::string_view aLanguageName)
{
    if (aLanguageName == "Chinese" || aLanguageName == "ChineseSimplified" || aLanguageName == "ChineseTraditional")
        return LanguageFlag::ChineseSimp;
    // The position found is cast straight to the enum, so names[i] must belong to the enumerator
    // with value i; a gap in the values would pick the wrong language.
    const auto& names = Engine::EnumNames<LanguageFlag>::names;
    for (size_t index = 0; index < names.size(); ++index)
        if (names[index] == aLanguageName)
            return static_cast<LanguageFlag>(index);
    return LanguageFlag::English;
}

} // namespace

void LeadboardView::Describe(Engine::TypeBuilder<LeadboardView>& aType)
{
    aType.Field("center", &LeadboardView::center)
        .Field("popup", &LeadboardView::popup)
        .Field("fade", &LeadboardView::fade)
        .Field("list", &LeadboardView::list)
        .Field("availableFlags", &LeadboardView::availableFlags)
        .Field("btnNext", &LeadboardView::btnNext);
}

void LeadboardView::Awake()
{
    UIElement::Awake();
    // The exception stops here because the view's own methods do not use the injected handler:
    // showing, hiding and the flag lookups work without it.
    try {
        Kiln::Inject::KilnInject::InjectMono(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        A::Warning(std::string("LeadboardView without injection: ") + aError.what(), "[LeadboardView]");
    }
}

// The tweens are killed so that none goes on animating the widgets once the view is destroyed.
void LeadboardView::OnDestroy()
{
    RemoveHandlers();
    _tweenFadeAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    _tweenNext.Kill();
}

void LeadboardView::AddHandlers()
{
    // A second Show without a Hide must not subscribe again: the new id would overwrite
    // _nextClick, and the first subscription could no longer be removed.
    if (_isHasHandlers)
        return;
    _isHasHandlers = true;
    if (UIButtonTrigger* button = btnNext.Get())
        _nextClick = button->EventClick.Add([this] { EventNext(); });
}

void LeadboardView::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    // The flag can be set with no subscription behind it, when btnNext gave no button in
    // AddHandlers; the id is then still 0 and there is nothing to remove.
    if (UIButtonTrigger* button = btnNext.Get(); button != nullptr && _nextClick != 0)
        button->EventClick.Remove(_nextClick);
    _nextClick = 0;
}

void LeadboardView::Show()
{
    AddHandlers();
    SetActive(true);
    if (UIButtonTrigger* button = btnNext.Get())
        button->gameObject().SetActive(false);
    _tweenFadeAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    if (fade != nullptr)
        _tweenFadeAlpha = UIWidgetExtension::DoAlpha(*fade, 0.0f, FadeAlpha, Duration).SetEase(Engine::Ease::OutSine);
    if (popup == nullptr)
        return;
    // The delay puts the popup after the dimming: with Duration at 0.25 the dimming runs from 0 to
    // 0.25 s and the popup from 0.25 to 0.5 s.
    _tweenPopupAlpha = UIWidgetExtension::DoAlpha(*popup, 0.0f, 1.0f, Duration).SetDelay(Duration).SetEase(Engine::Ease::OutSine);
    _tweenPopupScale = UIWidgetExtension::DoScale(*popup, PopupHiddenScale, Engine::Vector3(1.0f, 1.0f, 1.0f), Duration)
                           .SetDelay(Duration)
                           .SetEase(Engine::Ease::OutBack);
}

void LeadboardView::Hide()
{
    RemoveHandlers();
    _tweenFadeAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    // The order of Show is reversed: the popup leaves during the first 0.25 s, and the delayed
    // dimming follows from 0.25 to 0.5 s. Only end values are passed here, where Show passes start
    // values too.
    if (fade != nullptr)
        _tweenFadeAlpha = UIWidgetExtension::DoAlpha(*fade, 0.0f, Duration).SetDelay(Duration).SetEase(Engine::Ease::InSine);
    if (popup == nullptr)
        return;
    _tweenPopupAlpha = UIWidgetExtension::DoAlpha(*popup, 0.0f, Duration).SetEase(Engine::Ease::OutSine);
    _tweenPopupScale = UIWidgetExtension::DoScale(*popup, PopupHiddenScale, Duration).SetEase(Engine::Ease::InSine);
}

void LeadboardView::ShowNextButton(bool aVisible)
{
    UIButtonTrigger* button = btnNext.Get();
    // Killed before anything else, or a fade-out still running would deactivate the button after a
    // new fade-in had switched it on.
    _tweenNext.Kill();
    if (button == nullptr || button->Widget() == nullptr)
        return;
    Engine::UIWidget& widget = *button->Widget();
    if (aVisible) {
        button->gameObject().SetActive(true);
        _tweenNext = UIWidgetExtension::DoAlpha(widget, 0.0f, 1.0f, Duration).SetEase(Engine::Ease::OutSine);
        return;
    }
    // Deactivation waits for the end of the fade, since doing it at once would cut the fade off.
    // The callback holds a plain pointer to the button's object, so this tween must not outlast
    // that object; OnDestroy kills it along with the view.
    Engine::GameObject* object = &button->gameObject();
    _tweenNext = UIWidgetExtension::DoAlpha(widget, 0.0f, Duration)
                     .SetEase(Engine::Ease::InSine)
                     .OnComplete([object] { object->SetActive(false); });
}

std::string LeadboardView::GetRandomFlagAt(float aU) const
{
    if (availableFlags.empty())
        return {};
    // The upper bound is the last valid index: four flags give the range 0 to 3. The check above
    // keeps an empty list from asking for a range that ends at -1.
    const int index = Kiln::Utils::KilnRandom::RangeAt(0, static_cast<int>(availableFlags.size()) - 1, aU);
    return availableFlags[static_cast<size_t>(index)].spriteName;
}

std::string LeadboardView::GetRandomFlag() const
{
    // Checked before the draw as well, so that an empty list uses up no random number.
    if (availableFlags.empty())
        return {};
    return GetRandomFlagAt(Engine::Random::value());
}

std::string LeadboardView::GetLocationFlag() const { return GetLocationFlag(Engine::Application::systemLanguage()); }

std::string LeadboardView::GetLocationFlag(Engine::SystemLanguage aLanguage) const
{
    if (availableFlags.empty())
        return {};
    const LanguageFlag language = FlagLanguageOf(Engine::Application::LanguageName(aLanguage));
    // The first record wins when a language has several, and the front record also serves
    // languages that have none, so reordering availableFlags can change the result in both cases.
    for (const LeadboardFlag& flag : availableFlags)
        if (flag.language == language)
            return flag.spriteName;
    return availableFlags.front().spriteName;
}

Engine::Color LeadboardView::FlagTint(const std::string& aSpriteName) const
{
    // Names must match exactly, including case, and the first of several records with the same
    // sprite name gives the tint.
    for (const LeadboardFlag& flag : availableFlags)
        if (flag.spriteName == aSpriteName)
            return flag.tint;
    return Engine::Color::white();
}

} // namespace Brindle
