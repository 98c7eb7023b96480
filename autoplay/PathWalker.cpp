#include "autoplay/PathWalker.h"

#include "autoplay/FlatDistance.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/Menu.h"

#include <algorithm>
#include <limits>

namespace {

// How the walk goes; tuned by watching whole runs.
constexpr float kWaypointReach = 0.35f;  ///< metres from a path corner that count as there
constexpr float kArrival = 0.3f;         ///< metres from the point that count as arrived
constexpr float kApproachSeconds = 1.5f; ///< the last straight walk onto the point, at most
constexpr float kStuckSeconds = 2.0f;    ///< no progress this long: the point is out of reach
constexpr float kProgressStep = 0.05f;   ///< metres closer that count as progress

} // namespace

float PathWalker::StickRimPixels()
{
    const TouchStickController* stick = Brindle::Menu::Find<TouchStickController>();
    if (stick == nullptr || stick->View() == nullptr || !stick->View()->IsEnabled() || stick->UiRoot() == nullptr)
        return 0.0f; // no stick to play with yet
    const Engine::UIRoot& root = *stick->UiRoot();
    const float radius = stick->View()->radius;
    return root.UIToScreen({radius, 0.0f}).x - root.UIToScreen({0.0f, 0.0f}).x;
}

void PathWalker::Start(Engine::Vector3 aFrom, Engine::Vector3 aPoint, float aNow)
{
    _point = aPoint;
    _isApproaching = false;
    _phaseTime = 0.0f;
    _corner = 0;
    _path.clear();
    auto* navigation = Engine::World::Current().FindService<Engine::NavigationWorld>();
    if (navigation == nullptr || !navigation->CalculatePath(aFrom, aPoint, _path) || _path.empty())
        _path.assign(1, aPoint); // off the mesh or no full path: walk straight and see
    _bestDistance = std::numeric_limits<float>::max();
    _progressTime = aNow;
}

PathWalker::Progress PathWalker::Step(Engine::Vector3 aHere, float aNow, float aDeltaSeconds)
{
    _phaseTime += aDeltaSeconds;
    const size_t corner = _corner;
    while (_corner < _path.size() && FlatDistance(aHere, _path[_corner]) < kWaypointReach)
        ++_corner;
    if (_corner >= _path.size() && !_isApproaching) {
        _isApproaching = true; // the path's end; the point may lie a little beyond it
        _phaseTime = 0.0f;
    }
    if (_corner != corner)
        _bestDistance = std::numeric_limits<float>::max(); // a new corner: progress is measured afresh

    const Engine::Vector3 goal = _isApproaching ? _point : _path[_corner];
    const float distance = FlatDistance(aHere, goal);
    if (_isApproaching && (distance < kArrival || _phaseTime > kApproachSeconds)) {
        _stick.Stop();
        return Progress::Arrived;
    }
    if (distance < _bestDistance - kProgressStep) {
        _bestDistance = distance;
        _progressTime = aNow;
    } else if (aNow - _progressTime > kStuckSeconds) {
        _stick.Stop();
        return Progress::Stuck;
    }
    // Full deflection on the way; slower on the last leg so the stop lands on the point.
    const bool isLastLeg = _isApproaching || _corner + 1 >= _path.size();
    const float deflection = isLastLeg ? std::clamp(distance / 1.5f, 0.35f, 1.0f) : 1.0f;
    _stick.Steer(Engine::Vector2{goal.x - aHere.x, goal.z - aHere.z} / std::max(distance, 1e-4f) * deflection);
    return Progress::Walking;
}
