/*
 * Moves the wheat to show or hide it and scales it to grow; separate tweens let both run together.
 */
#include "production/containers/WheatGrowing.h"

#include "production/containers/GrowingTweens.h"

void WheatGrowing::Show(bool aVisible)
{
    _tweenPosition = GrowingTweens::LocalPosition(*this, _t, aVisible ? showAnimation : hideAnimation, _tweenPosition);
}

void WheatGrowing::Growing() { _tweenScale = GrowingTweens::LocalScale(*this, _t, growingAnimation, _tweenScale); }
