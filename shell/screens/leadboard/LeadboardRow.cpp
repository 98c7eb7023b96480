/*
 * Holds the widgets of one list line and moves, fills and fades them on request. The list marks a
 * row used, gives it an index, position and data, and then calls SetScroll every frame while the
 * row stays in use. The two arrows share one fade routine, each with its own tween, so they can
 * run independently.
 */
#include "shell/screens/leadboard/LeadboardRow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

void LeadboardRow::Describe(Engine::TypeBuilder<LeadboardRow>& aType)
{
    aType.Field("sprFlag", &LeadboardRow::sprFlag)
        .Field("lblName", &LeadboardRow::lblName)
        .Field("lblPlace", &LeadboardRow::lblPlace)
        .Field("sprUp", &LeadboardRow::sprUp)
        .Field("sprDown", &LeadboardRow::sprDown);
}

void LeadboardRow::Awake()
{
    // The list wakes a new row itself before using it; a later wake by the engine must not
    // take it out of use again.
    if (_isAwake)
        return;
    _isAwake = true;
    UIElement::Awake();
    SetIsUsed(false);
}

void LeadboardRow::SetIsUsed(bool aIsUsed)
{
    // The flag and the object's active state change together, since the list picks free rows by
    // the flag alone.
    _isActive = aIsUsed;
    SetActive(aIsUsed);
}

float LeadboardRow::Height()
{
    Engine::UIWidget* widget = Widget();
    return widget != nullptr ? widget->height() : 0.0f;
}

void LeadboardRow::SetScroll(float aY)
{
    Engine::Vector3 position = transform().localPosition();
    // Position 3500 (index 26 at height 140) with scroll -3220 gives y = 280.
    position.y = _position + aY;
    transform().SetLocalPosition(position);
}

void LeadboardRow::SetData(std::string_view aName, std::string_view aFlag, const Engine::Color& aTint, std::string_view aPlace)
{
    // Each widget is optional; one that is not assigned is skipped.
    if (lblName != nullptr)
        lblName->SetText(aName);
    if (lblPlace != nullptr)
        lblPlace->SetText(aPlace);
    if (sprFlag != nullptr) {
        sprFlag->SetSpriteName(aFlag);
        sprFlag->SetColor(aTint);
    }
}

void LeadboardRow::ShowIndicator(Engine::UISprite* aSprite, Engine::Tween& aTween, bool aValue)
{
    // An older fade-out still running would switch the arrow off at its end, even if it had just
    // been shown again.
    aTween.Kill();
    if (aSprite == nullptr)
        return;
    if (aValue) {
        aSprite->gameObject().SetActive(true);
        aTween = UIWidgetExtension::DoAlpha(*aSprite, 1.0f, IndicatorDuration).SetEase(Engine::Ease::OutSine);
        return;
    }
    Engine::GameObject* arrow = &aSprite->gameObject();
    // The arrow is deactivated only once the fade ends, otherwise the fade would not be seen.
    aTween = UIWidgetExtension::DoAlpha(*aSprite, 0.0f, IndicatorDuration)
                 .SetEase(Engine::Ease::OutSine)
                 .OnComplete([arrow] { arrow->SetActive(false); });
}

void LeadboardRow::ShowUpIndicator(bool aValue) { ShowIndicator(sprUp, _tweenUpIndicator, aValue); }

void LeadboardRow::ShowDownIndicator(bool aValue) { ShowIndicator(sprDown, _tweenDownIndicator, aValue); }

void LeadboardRow::HideIndicators()
{
    // Stops the fades first so that none keeps changing an arrow after it is hidden. Alpha stays
    // where the fade left it.
    _tweenUpIndicator.Kill();
    _tweenDownIndicator.Kill();
    if (sprUp != nullptr)
        sprUp->gameObject().SetActive(false);
    if (sprDown != nullptr)
        sprDown->gameObject().SetActive(false);
}

} // namespace Brindle
