/*
 * Forwards clicks of the neighbouring button trigger as the star's own event and animates the star
 * sprite between hidden and shown. SetActivity compares the request with the stored selection and
 * calls Play only on a change.
 */
#include "shell/ui/StarButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UISpriteExtension.h"

namespace Brindle {

void StarButton::Describe(Engine::TypeBuilder<StarButton>& aType)
{
    aType.Field("sprBackground", &StarButton::sprBackground).Field("sprStar", &StarButton::sprStar);
}

void StarButton::Awake()
{
    UIElement::Awake();
    _trigger = GetComponent<UIButtonTrigger>();
    // The callback reads _index at click time, so SetIndex may be called after Awake.
    if (_trigger != nullptr)
        _clickId = _trigger->EventClick.Add([this] { EventClick.Invoke(_index); });
}

void StarButton::OnDestroy()
{
    if (_trigger != nullptr)
        _trigger->EventClick.Remove(_clickId);
    _trigger = nullptr;
    _tweenScale.Kill();
    _tweenAlpha.Kill();
}

void StarButton::SetActivity(bool aActivity)
{
    Engine::UISprite* star = sprStar.Get();
    // The sprite must be active before the pop-in, since the last pop-out ended by deactivating
    // it.
    if (aActivity && star != nullptr)
        star->gameObject().SetActive(true);
    if (star != nullptr && aActivity != _isSelected) {
        if (aActivity)
            Play(*star, 0.0f, 1.0f, false);
        else
            Play(*star, 1.0f, 0.0f, true);
    }
    _isSelected = aActivity;
}

void StarButton::Play(Engine::UISprite& aStar, float aFrom, float aTo, bool aDeactivateAtEnd)
{
    // Stops the running pop first, so two tweens never write the same alpha or scale.
    _tweenAlpha.Kill();
    _tweenScale.Kill();
    _tweenAlpha = UISpriteExtension::DoAlpha(aStar, aFrom, aTo, AnimationDuration).SetEase(Engine::Ease::OutBack);
    _tweenScale = UISpriteExtension::DoScale(aStar, Engine::Vector3::one() * aFrom, Engine::Vector3::one() * aTo,
                                             AnimationDuration)
                      .SetEase(Engine::Ease::OutBack);
    if (aDeactivateAtEnd) {
        Engine::GameObject* object = &aStar.gameObject();
        // Deactivation waits for the scale tween's end; earlier, the pop-out would not be seen.
        _tweenScale.OnComplete([object] { object->SetActive(false); });
    }
}

} // namespace Brindle
