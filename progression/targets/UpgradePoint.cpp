/*
 * Plays a jump and a spin on a glyph as two parallel tweens. The jump is a chain: the rise ends by
 * calling Fall, and the end of the fall resumes the idle animation that was paused at the start.
 * The resting height is shared by both halves, so it must stay unchanged until the fall is over.
 */
#include "progression/targets/UpgradePoint.h"

#include "platform/core/Transform.h"
#include "progression/targets/IdleTweenAnimation.h"

void UpgradePoint::Describe(Engine::TypeBuilder<UpgradePoint>& aType)
{
    aType.Field("_glyphOrigin", &UpgradePoint::_glyphOrigin)
        .Field("_animation", &UpgradePoint::_animation)
        .Field("_tweenDuration", &UpgradePoint::_tweenDuration)
        .Field("_movementDistance", &UpgradePoint::_movementDistance);
    aType.Method("PlayUpgradeAnimation", &UpgradePoint::PlayUpgradeAnimation);
}

// Changes y only, so the jump leaves the glyph's local x and z as they are.
void UpgradePoint::SetGlyphY(float aY)
{
    Engine::Vector3 position = _glyphOrigin->localPosition();
    position.y = aY;
    _glyphOrigin->SetLocalPosition(position);
}

void UpgradePoint::PlayUpgradeAnimation()
{
    if (_glyphOrigin == nullptr)
        return;
    // Restarting mid-jump must not lift the resting height: keep the one the first jump began at.
    if (!_movementTween.IsActive())
        _restY = _glyphOrigin->localPosition().y;
    // Both tweens are replaced below, so the old ones are stopped first; otherwise two would write
    // the same height or rotation.
    _movementTween.Kill();
    _rotationTween.Kill();
    // The idle tween also sets the local position and would fight the jump.
    if (_animation != nullptr)
        _animation->Pause();

    // Both moves are in the glyph's local frame, so a point placed at any height jumps in place.
    UpgradePoint* self = this;
    // A glyph resting at 1.0 with the default distance rises to 1.5, and Fall brings it back to
    // 1.0.
    _movementTween = Engine::Tween::To([self] { return self->_glyphOrigin->localPosition().y; }, [self](float aY) { self->SetGlyphY(aY); },
                                       _restY + _movementDistance, _tweenDuration)
                         .SetEase(Engine::Ease::InSine)
                         .SetLink(this)
                         .OnComplete([self] { self->Fall(); });

    // Each step rotates from this stored start by the total angle so far, so no error builds up
    // from frame to frame.
    _spinStart = _glyphOrigin->localRotation();
    _spinAngle = 0.0f;
    _rotationTween = Engine::Tween::To([self] { return self->_spinAngle; },
                                       [self](float aAngle) {
                                           self->_spinAngle = aAngle;
                                           self->_glyphOrigin->SetLocalRotation(self->_spinStart *
                                                                                Engine::Quaternion::AngleAxis(aAngle, Engine::Vector3::up()));
                                       },
                                       360.0f, _tweenDuration)
                         .SetLink(this)
                         .OnComplete([self] { self->_glyphOrigin->SetLocalRotation(Engine::Quaternion::identity()); });
}

void UpgradePoint::Fall()
{
    UpgradePoint* self = this;
    // Replaces the finished rise in the same member, so IsAnimating stays true during the fall and
    // a restart then keeps the stored height.
    _movementTween = Engine::Tween::To([self] { return self->_glyphOrigin->localPosition().y; }, [self](float aY) { self->SetGlyphY(aY); },
                                       _restY, _tweenDuration)
                         .SetEase(Engine::Ease::OutBounce)
                         .SetLink(this)
                         .OnComplete([self] {
                             if (self->_animation != nullptr)
                                 self->_animation->Play();
                         });
}
