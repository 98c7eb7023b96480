#pragma once

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace TweenTestSupport {

/// Leaves the process-wide tween service empty and at its default ease after each test.
class TweenFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        Engine::TweenManager::KillAll();
        Engine::TweenManager::Update(0.0f);
        Engine::TweenManager::SetDefaultEase(Engine::Ease::OutQuad);
    }
};

/// A float tween of aValue to aEnd, linear unless told otherwise.
inline Engine::Tween FloatTo(float& aValue, float aEnd, float aDuration, Engine::Ease aEase = Engine::Ease::Linear)
{
    float* value = &aValue;
    return Engine::Tween::To([value] { return *value; }, [value](float aNew) { *value = aNew; }, aEnd, aDuration)
        .SetEase(aEase);
}

} // namespace TweenTestSupport
