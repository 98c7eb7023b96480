#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

/// One tweened animation of a vector property, set in data:
/// {"start": [0, 0, 0], "end": [1, 1, 1], "duration": 0.3, "curve": [[0, 0], [1, 1]]}.
struct AnimationAttrs {
    Engine::Vector3 start;
    Engine::Vector3 end;
    float duration = 0.0f;       ///< seconds
    Engine::AnimationCurve curve; ///< the ease over normalised time; empty: the default ease

    /// Applies `curve` as aTween's ease unless it is empty. The curve is borrowed: link the
    /// tween to the owner of these attributes.
    void ApplyEase(Engine::Tween& aTween) const
    {
        if (curve.KeyCount() > 0)
            aTween.SetEase(curve);
    }

    static void Describe(Engine::TypeBuilder<AnimationAttrs>& aType)
    {
        aType.Field("start", &AnimationAttrs::start)
            .Field("end", &AnimationAttrs::end)
            .Field("duration", &AnimationAttrs::duration)
            .Field("curve", &AnimationAttrs::curve);
    }
};
