/*
 * Keeps a growing list of bars in which a bar's index is its id. Releasing a bar only deactivates
 * it, and a later request takes the first inactive one before a new copy of the template is made.
 * Show and Hide fade the whole layer through one shared tween.
 */
#include "shell/screens/healthbar/HealthBarView.h"

#include "framework/A.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

void HealthBarView::Show()
{
    // Stops a hide fade in progress, whose completion would otherwise deactivate the layer after
    // it was shown again.
    _tweenAlpha.Kill();
    SetActive(true);
    if (Engine::UIWidget* widget = Widget())
        _tweenAlpha = UIWidgetExtension::DoAlpha(*widget, 0.0f, 1.0f, FadeDuration);
}

void HealthBarView::Hide()
{
    _tweenAlpha.Kill();
    Engine::UIWidget* widget = Widget();
    // With no widget there is nothing to fade and no completion to wait for, so the object is
    // switched off directly.
    if (widget == nullptr) {
        SetActive(false);
        return;
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(*widget, 0.0f, FadeDuration).OnComplete([this] { SetActive(false); });
}

int HealthBarView::RequestBar(HealthBarKind aKind)
{
    for (size_t i = 0; i < _healthBars.size(); ++i) {
        HealthBarItem* bar = _healthBars[i].Get();
        // Entries whose bar is gone are skipped but not erased, because erasing would shift the
        // ids of later bars.
        if (bar == nullptr || bar->Active())
            continue;
        bar->SetActive(true);
        bar->SetKind(aKind);
        return static_cast<int>(i);
    }
    if (healthBarItemPrefab == nullptr) {
        A::Error("The health bars have no bar template.", "[HealthBarView]", this);
        return -1;
    }
    Engine::GameObject& copy = Engine::Instantiate(*healthBarItemPrefab, container != nullptr ? container : &transform());
    auto* bar = copy.GetComponent<HealthBarItem>();
    if (bar == nullptr) {
        A::Error("The bar template `" + healthBarItemPrefab->name() + "` has no HealthBarItem.", "[HealthBarView]", this);
        // The unusable copy is removed before it is ever listed, so it never takes an id.
        Engine::GameObject::Destroy(&copy);
        return -1;
    }
    bar->SetActive(true);
    bar->SetKind(aKind);
    _healthBars.emplace_back(bar);
    // The new bar sits last, so the fourth one gets id 3.
    return static_cast<int>(_healthBars.size()) - 1;
}

void HealthBarView::ReleaseBar(int aIndex)
{
    if (HealthBarItem* bar = Bar(aIndex))
        bar->SetActive(false);
}

HealthBarItem* HealthBarView::Bar(int aIndex) const
{
    if (aIndex < 0 || aIndex >= static_cast<int>(_healthBars.size()))
        return nullptr;
    return _healthBars[static_cast<size_t>(aIndex)].Get();
}

void HealthBarView::SetValue(int aIndex, float aValue)
{
    HealthBarItem* bar = Bar(aIndex);
    // SetValue restarts the trailing animation from time 0, so repeating the same value every
    // frame would keep it from advancing.
    if (bar != nullptr && bar->Value() != aValue)
        bar->SetValue(aValue);
}

} // namespace Brindle
