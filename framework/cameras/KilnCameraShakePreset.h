#pragma once

#include "framework/cameras/KilnCameraShake.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Kiln::Cameras {

/// One set of shake settings, a data asset (`{"asset": "KilnCameraShakePreset", ...}`);
/// KilnCameraShake::Shake(aPresetName) finds presets by `name`.
class KilnCameraShakePreset : public Engine::Object {
public:
    std::string name; ///< the asset's name
    KilnCameraShake::ShakeType shakeType = KilnCameraShake::ShakeType::CameraMatrix;
    int numShakes = 2;                       ///< full cycles
    Engine::Vector3 shakeAmount{1, 1, 1};    ///< per-axis position amplitude factors
    Engine::Vector3 rotationAmount{1, 1, 1}; ///< per-axis rotation amplitudes, degrees
    float distance = 0.1f;                   ///< position amplitude, world units
    float speed = 50.0f;                     ///< radians per second of game time
    float decay = 0.2f;                      ///< share lost after each cycle
    bool ignoreTimeScale = false;            ///< amplitudes not scaled by the time scale
    bool rumble = false;                     ///< raise the shake's rumble event with the motor values below
    int motorId = 0;
    float motorForce = 0.0f;
    float motorDuration = 0.0f; ///< seconds

    [[nodiscard]] std::string_view DisplayName() const override { return name.empty() ? std::string_view("KilnCameraShakePreset") : name; }

    static void Describe(Engine::TypeBuilder<KilnCameraShakePreset>& aType)
    {
        aType.Field("name", &KilnCameraShakePreset::name)
            .Field("shakeType", &KilnCameraShakePreset::shakeType)
            .Field("numShakes", &KilnCameraShakePreset::numShakes)
            .Field("shakeAmount", &KilnCameraShakePreset::shakeAmount)
            .Field("rotationAmount", &KilnCameraShakePreset::rotationAmount)
            .Field("distance", &KilnCameraShakePreset::distance)
            .Field("speed", &KilnCameraShakePreset::speed)
            .Field("decay", &KilnCameraShakePreset::decay)
            .Field("ignoreTimeScale", &KilnCameraShakePreset::ignoreTimeScale)
            .Field("rumble", &KilnCameraShakePreset::rumble)
            .Field("motorId", &KilnCameraShakePreset::motorId)
            .Field("motorForce", &KilnCameraShakePreset::motorForce)
            .Field("motorDuration", &KilnCameraShakePreset::motorDuration);
    }
};

} // namespace Kiln::Cameras
