#pragma once

#include "platform/core/Behaviour.h"

namespace Engine {

/// Turns its object to the main camera's rotation when it starts and whenever it is
/// enabled again, whatever its parents' turn: a badge or sign placed in the world then
/// faces the player's view squarely. The stage's camera only ever pitches about x and never
/// turns about the vertical, so the turn is not followed frame by frame. Without a main
/// camera the object keeps its own rotation.
class FaceCamera : public Behaviour {
public:
    void Start() override;
    void OnEnable() override;

private:
    void TurnToCamera();
};

} // namespace Engine
