#include "gameplay/items/UI_ContainerItemType.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UISprite.h"

void UI_ContainerItemType::Describe(Engine::TypeBuilder<UI_ContainerItemType>& aType)
{
    aType.Field("_itemIcon", &UI_ContainerItemType::_itemIcon).Field("_uiContainer", &UI_ContainerItemType::_uiContainer);
}

UI_ContainerItemType& UI_ContainerItemType::Show()
{
    if (_uiContainer == nullptr)
        return *this;
    _uiContainer->SetActive(true);
    _blobTween.Kill();
    Engine::Transform* target = &_uiContainer->transform();
    auto scaleTo = [target](float aScale) {
        return Engine::Tween::To([target] { return target->localScale(); },
                                 [target](Engine::Vector3 aValue) { target->SetLocalScale(aValue); },
                                 Engine::Vector3(aScale, aScale, aScale), 0.2f)
            .SetLink(target);
    };
    // One sequence of three steps: a second Show kills it whole and starts again from the
    // current scale, so no stale step of the first pop runs on.
    _blobTween = Engine::Sequence::Create().Append(scaleTo(1.05f)).Append(scaleTo(0.95f)).Append(scaleTo(1.0f));
    return *this;
}

UI_ContainerItemType& UI_ContainerItemType::Hide()
{
    _blobTween.Kill();
    if (_uiContainer != nullptr)
        _uiContainer->SetActive(false);
    return *this;
}
