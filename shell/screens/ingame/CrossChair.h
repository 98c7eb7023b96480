#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

#include <vector>

namespace Brindle {

/// One moving part of the crosshair: where it rests and where a kick throws it.
struct CrossChairItem {
    Engine::Handle<Engine::Transform> transform; ///< the moving part
    Engine::Vector3 defaultPos;                  ///< rest local position
    Engine::Vector3 outPos;                      ///< kicked local position

    static void Describe(Engine::TypeBuilder<CrossChairItem>& aType)
    {
        aType.Field("transform", &CrossChairItem::transform)
            .Field("defaultPos", &CrossChairItem::defaultPos)
            .Field("outPos", &CrossChairItem::outPos);
    }
};

/// A crosshair whose parts kick out on a shot and return along a curve. Bound from
/// scene or animation events; nothing in the game calls it.
class CrossChair : public UIElement {
public:
    Engine::AnimationCurve animationCurve; ///< editor: normalised time 0..1 -> return blend (0 out, 1 at rest)
    float animationTime = 0.0f;            ///< editor: seconds of the return
    std::vector<CrossChairItem> items;     ///< editor

    /// Puts every part at its kicked position at once and starts the return.
    void ShotAnimation();

    [[nodiscard]] bool IsAnimate() const noexcept { return _isAnimate; }

    void Update() override;

    static void Describe(Engine::TypeBuilder<CrossChair>& aType);

private:
    bool _isAnimate = false;
    float _time = 0.0f; ///< game time the running kick started
};

} // namespace Brindle
