/*
 * Starts tweens of a transform's local position or local scale. The caller stores the returned
 * tween and hands it back as aPrevious next time, which keeps two tweens from driving the same
 * property.
 */
#include "production/containers/GrowingTweens.h"

Engine::Tween GrowingTweens::LocalPosition(const Engine::Behaviour& aOwner, Engine::Transform* aTarget, const AnimationAttrs& aAnimation,
                                           Engine::Tween& aPrevious)
{
    // A null target, as before the caller's Awake, means the owner's own transform.
    Engine::Transform* target = aTarget != nullptr ? aTarget : &aOwner.transform();
    // Killed before the jump, so the old tween cannot overwrite the new start value.
    aPrevious.Kill();
    target->SetLocalPosition(aAnimation.start);
    Engine::Tween tween = Engine::Tween::To([target] { return target->localPosition(); },
                                            [target](Engine::Vector3 aValue) { target->SetLocalPosition(aValue); }, aAnimation.end,
                                            aAnimation.duration)
                              .SetLink(&aOwner);
    aAnimation.ApplyEase(tween);
    return tween;
}

Engine::Tween GrowingTweens::LocalScale(const Engine::Behaviour& aOwner, Engine::Transform* aTarget, const AnimationAttrs& aAnimation,
                                        Engine::Tween& aPrevious)
{
    Engine::Transform* target = aTarget != nullptr ? aTarget : &aOwner.transform();
    aPrevious.Kill();
    // Set before the tween is made, so its getter reads `start`: from 0 to 1 over 0.3 seconds,
    // whatever the scale was.
    target->SetLocalScale(aAnimation.start);
    Engine::Tween tween = Engine::Tween::To([target] { return target->localScale(); },
                                            [target](Engine::Vector3 aValue) { target->SetLocalScale(aValue); }, aAnimation.end,
                                            aAnimation.duration)
                              .SetLink(&aOwner);
    aAnimation.ApplyEase(tween);
    return tween;
}
