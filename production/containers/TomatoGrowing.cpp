/*
 * Plays the show or hide scale tween, replacing the previous one.
 */
#include "production/containers/TomatoGrowing.h"

#include "production/containers/GrowingTweens.h"

void TomatoGrowing::Show(bool aVisible)
{
    _tweenScale = GrowingTweens::LocalScale(*this, _t, aVisible ? showAnimation : hideAnimation, _tweenScale);
}
