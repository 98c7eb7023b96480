/*
 * Manages an offer panel that lives under the UI root instead of under this object. CreatePanel is
 * the common entry: Start, Show and InitRewardButtonCallback call it, and it does nothing once the
 * panel exists. The panel, button and label are held through handles and checked at each use, so
 * the operations do nothing to a part that is absent. A click goes through RewardButtonOnClick,
 * which plays the press and runs the caller's callback at its end.
 */
#include "progression/widgets/UI_RewardedUnlockedArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

#include <cstdint>

namespace {

// Searches the live scenes in order and returns the first UI root found under their root objects,
// or null when there is none.
Engine::UIRoot* FindUiRoot()
{
    for (const auto& scene : Engine::World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (Engine::UIRoot* root = scene->GetRoot(i).GetComponentInChildren<Engine::UIRoot>())
                return root;
    }
    return nullptr;
}

// The tween is linked to the scaled object, not to this component, since the panel and its button
// are separate objects. It starts from whatever scale the object has at the time.
Engine::Tween ScaleTo(Engine::Transform& aTransform, float aScale, float aDuration)
{
    Engine::Transform* target = &aTransform;
    return Engine::Tween::To([target] { return target->localScale(); },
                             [target](Engine::Vector3 aValue) { target->SetLocalScale(aValue); },
                             Engine::Vector3{aScale, aScale, aScale}, aDuration)
        .SetLink(&aTransform.gameObject());
}

} // namespace

void UI_RewardedUnlockedArea::Describe(Engine::TypeBuilder<UI_RewardedUnlockedArea>& aType)
{
    aType.Field("_panelTemplate", &UI_RewardedUnlockedArea::_panelTemplate);
}

void UI_RewardedUnlockedArea::Start() { CreatePanel(); }

void UI_RewardedUnlockedArea::LateUpdate()
{
    if (IsShown())
        PlacePanel();
}

Engine::UIButton* UI_RewardedUnlockedArea::RewardButton() const noexcept { return _rewardButton.Get(); }

Engine::UILabel* UI_RewardedUnlockedArea::DiscountPrice() const noexcept { return _discountPrice.Get(); }

void UI_RewardedUnlockedArea::CreatePanel()
{
    // Makes repeated calls harmless: a second panel is never made while the first exists.
    if (_uiRewardedUnlockedArea.Get() != nullptr)
        return;
    Engine::UIRoot* root = FindUiRoot();
    const Engine::GameObject* original = Engine::Resources::LoadTemplate(_panelTemplate);
    // Either failure leaves the handle empty, so a later call tries again. Only a missing template
    // is logged.
    if (root == nullptr || original == nullptr) {
        if (original == nullptr)
            Engine::LogConsole::LogWarning("Offer panel template " + _panelTemplate + " of " + gameObject().name() + " not found");
        return;
    }
    Engine::GameObject& panel = Engine::Instantiate(*original, &root->transform());
    panel.SetActive(false);
    _uiRewardedUnlockedArea = &panel;
    // The parts are found by their names in the template, so renaming "Button" or "Saving" there
    // leaves the matching handle empty.
    if (Engine::Transform* button = panel.transform().Find("Button"))
        _rewardButton = button->gameObject().GetComponent<Engine::UIButton>();
    if (Engine::Transform* label = panel.transform().Find("Button/Saving"))
        _discountPrice = label->gameObject().GetComponent<Engine::UILabel>();
    // UpdateLabel may have run before the panel existed; its text was kept and is applied here.
    if (Engine::UILabel* label = _discountPrice.Get())
        label->SetText(_labelText);
}

void UI_RewardedUnlockedArea::OnDestroy()
{
    _blobTween.Kill();
    _onClic.Kill();
    // The panel is not a child of this object, so it has to be destroyed explicitly.
    if (Engine::GameObject* panel = _uiRewardedUnlockedArea.Get())
        Engine::GameObject::Destroy(panel);
    _uiRewardedUnlockedArea = {};
}

void UI_RewardedUnlockedArea::PlacePanel()
{
    Engine::GameObject* panel = _uiRewardedUnlockedArea.Get();
    const Engine::Transform* parent = panel != nullptr ? panel->transform().parent() : nullptr;
    const auto* root = parent != nullptr ? parent->gameObject().GetComponent<Engine::UIWidget>() : nullptr;
    if (root == nullptr)
        return;
    // The height is measured from the parent's centre. With a root 1280 units high and a safe
    // bottom of 100, y is -640 + 100 + 190 = -350.
    panel->transform().SetLocalPosition(
        {0.0f, -root->height() * 0.5f + Engine::Screen::safeAreaBottom() + kBottomMargin, 0.0f});
}

bool UI_RewardedUnlockedArea::IsShown() const
{
    const Engine::GameObject* panel = _uiRewardedUnlockedArea.Get();
    return panel != nullptr && panel->activeSelf();
}

UI_RewardedUnlockedArea& UI_RewardedUnlockedArea::Show()
{
    CreatePanel();
    Engine::GameObject* panel = _uiRewardedUnlockedArea.Get();
    if (panel == nullptr)
        return *this;
    // Placed before it is activated, so the panel does not appear at an old position.
    PlacePanel();
    panel->SetActive(true);
    _blobTween.Kill();
    Engine::Transform& transform = panel->transform();
    // A pop stopped midway may have left another scale, so each show starts from 1.
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    Engine::Transform* target = &transform;
    // Each stage starts the next on completion, so the whole pop takes three times 0.2, or 0.6
    // seconds.
    _blobTween = ScaleTo(transform, 1.05f, kPopSeconds).OnComplete([target] {
        ScaleTo(*target, 0.95f, kPopSeconds).OnComplete([target] { ScaleTo(*target, 1.0f, kPopSeconds); });
    });
    return *this;
}

UI_RewardedUnlockedArea& UI_RewardedUnlockedArea::Hide()
{
    _blobTween.Kill();
    if (Engine::GameObject* panel = _uiRewardedUnlockedArea.Get())
        panel->SetActive(false);
    if (Engine::UIButton* button = _rewardButton.Get())
        button->EventClick.Clear();
    return *this;
}

// The argument is the new active state: true shows the panel and false hides it. Unlike the other
// overload, this one keeps the click callbacks.
void UI_RewardedUnlockedArea::Hide(bool aHide)
{
    _blobTween.Kill();
    if (Engine::GameObject* panel = _uiRewardedUnlockedArea.Get())
        panel->SetActive(aHide);
}

UI_RewardedUnlockedArea& UI_RewardedUnlockedArea::InitRewardButtonCallback(IRewardHelper::Callback aCallback)
{
    CreatePanel();
    // Callbacks add up: two calls without a Hide() between them make one click run both.
    if (Engine::UIButton* button = _rewardButton.Get())
        button->EventClick.Add([this, callback = std::move(aCallback)] { RewardButtonOnClick(callback); });
    return *this;
}

void UI_RewardedUnlockedArea::RewardButtonOnClick(IRewardHelper::Callback aCallback)
{
    _onClic.Kill();
    Engine::UIButton* button = _rewardButton.Get();
    // Without a button there is no press to play, so the callback runs immediately and the caller
    // still gets its answer.
    if (button == nullptr) {
        if (aCallback)
            aCallback();
        return;
    }
    Engine::Transform* target = &button->transform();
    _onClic = ScaleTo(*target, 0.9f, 0.1f).SetEase(Engine::Ease::OutCubic).OnComplete([target, callback = std::move(aCallback)] {
        ScaleTo(*target, 1.0f, 0.25f).SetEase(Engine::Ease::OutCubic).OnComplete([callback] {
            if (callback)
                callback();
        });
    });
}

UI_RewardedUnlockedArea& UI_RewardedUnlockedArea::UpdateLabel(int aValue)
{
    // The multiplication is unsigned because signed overflow is undefined; values above 30678337
    // wrap. The cast below drops the fraction: 99 gives 6930, then 69.3, and the label reads
    // "-69".
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(aValue) * 70u);
    _labelText = "-" + std::to_string(static_cast<int>(static_cast<float>(product) / 100.0f));
    if (Engine::UILabel* label = _discountPrice.Get())
        label->SetText(_labelText);
    return *this;
}
