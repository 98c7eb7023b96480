/*
 * Throws the crosshair's parts out at once on a shot, then brings them back a little each frame.
 * ShotAnimation stamps the game time, and Update works out each position from that stamp, so frame
 * rate does not change the path.
 */
#include "shell/screens/ingame/CrossChair.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace Brindle {

void CrossChair::Describe(Engine::TypeBuilder<CrossChair>& aType)
{
    aType.Field("animationCurve", &CrossChair::animationCurve)
        .Field("animationTime", &CrossChair::animationTime)
        .Field("items", &CrossChair::items)
        .Method("ShotAnimation", &CrossChair::ShotAnimation);
}

void CrossChair::ShotAnimation()
{
    _time = Engine::Time::time();
    _isAnimate = true;
    for (const CrossChairItem& item : items)
        if (Engine::Transform* part = item.transform.Get())
            part->SetLocalPosition(item.outPos);
}

void CrossChair::Update()
{
    if (!_isAnimate)
        return;
    const float elapsed = Engine::Time::time() - _time;
    // A return of no length is over at once: the curve's end blend, without dividing by zero.
    const float normalised = animationTime > 0.0f ? elapsed / animationTime : 1.0f;
    const float blend = std::clamp(animationCurve.Evaluate(normalised), 0.0f, 1.0f);
    // With outPos x at 10, defaultPos x at 4 and a blend of 0.5, the part sits at 7.
    for (const CrossChairItem& item : items)
        if (Engine::Transform* part = item.transform.Get())
            part->SetLocalPosition(item.outPos + (item.defaultPos - item.outPos) * blend);
    if (elapsed > animationTime)
        _isAnimate = false;
}

} // namespace Brindle
