/*
 * Runs camera shakes as per-frame coroutines, one for each camera in each request. The Shake
 * overloads lead to StartShakes, which draws one seed and starts DoShake per live camera; every
 * step updates that shake's ShakeState, averages it with the others on the camera and applies the
 * result to the view matrix or the local transform. _states holds raw pointers into the routines'
 * frames, so code that stops routines must also clear those lists, and _stopCount tells a step
 * already in progress that it was stopped. A timed cancel caches the shaken poses, then lets
 * DoResetState blend them out.
 */
#include "framework/cameras/KilnCameraShake.h"

#include "framework/A.h"
#include "framework/cameras/KilnCameraShakePreset.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kiln::Cameras {
namespace {

// One full period of the sine and cosine in radians; passing it completes one of the numShakes.
constexpr float FullCycle = 6.2831855f;
// Compared with squared lengths, so an amount vector shorter than about 0.003 counts as no amount
// at all.
constexpr float MinSquaredAmount = 0.00001f;
constexpr float MinDistanceMagnitude = 0.00001f;
constexpr float MinRotationSumLength = 0.0001f;
// Flips z between the transform's local space and the camera's view space. Applying it twice gives
// the identity, which CancelShake(float) uses to remove it again.
const Engine::Vector3 MatrixScale{1.0f, 1.0f, -1.0f};
// Initial room in the cancel caches, not a limit on the number of cameras.
constexpr size_t CacheCapacity = 10;

// Built on the first call, so it does not depend on the order in which globals of different source
// files are initialised.
Engine::Handle<KilnCameraShake>& CurrentHandle()
{
    static Engine::Handle<KilnCameraShake> current;
    return current;
}

// Holds enabled components in the order they were enabled. The raw pointers stay valid because
// OnEnable adds and OnDisable removes them.
std::vector<KilnCameraShake*>& Components()
{
    static std::vector<KilnCameraShake*> components;
    return components;
}

float SquaredLength(Engine::Vector3 aVector) { return aVector.x * aVector.x + aVector.y * aVector.y + aVector.z * aVector.z; }

float Clamp01(float aValue) { return std::clamp(aValue, 0.0f, 1.0f); }

Engine::Vector3 Lerp(Engine::Vector3 aFrom, Engine::Vector3 aTo, float aT)
{
    return {aFrom.x + (aTo.x - aFrom.x) * aT, aFrom.y + (aTo.y - aFrom.y) * aT, aFrom.z + (aTo.z - aFrom.z) * aT};
}

} // namespace

void KilnCameraShake::Describe(Engine::TypeBuilder<KilnCameraShake>& aType)
{
    aType.Field("cameras", &KilnCameraShake::cameras)
        .Field("presets", &KilnCameraShake::presets)
        .Field("shakeType", &KilnCameraShake::shakeType)
        .Field("numShakes", &KilnCameraShake::numShakes)
        .Field("shakeAmount", &KilnCameraShake::shakeAmount)
        .Field("rotationAmount", &KilnCameraShake::rotationAmount)
        .Field("distance", &KilnCameraShake::distance)
        .Field("speed", &KilnCameraShake::speed)
        .Field("decay", &KilnCameraShake::decay)
        .Field("multiplyByTimeScale", &KilnCameraShake::multiplyByTimeScale);
    // Shake is overloaded, so the cast is needed to pick the version without arguments.
    aType.Method("Shake", static_cast<void (KilnCameraShake::*)()>(&KilnCameraShake::Shake));
}

KilnCameraShake* KilnCameraShake::Current() noexcept { return CurrentHandle().Get(); }

std::vector<KilnCameraShake*> KilnCameraShake::GetComponents() { return Components(); }

// --- Lifecycle -------------------------------------------------------------------------

void KilnCameraShake::OnEnable()
{
    // The latest component enabled takes over. Disabling it does not hand the role back to an
    // earlier one; only OnDestroy clears the handle.
    CurrentHandle() = Engine::Handle<KilnCameraShake>(this);
    // Dead handles go first, so a list holding nothing but destroyed cameras counts as empty and
    // is filled again below.
    std::erase_if(cameras, [](const Engine::Handle<Engine::Camera>& aCamera) { return !aCamera; });
    if (cameras.empty()) {
        // A camera on the same object wins over the main camera.
        Engine::Camera* camera = GetComponent<Engine::Camera>();
        if (camera == nullptr)
            camera = Engine::Camera::main();
        if (camera != nullptr)
            cameras.emplace_back(camera);
        else
            A::Editor::Warning("Can't find the Cameras!", this);
    }
    _matrixOffsetCache.reserve(CacheCapacity);
    _matrixRotationCache.reserve(CacheCapacity);
    _offsetCache.reserve(CacheCapacity);
    _rotationCache.reserve(CacheCapacity);
    _ignoreMatrixCache.reserve(CacheCapacity);
    _ignorePositionCache.reserve(CacheCapacity);
    Components().push_back(this);
}

void KilnCameraShake::OnDisable()
{
    std::erase(Components(), this);
    StopShakeRoutines();
    // A shake stopped with its component must not leave a camera looking through its last offset.
    for (const Engine::Handle<Engine::Camera>& handle : cameras)
        if (Engine::Camera* camera = handle.Get(); camera != nullptr && (_shaking || _cancelling))
            camera->ResetWorldToCameraMatrix();
    // These lists point into routine frames that were just stopped, so they must not outlive this
    // call.
    _states.clear();
    _shakeCount.clear();
    _shaking = false;
    _cancelling = false;
}

void KilnCameraShake::OnDestroy()
{
    // Another component may have become current since, and its handle must survive this one's
    // destruction.
    if (CurrentHandle().Get() == this)
        CurrentHandle().Reset();
}

// --- Starting shakes -------------------------------------------------------------------

void KilnCameraShake::Shake()
{
    StartShakes({shakeType, numShakes, shakeAmount, rotationAmount, distance, speed, decay, multiplyByTimeScale});
}

void KilnCameraShake::Shake(ShakeType aShakeType, int aNumShakes, Engine::Vector3 aShakeAmount, Engine::Vector3 aRotationAmount,
                            float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale)
{
    StartShakes({aShakeType, aNumShakes, aShakeAmount, aRotationAmount, aDistance, aSpeed, aDecay, aMultiplyByTimeScale});
}

void KilnCameraShake::Shake(const KilnCameraShakePreset& aPreset)
{
    // The preset overwrites the component's own fields, so a later Shake() without arguments
    // repeats these settings.
    shakeType = aPreset.shakeType;
    numShakes = aPreset.numShakes;
    shakeAmount = aPreset.shakeAmount;
    rotationAmount = aPreset.rotationAmount;
    distance = aPreset.distance;
    speed = aPreset.speed;
    decay = aPreset.decay;
    // The preset stores the opposite flag, hence the negation.
    multiplyByTimeScale = !aPreset.ignoreTimeScale;
    // Raised before the shake starts, and also when there are no cameras to shake.
    if (aPreset.rumble)
        EventRumble(aPreset.motorId, aPreset.motorForce, aPreset.motorDuration);
    Shake();
}

void KilnCameraShake::Shake(std::string_view aPresetName)
{
    for (const KilnCameraShakePreset* preset : presets) {
        if (preset != nullptr && preset->name == aPresetName) {
            // Returning straight after the call leaves the loop's iterator unused, even if an
            // event handler has changed presets. With duplicate names the earlier entry wins.
            Shake(*preset);
            return;
        }
    }
    A::Warning("Can't find `" + std::string(aPresetName) + "` preset!", this);
}

void KilnCameraShake::ShakeAll()
{
    // GetComponents returns a copy, so a handler that enables or disables a component does not
    // invalidate this loop.
    for (KilnCameraShake* component : GetComponents())
        component->Shake();
}

void KilnCameraShake::ShakeAll(const ShakeDelegate& aCallback)
{
    for (KilnCameraShake* component : GetComponents()) {
        // Subscribed before Shake because a shake can end within its first step, for instance with
        // numShakes at 0, and the callback would miss that end.
        component->EventEndShaking.Add(aCallback);
        component->Shake();
    }
}

void KilnCameraShake::ShakeAll(ShakeType aShakeType, int aNumShakes, Engine::Vector3 aShakeAmout, Engine::Vector3 aRotationAmount,
                               float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale)
{
    for (KilnCameraShake* component : GetComponents())
        component->Shake(aShakeType, aNumShakes, aShakeAmout, aRotationAmount, aDistance, aSpeed, aDecay, aMultiplyByTimeScale);
}

void KilnCameraShake::ShakeAll(ShakeType aShakeType, int aNumShakes, Engine::Vector3 aShakeAmout, Engine::Vector3 aRotationAmount,
                               float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale, const ShakeDelegate& aCallback)
{
    for (KilnCameraShake* component : GetComponents()) {
        component->EventEndShaking.Add(aCallback);
        component->Shake(aShakeType, aNumShakes, aShakeAmout, aRotationAmount, aDistance, aSpeed, aDecay, aMultiplyByTimeScale);
    }
}

void KilnCameraShake::StartShakes(const ShakeSettings& aSettings)
{
    if (cameras.empty())
        return;
    // One seed serves all cameras of the request, so they swing in the same directions.
    const Engine::Vector3 seed = NextSeed();
    // A shake routine may end at once and raise events whose handlers change the list.
    const std::vector<Engine::Handle<Engine::Camera>> shaken = cameras;
    for (const Engine::Handle<Engine::Camera>& camera : shaken)
        if (camera)
            StartRoutine(DoShake(camera, seed, aSettings));
}

Engine::Vector3 KilnCameraShake::NextSeed()
{
    // A point inside the unit sphere, by rejection, from a PCG step of the component's own state.
    const auto next = [this] {
        // Unsigned arithmetic wraps modulo 2^64, which this generator relies on.
        _seedState = _seedState * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the upper 31 bits, so dividing by 0x7FFFFFFF gives 0 to 1 and the next
        // line maps that to -1 to 1.
        const auto word = static_cast<uint32_t>(_seedState >> 33);
        return static_cast<float>(word) / static_cast<float>(0x7FFFFFFFu) * 2.0f - 1.0f;
    };
    // The sphere fills about 52 percent of the cube the points are drawn from, so about two tries
    // are needed on average.
    while (true) {
        const Engine::Vector3 point{next(), next(), next()};
        if (SquaredLength(point) <= 1.0f)
            return point;
    }
}

// --- One shake -------------------------------------------------------------------------

Engine::Routine KilnCameraShake::DoShake(Engine::Handle<Engine::Camera> aCamera, Engine::Vector3 aSeed, ShakeSettings aSettings)
{
    if (_cancelling)
        co_await Engine::NextFrame{};
    // Resolved only after the possible wait, since the camera may be destroyed in that frame.
    // Nothing has been counted yet, so leaving needs no cleanup.
    Engine::Camera* camera = aCamera.Get();
    if (camera == nullptr)
        co_return;
    // Taken before the first event is raised, so that a stop made by any handler below shows up as
    // a difference.
    const uint32_t stopCount = _stopCount;

    // The seed only chooses a sign per axis, not a strength: 0.7 gives 1, while 0.3 and -0.7 both
    // give -1.
    const float mod1 = aSeed.x > 0.5f ? 1.0f : -1.0f;
    const float mod2 = aSeed.y > 0.5f ? 1.0f : -1.0f;
    const float mod3 = aSeed.z > 0.5f ? 1.0f : -1.0f;
    if (!_shaking) {
        _shaking = true;
        EventStartShaking(*this);
    }
    // Counted before EventPreShake, so a handler that cancels finds the entry and sets it to zero.
    ++_shakeCount[camera];
    EventPreShake(*this);
    if (stopCount != _stopCount)
        co_return;

    int remainingShakes = aSettings.numShakes;
    float currentDistance = aSettings.distance;
    float rotationStrength = 1.0f;
    float cycleStart = Engine::Time::time();
    // Read once, so a later change of the time scale does not alter the amplitude of a running
    // shake.
    const float scale = aSettings.multiplyByTimeScale ? Engine::Time::timeScale() : 1.0f;
    ShakeState state(aSettings.shakeType, camera->transform().position(), camera->transform().rotation());
    // The list borrows a pointer to this frame's local. The state gets its first offset below
    // before the routine suspends, so the averages never see the pose it was constructed with.
    _states[camera].push_back(&state);

    while (true) {
        camera = aCamera.Get();
        // The distance test uses the starting distance, not the decayed one. Exactly 0 passes,
        // which allows a rotation-only shake, while 0.0005 or -0.1 ends the shake at once if
        // shakeAmount is not near zero. Rotation strength does decay: with decay 0.2 it falls
        // below 0.001 after 31 cycles, so the default count of 2 ends the shake first.
        const bool isOver = camera == nullptr || remainingShakes <= 0 ||
                            (SquaredLength(aSettings.rotationAmount) > MinSquaredAmount && rotationStrength <= MIN_ROTATION_VALUE) ||
                            (SquaredLength(aSettings.shakeAmount) > MinSquaredAmount && aSettings.distance <= MIN_SHAKE_VALUE &&
                             std::fabs(aSettings.distance) > MinDistanceMagnitude);
        if (isOver) {
            EndShake(camera, &state);
            co_return;
        }

        const float angle = (Engine::Time::time() - cycleStart) * aSettings.speed;
        const float d = currentDistance * scale;
        // X and z follow the sine, y the cosine. With the default amounts and an unscaled distance
        // of 0.1, angle 0 gives x 0 and y 0.1 in size, and a quarter cycle later x is 0.1 and y 0.
        state._shakePosition = {mod1 * std::sin(angle) * aSettings.shakeAmount.x * d, mod2 * std::cos(angle) * aSettings.shakeAmount.y * d,
                                mod3 * std::sin(angle) * aSettings.shakeAmount.z * d};
        const float k = rotationStrength * scale;
        // Sine and cosine are swapped against the position, so pitch and roll peak where the x and
        // z offsets cross zero.
        state._shakeRotation =
            Engine::Quaternion::identity() * Engine::Quaternion::Euler(mod1 * std::cos(angle) * aSettings.rotationAmount.x * k,
                                                                        mod2 * std::sin(angle) * aSettings.rotationAmount.y * k,
                                                                        mod3 * std::cos(angle) * aSettings.rotationAmount.z * k);

        // Includes this shake's own state, so the list is not empty here. The others contribute
        // the values of their latest step.
        const std::vector<ShakeState*>& states = _states[camera];
        const Engine::Vector3 offset = GetGeometricAvg(states);
        const Engine::Quaternion rotation = GetRotationAvg(states);
        EventShakeOffset(offset, rotation);
        // A handler may have cancelled the shake and reset the view; applying the offset now would
        // bring the shake back.
        if (stopCount != _stopCount)
            co_return;
        // The shake's own type picks the target, but the average covers shakes of both types on
        // this camera.
        if (state._shakeType == ShakeType::LocalPosition) {
            camera->transform().SetLocalPosition(offset);
            camera->transform().SetLocalRotation(rotation);
        } else {
            ApplyViewMatrix(*camera, offset, rotation);
        }

        // At speed 50 a cycle lasts about 0.126 seconds. The next one starts from the current
        // time, so any overshoot of this frame is dropped. Speed must be positive for cycles to be
        // counted.
        if (angle > FullCycle) {
            cycleStart = Engine::Time::time();
            // With decay 0.2 a distance of 0.1 becomes 0.08, then 0.064. Clamping keeps the factor
            // within 0 to 1, so the shake cannot grow or change sign.
            const float keep = 1.0f - Clamp01(aSettings.decay);
            currentDistance *= keep;
            rotationStrength *= keep;
            --remainingShakes;
        }
        co_await Engine::NextFrame{};
    }
}

void KilnCameraShake::EndShake(Engine::Camera* aCamera, const ShakeState* aState)
{
    // A destroyed camera's entries are found by the address it had; nothing is applied to it.
    Engine::Camera* key = aCamera;
    // The handle of a destroyed camera yields null, but the maps are keyed by its old address. The
    // state's own pointer identifies the right entry.
    if (key == nullptr) {
        for (auto& [camera, states] : _states)
            if (std::find(states.begin(), states.end(), aState) != states.end())
                key = camera;
    }
    const int count = --_shakeCount[key];
    std::vector<ShakeState*>& states = _states[key];
    // Removed before the event and before the routine returns, because the state dies with the
    // routine's frame.
    std::erase(states, aState);
    EventPostShake(*this);
    // Other shakes still run on this camera, so its view and their states must stay.
    if (count != 0)
        return;
    // Cleared before EventEndShaking, so a handler that starts a new shake raises
    // EventStartShaking again.
    _shaking = false;
    if (aCamera != nullptr)
        ResetState(*aCamera);
    else
        _states.erase(key);
    EventEndShaking(*this);
}

void KilnCameraShake::ResetState(Engine::Camera& aCamera)
{
    // Restores only the view matrix; the local position and rotation stay as they are.
    aCamera.ResetWorldToCameraMatrix();
    if (auto found = _states.find(&aCamera); found != _states.end())
        found->second.clear();
}

// Despite the name this is the arithmetic mean, negated: x offsets of 0.1 and 0.3 give -0.2. An
// empty list gives zero.
Engine::Vector3 KilnCameraShake::GetGeometricAvg(const std::vector<ShakeState*>& aStates) const
{
    Engine::Vector3 sum{0, 0, 0};
    for (const ShakeState* state : aStates)
        sum = {sum.x - state->_shakePosition.x, sum.y - state->_shakePosition.y, sum.z - state->_shakePosition.z};
    const float count = static_cast<float>(aStates.size());
    return count > 0.0f ? Engine::Vector3{sum.x / count, sum.y / count, sum.z / count} : sum;
}

Engine::Quaternion KilnCameraShake::GetRotationAvg(const std::vector<ShakeState*>& aStates) const
{
    if (aStates.empty())
        return Engine::Quaternion::identity();
    // A quaternion and its negative describe the same rotation, so flipping signs loses nothing
    // and stops such pairs from cancelling out. The dot product with the zero sum is 0, so the
    // first entry is added negated.
    Engine::Quaternion sum{0, 0, 0, 0};
    for (const ShakeState* state : aStates) {
        const Engine::Quaternion& rotation = state->_shakeRotation;
        // Rotations on the far side of the running sum are flipped onto its side.
        const float sign = Engine::Quaternion::Dot(rotation, sum) > 0.0f ? 1.0f : -1.0f;
        sum = {sum.x + sign * rotation.x, sum.y + sign * rotation.y, sum.z + sign * rotation.z, sum.w + sign * rotation.w};
    }
    const float length = std::sqrt(Engine::Quaternion::Dot(sum, sum));
    if (length > MinRotationSumLength)
        sum = {sum.x / length, sum.y / length, sum.z / length, sum.w / length};
    else
        sum = aStates.front()->_shakeRotation;
    return NormalizeQuaternion(sum);
}

Engine::Quaternion KilnCameraShake::NormalizeQuaternion(Engine::Quaternion aRotation)
{
    const float length = std::sqrt(Engine::Quaternion::Dot(aRotation, aRotation));
    // A zero quaternion has no direction to scale, so it becomes the identity rather than a
    // division by zero.
    if (length <= 0.0f)
        return Engine::Quaternion::identity();
    return {aRotation.x / length, aRotation.y / length, aRotation.z / length, aRotation.w / length};
}

// Builds on the transform's current pose each time, not on the previous view matrix, so offsets do
// not pile up and the camera can keep moving while it shakes.
void KilnCameraShake::ApplyViewMatrix(Engine::Camera& aCamera, Engine::Vector3 aOffset, Engine::Quaternion aRotation)
{
    aCamera.SetWorldToCameraMatrix(Engine::Matrix4x4::TRS(aOffset, aRotation, MatrixScale) * aCamera.transform().worldToLocalMatrix());
}

// The first index of m is the column: column 2 is read as forward and column 1 as up. The matrix
// must be free of the z flip.
Engine::Quaternion KilnCameraShake::QuaternionFromMatrix(const Engine::Matrix4x4& aMatrix)
{
    const Engine::Vector3 forward{aMatrix.m[2][0], aMatrix.m[2][1], aMatrix.m[2][2]};
    const Engine::Vector3 up{aMatrix.m[1][0], aMatrix.m[1][1], aMatrix.m[1][2]};
    return Engine::Quaternion::LookRotation(forward, up);
}

// --- Cancelling ------------------------------------------------------------------------

void KilnCameraShake::StopShakeRoutines()
{
    // Stopping cannot break off a step that is on the call stack, such as one whose event handler
    // led here. That step compares this count with its saved value and leaves.
    ++_stopCount;
    StopAllRoutines();
}

void KilnCameraShake::CancelShake()
{
    if (!_shaking || _cancelling)
        return;
    // During a timed blend the check above returns first, so the blend runs on to its end.
    _shaking = false;
    StopShakeRoutines();
    for (const Engine::Handle<Engine::Camera>& handle : cameras) {
        Engine::Camera* camera = handle.Get();
        if (camera == nullptr)
            continue;
        if (auto found = _shakeCount.find(camera); found != _shakeCount.end())
            found->second = 0;
        // Clears the state list as well, whose pointers belong to the routines stopped above.
        ResetState(*camera);
    }
}

void KilnCameraShake::CancelShake(float aTime)
{
    if (!_shaking || _cancelling)
        return;
    // Clearing keeps the reserved memory, and the six lists are refilled in step so that one index
    // means the same camera in all.
    _matrixOffsetCache.clear();
    _matrixRotationCache.clear();
    _offsetCache.clear();
    _rotationCache.clear();
    _ignoreMatrixCache.clear();
    _ignorePositionCache.clear();
    for (const Engine::Handle<Engine::Camera>& handle : cameras) {
        Engine::Camera* camera = handle.Get();
        Engine::Vector3 matrixOffset{0, 0, 0};
        Engine::Quaternion matrixRotation = Engine::Quaternion::identity();
        Engine::Vector3 localOffset{0, 0, 0};
        Engine::Quaternion localRotation = Engine::Quaternion::identity();
        bool ignoreMatrix = true;
        bool ignorePosition = true;
        if (camera != nullptr) {
            // The shake's part of the view: the view with the camera object's own pose taken out.
            const Engine::Matrix4x4 shake = camera->worldToCameraMatrix() * camera->transform().localToWorldMatrix();
            matrixOffset = {shake.m[3][0], shake.m[3][1], shake.m[3][2]};
            // The view part equals the offset, rotation and z flip built by ApplyViewMatrix.
            // Multiplying by the flip again leaves a plain rotation that can be turned into a
            // quaternion.
            matrixRotation = QuaternionFromMatrix(shake * Engine::Matrix4x4::TRS({0, 0, 0}, Engine::Quaternion::identity(), MatrixScale));
            localOffset = camera->transform().localPosition();
            localRotation = camera->transform().localRotation();
            if (auto found = _shakeCount.find(camera); found != _shakeCount.end())
                found->second = 0;
            if (auto found = _states.find(camera); found != _states.end()) {
                const auto isMatrix = [](const ShakeState* aState) { return aState->_shakeType == ShakeType::CameraMatrix; };
                // Each flag is true when no shake of its kind runs. One shake of each type makes
                // both false, so view and local pose are both blended; an empty list makes both
                // true and the camera is left alone.
                ignoreMatrix = std::none_of(found->second.begin(), found->second.end(), isMatrix);
                ignorePosition = std::all_of(found->second.begin(), found->second.end(), isMatrix);
                found->second.clear();
            }
        }
        // Null cameras get an entry too, otherwise later indices would no longer match cameras.
        _matrixOffsetCache.push_back(matrixOffset);
        _matrixRotationCache.push_back(matrixRotation);
        _offsetCache.push_back(localOffset);
        _rotationCache.push_back(localRotation);
        _ignoreMatrixCache.push_back(ignoreMatrix);
        _ignorePositionCache.push_back(ignorePosition);
    }
    // The states' types are read above: stopping frees the routines that hold them.
    StopShakeRoutines();
    // Set after the old routines stop and before the new one starts, because with a time of zero
    // the blend can finish in its first step and clear the flag.
    _cancelling = true;
    StartRoutine(DoResetState(aTime));
}

Engine::Routine KilnCameraShake::DoResetState(float aTime)
{
    // CancelShake(float) raised the count before starting this routine, so only a later stop makes
    // it differ.
    const uint32_t stopCount = _stopCount;
    float t = 0.0f;
    // A time of zero or less skips the loop, and with it the division by aTime, and goes straight
    // to the rest pose.
    while (t < aTime) {
        // Halfway through, at 0.25 of 0.5 seconds, this is 0.5 and a cached offset of 0.2 is
        // applied as 0.1. The first pass has 0 and repeats the captured pose.
        const float linear = Clamp01(t / aTime);
        // The public camera list may change size during the blend, so both sizes bound the index.
        for (size_t i = 0; i < cameras.size() && i < _ignoreMatrixCache.size(); ++i) {
            Engine::Camera* camera = cameras[i].Get();
            if (camera == nullptr)
                continue;
            if (!_ignoreMatrixCache[i])
                ApplyViewMatrix(*camera, Lerp(_matrixOffsetCache[i], {0, 0, 0}, linear),
                                Engine::Quaternion::Slerp(_matrixRotationCache[i], Engine::Quaternion::identity(), t / aTime));
            if (!_ignorePositionCache[i]) {
                camera->transform().SetLocalPosition(Lerp(_offsetCache[i], {0, 0, 0}, linear));
                camera->transform().SetLocalRotation(Engine::Quaternion::Slerp(_rotationCache[i], Engine::Quaternion::identity(), t / aTime));
            }
        }
        t += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
        // Once stopped, this routine must no longer write poses or clear flags.
        if (stopCount != _stopCount)
            co_return;
    }
    // The loop leaves off at a fraction below 1, so the exact rest pose is set here.
    for (size_t i = 0; i < cameras.size() && i < _ignoreMatrixCache.size(); ++i) {
        Engine::Camera* camera = cameras[i].Get();
        if (camera == nullptr)
            continue;
        if (!_ignoreMatrixCache[i])
            camera->ResetWorldToCameraMatrix();
        if (!_ignorePositionCache[i]) {
            camera->transform().SetLocalPosition({0, 0, 0});
            camera->transform().SetLocalRotation(Engine::Quaternion::identity());
        }
    }
    // Until this point the component reports both shaking and cancelling, which makes further
    // cancel calls return early.
    _shaking = false;
    _cancelling = false;
}

void KilnCameraShake::CancelAllShakes()
{
    for (KilnCameraShake* component : GetComponents())
        component->CancelShake();
}

void KilnCameraShake::CancelAllShakes(float aTime)
{
    for (KilnCameraShake* component : GetComponents())
        component->CancelShake(aTime);
}

} // namespace Kiln::Cameras
