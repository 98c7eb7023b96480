/*
 * Advances a texture offset every frame at a current speed that boosting doubles, dropping the
 * overshoot whenever the offset reaches a full length.
 */
#include "production/conveyors/TextureMover.h"

#include "platform/core/Time.h"

void TextureMover::Start() { _currentSpeed = _speed; }

void TextureMover::Update()
{
    _textureOffset.y += _currentSpeed * Engine::Time::deltaTime();
    if (_textureOffset.y >= 1.0f)
        _textureOffset = Engine::Vector2(0.0f, 0.0f);
}

void TextureMover::EnableBoost() { _currentSpeed = _speed * 2.0f; }

void TextureMover::DisableBoost() { _currentSpeed = _speed; }
