#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
}

namespace Kiln::Cameras {

class KilnCameraShakePreset;

/// Shakes cameras with a decaying sine/cosine motion, either through the view matrix (the
/// camera object stays put) or through the camera object's local position and rotation
/// (meant for a camera under a rig: the rest pose is the local origin). Overlapping shakes
/// of one camera are averaged. A shake can be cancelled at once or blended out.
///
/// Units: distances in world units, rotation amounts in degrees, speed in radians per
/// second of game time, cancel times in seconds of frame time. Every shake, blend and
/// event of a component runs in its own per-frame routines on the main thread. The
/// direction seed comes from the component's own generator, so shaking a camera never
/// moves the game's seeded random sequence.
class KilnCameraShake : public Engine::Behaviour {
public:
    enum class ShakeType : int32_t { CameraMatrix = 0, LocalPosition = 1 };

    /// One running shake of one camera.
    class ShakeState {
    public:
        ShakeState(ShakeType aShakeType, Engine::Vector3 aPosition, Engine::Quaternion aRotation) noexcept
            : _shakeType(aShakeType), _startPosition(aPosition), _startRotation(aRotation), _shakePosition(aPosition),
              _shakeRotation(aRotation)
        {
        }
        ShakeType _shakeType;
        Engine::Vector3 _startPosition;
        Engine::Quaternion _startRotation;
        Engine::Vector3 _shakePosition;
        Engine::Quaternion _shakeRotation;
    };

    using ShakeDelegate = std::function<void(KilnCameraShake&)>;
    using ShakeRumbleDelegate = std::function<void(int aMotorId, float aMotorForce, float aMotorDuration)>;
    using ShakeOffsetDelegate = std::function<void(Engine::Vector3 aOffsetPosition, Engine::Quaternion aOffsetRotation)>;

    static constexpr float MIN_SHAKE_VALUE = 0.001f;    ///< start distance at or below which a position shake ends
    static constexpr float MIN_ROTATION_VALUE = 0.001f; ///< rotation strength at or below which a rotation shake ends

    /// The component enabled most recently, or nullptr once it is destroyed.
    [[nodiscard]] static KilnCameraShake* Current() noexcept;

    Kiln::Core::Event<KilnCameraShake&> EventStartShaking; ///< the component went from still to shaking
    Kiln::Core::Event<KilnCameraShake&> EventEndShaking;   ///< a camera's last shake ended
    Kiln::Core::Event<KilnCameraShake&> EventPreShake;     ///< any single shake started
    Kiln::Core::Event<KilnCameraShake&> EventPostShake;    ///< any single shake ended
    /// Motor id, force and duration (seconds) of a preset that asks for rumble; who drives a
    /// motor subscribes.
    Kiln::Core::Event<int, float, float> EventRumble;
    /// Every shaking frame, per camera: the averaged offset and rotation applied.
    Kiln::Core::Event<Engine::Vector3, Engine::Quaternion> EventShakeOffset;

    std::vector<Engine::Handle<Engine::Camera>> cameras; ///< shaken cameras; filled on enable when empty
    std::vector<KilnCameraShakePreset*> presets;        ///< found by name by Shake(aPresetName)
    ShakeType shakeType = ShakeType::CameraMatrix;
    int numShakes = 2;                          ///< full cycles
    Engine::Vector3 shakeAmount{1, 1, 1};       ///< per-axis position amplitude factors
    Engine::Vector3 rotationAmount{1, 1, 1};    ///< per-axis rotation amplitudes, degrees
    float distance = 0.1f;                      ///< position amplitude, world units
    float speed = 50.0f;                        ///< radians per second of game time
    float decay = 0.2f;                         ///< share of amplitude and strength lost after each cycle
    bool multiplyByTimeScale = true;            ///< scale amplitudes by the time scale read at the start

    [[nodiscard]] bool IsShaking() const noexcept { return _shaking; }
    [[nodiscard]] bool IsCancelling() const noexcept { return _cancelling; }
    /// A copy of the list of enabled components.
    [[nodiscard]] static std::vector<KilnCameraShake*> GetComponents();

    /// One shake per camera with the component's own settings; nothing without cameras.
    void Shake();
    /// The same with the given settings; the component's fields stay as they are.
    void Shake(ShakeType aShakeType, int aNumShakes, Engine::Vector3 aShakeAmount, Engine::Vector3 aRotationAmount, float aDistance,
               float aSpeed, float aDecay, bool aMultiplyByTimeScale);
    /// Takes the preset's settings into the component's fields, raises EventRumble when the
    /// preset asks for it, then Shake().
    void Shake(const KilnCameraShakePreset& aPreset);
    /// The first entry of presets with this name (exact); a warning when there is none.
    void Shake(std::string_view aPresetName);

    static void ShakeAll();
    /// aCallback is added to every component's EventEndShaking and stays subscribed.
    static void ShakeAll(const ShakeDelegate& aCallback);
    static void ShakeAll(ShakeType aShakeType, int aNumShakes, Engine::Vector3 aShakeAmout, Engine::Vector3 aRotationAmount,
                         float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale);
    static void ShakeAll(ShakeType aShakeType, int aNumShakes, Engine::Vector3 aShakeAmout, Engine::Vector3 aRotationAmount,
                         float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale, const ShakeDelegate& aCallback);

    /// Stops every shake at once: view matrices back to the default, counts to zero. A
    /// LocalPosition shake leaves the pose it set last. No shake events are raised.
    void CancelShake();
    /// Blends every shake out over aTime seconds of frame time, then restores the default
    /// view matrix and, for LocalPosition shakes, the local origin. Nothing while not
    /// shaking or while a timed cancel runs. No shake events are raised.
    void CancelShake(float aTime);
    static void CancelAllShakes();
    static void CancelAllShakes(float aTime);

    void OnEnable() override;
    /// Stops the component's shakes and gives the cameras their default view back.
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<KilnCameraShake>& aType);

private:
    struct ShakeSettings {
        ShakeType shakeType;
        int numShakes;
        Engine::Vector3 shakeAmount;
        Engine::Vector3 rotationAmount;
        float distance;
        float speed;
        float decay;
        bool multiplyByTimeScale;
    };

    void StartShakes(const ShakeSettings& aSettings);
    Engine::Routine DoShake(Engine::Handle<Engine::Camera> aCamera, Engine::Vector3 aSeed, ShakeSettings aSettings);
    Engine::Routine DoResetState(float aTime);
    /// Ends one shake; false when handlers stopped the component's routines meanwhile.
    void EndShake(Engine::Camera* aCamera, const ShakeState* aState);
    void ResetState(Engine::Camera& aCamera);
    /// Stops every routine of the component; routines still running their step notice it.
    void StopShakeRoutines();
    [[nodiscard]] Engine::Vector3 GetGeometricAvg(const std::vector<ShakeState*>& aStates) const;
    [[nodiscard]] Engine::Quaternion GetRotationAvg(const std::vector<ShakeState*>& aStates) const;
    static void ApplyViewMatrix(Engine::Camera& aCamera, Engine::Vector3 aOffset, Engine::Quaternion aRotation);
    [[nodiscard]] static Engine::Quaternion QuaternionFromMatrix(const Engine::Matrix4x4& aMatrix);
    [[nodiscard]] static Engine::Quaternion NormalizeQuaternion(Engine::Quaternion aRotation);
    [[nodiscard]] Engine::Vector3 NextSeed();

    bool _shaking = false;
    bool _cancelling = false;
    uint32_t _stopCount = 0; ///< rises whenever the component's routines are stopped
    uint64_t _seedState = 0x9E3779B97F4A7C15ull;
    std::vector<Engine::Vector3> _matrixOffsetCache;
    std::vector<Engine::Quaternion> _matrixRotationCache;
    std::vector<Engine::Vector3> _offsetCache;
    std::vector<Engine::Quaternion> _rotationCache;
    std::vector<bool> _ignoreMatrixCache;
    std::vector<bool> _ignorePositionCache;
    /// Running shakes per camera; each state lives in its shake's routine.
    std::unordered_map<Engine::Camera*, std::vector<ShakeState*>> _states;
    std::unordered_map<Engine::Camera*, int> _shakeCount;
};

} // namespace Kiln::Cameras

template <>
struct Engine::EnumNames<Kiln::Cameras::KilnCameraShake::ShakeType> {
    static constexpr std::array<std::string_view, 2> names{"CameraMatrix", "LocalPosition"};
};
