#pragma once

#include "autoplay/StickDriver.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <vector>

/// Walks the player to a point on the floor with one finger on the touch stick, as a person
/// would: along the stage's navigation-mesh path (straight on when the start or the point
/// lies off the mesh), at full deflection between corners and slower on the last leg, then
/// a short straight approach onto the point, since a trigger may lie a little beyond the
/// mesh. A walk that gets no closer to its next corner for a while is stuck.
///
/// Use: Start once per walk, then each frame Step (while it answers Walking) and Poll.
class PathWalker {
public:
    enum class Progress {
        Walking, ///< on the way; the stick points along the path
        Arrived, ///< at the point, or as close as the approach got; the finger is lifting
        Stuck,   ///< no progress for a while: the point is out of reach; the finger is lifting
    };

    /// Plans the walk from aFrom to aPoint (metres; heights ignored) at simulated time aNow
    /// (seconds). The path is kept until the next Start.
    void Start(Engine::Vector3 aFrom, Engine::Vector3 aPoint, float aNow);
    /// One frame of the walk from where the player stands, aHere, at simulated time aNow,
    /// aDeltaSeconds after the last step: sets the stick and says how the walk goes. Once it
    /// answers Arrived or Stuck the walk is over: Start the next one before stepping again.
    [[nodiscard]] Progress Step(Engine::Vector3 aHere, float aNow, float aDeltaSeconds);
    /// Lifts the finger from the next poll on (a walk under way stays planned).
    void Stop() noexcept { _stick.Stop(); }
    /// Appends this frame's touches; aRimPixels is StickRimPixels(), aTime the events'
    /// unscaled time.
    void Poll(std::vector<Engine::PointerEvent>& aEvents, float aRimPixels, float aTime)
    {
        _stick.Poll(aEvents, aRimPixels, aTime);
    }
    [[nodiscard]] bool IsPressed() const noexcept { return _stick.IsPressed(); }
    /// The corners of the planned walk, the point last (never empty after Start).
    [[nodiscard]] const std::vector<Engine::Vector3>& Path() const noexcept { return _path; }

    /// The touch stick's travel in screen pixels; 0 while the stage shows no stick to play with.
    [[nodiscard]] static float StickRimPixels();

private:
    StickDriver _stick;
    std::vector<Engine::Vector3> _path;
    Engine::Vector3 _point;
    size_t _corner = 0;
    bool _isApproaching = false; ///< past the path's last corner, heading straight for the point
    float _phaseTime = 0.0f;     ///< seconds walking, or approaching once the approach began
    float _bestDistance = 0.0f;  ///< closest approach to the current corner, for the stuck check
    float _progressTime = 0.0f;  ///< when the walk last got closer
};
