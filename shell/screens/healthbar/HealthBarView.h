#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/screens/healthbar/HealthBarItem.h"
#include "shell/ui/UIElement.h"

#include <vector>


namespace Brindle {

/// The layer of health bars: a list of bars made from one template, reused by id (the
/// index in the list) and never destroyed while the view lives.
class HealthBarView : public UIElement {
public:
    static constexpr float FadeDuration = 0.25f; ///< seconds of the show and hide fades

    Engine::GameObject* healthBarItemPrefab = nullptr; ///< editor: template of one bar
    Engine::Transform* container = nullptr;            ///< editor: where the bars go

    /// Active; alpha 0 -> 1 in FadeDuration.
    void Show();
    /// Alpha -> 0 in FadeDuration, then inactive.
    void Hide();

    /// The first inactive bar, reactivated, or a new one appended; given aKind. -1 (logged)
    /// without a template.
    int RequestBar(HealthBarKind aKind);
    /// Deactivates a valid bar (it stays listed for reuse).
    void ReleaseBar(int aIndex);
    /// The bar of a valid id, else nullptr.
    [[nodiscard]] HealthBarItem* Bar(int aIndex) const;
    /// Starts the bar's value animation when aValue differs from its value.
    void SetValue(int aIndex, float aValue);
    [[nodiscard]] int BarCount() const noexcept { return static_cast<int>(_healthBars.size()); }

    static void Describe(Engine::TypeBuilder<HealthBarView>& aType)
    {
        aType.Field("healthBarItemPrefab", &HealthBarView::healthBarItemPrefab).Field("container", &HealthBarView::container);
    }

private:
    std::vector<Engine::Handle<HealthBarItem>> _healthBars;
    Engine::Tween _tweenAlpha;
};

} // namespace Brindle
