#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

template <typename T> class TypeBuilder;

/// One live particle, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float age = 0.0f;      ///< seconds since it was emitted
    float lifetime = 1.0f; ///< seconds it lives in all
};

/// Settings that shape the whole effect. Data: the component's "main" object.
struct ParticleMainModule {
    float duration = 5.0f;        ///< seconds of one emission cycle
    bool looping = true;          ///< start a new cycle when one ends
    bool playOnAwake = true;      ///< play whenever the object becomes active
    float startLifetime = 5.0f;   ///< seconds each particle lives
    float startSpeed = 5.0f;      ///< world units per second along the emission direction
    float startSize = 1.0f;       ///< world units
    Color startColor;
    float gravityModifier = 0.0f; ///< multiples of 9.81 m/s² downward
    float simulationSpeed = 1.0f; ///< playback rate of the whole effect; 0 holds it
    int maxParticles = 1000;      ///< capacity, taken once when the component wakes

    static void Describe(TypeBuilder<ParticleMainModule>& aType);
};

/// How many particles are born and in which directions. Data: the component's "emission".
struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f; ///< particles per second while emitting
    int burstCount = 0;         ///< particles emitted at once at the start of every cycle
    float coneAngle = 25.0f;    ///< degrees from the object's up axis; 180 emits in every direction
    float radius = 0.0f;        ///< particles start on a disc of this radius across the up axis

    static void Describe(TypeBuilder<ParticleEmissionModule>& aType);
};

/// A simple CPU particle effect for the renderer to draw; game logic never reads it.
///
/// Playing emits for `main.duration` seconds per cycle (again and again when looping);
/// particles are born at the object's position, fly in world space and die after their
/// lifetime. Play, Stop, Pause, Clear and Restart act on this system and on the systems of
/// its active child objects, as effects are built from several.
///
/// Memory: the particle pool holds `main.maxParticles`, reserved when the component wakes;
/// particles beyond it are not born. Simulation allocates nothing. Randomness comes from the
/// system's own generator, so effects never disturb the game's seeded `Random` sequence.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    /// Every active and enabled system, in no particular order (the renderer draws their
    /// particles from it). Valid until the next system is enabled or disabled.
    [[nodiscard]] static const std::vector<ParticleSystem*>& activeSystems() noexcept;

    [[nodiscard]] ParticleMainModule& main() noexcept { return _main; }
    [[nodiscard]] const ParticleMainModule& main() const noexcept { return _main; }
    [[nodiscard]] ParticleEmissionModule& emission() noexcept { return _emission; }
    [[nodiscard]] const ParticleEmissionModule& emission() const noexcept { return _emission; }

    /// Starts emitting (a new cycle from time 0 unless paused, when it resumes).
    /// A playing system is left as it is.
    void Play();
    /// Stops emitting; live particles play out.
    void Stop();
    /// Stops emitting and removes every particle.
    void StopAndClear();
    /// Holds emission and simulation where they are until Play.
    void Pause();
    /// Removes every live particle; emission goes on if playing.
    void Clear();
    /// Stop, Clear, then Play: a fresh cycle from time 0.
    void Restart();

    /// From Play until Stop, Pause, or the end of a cycle that does not loop once its last
    /// particle has died. Particles left by Stop still fly and die while this reads false.
    [[nodiscard]] bool isPlaying() const noexcept { return _isPlaying && !_isPaused; }
    [[nodiscard]] bool isEmitting() const noexcept { return _isEmitting; }
    [[nodiscard]] bool isPaused() const noexcept { return _isPaused; }
    [[nodiscard]] bool isStopped() const noexcept { return !_isPlaying; }
    /// Seconds into the current cycle.
    [[nodiscard]] float time() const noexcept { return _time; }
    /// The main module's simulation speed, as a shortcut.
    [[nodiscard]] float simulationSpeed() const noexcept { return _main.simulationSpeed; }
    void SetSimulationSpeed(float aSpeed) noexcept { _main.simulationSpeed = aSpeed; }

    /// Emits aCount particles now, whether playing or not (up to the capacity).
    void Emit(int aCount);
    /// Live particles, in no particular order. Valid until the next simulation step.
    [[nodiscard]] std::span<const Particle> particles() const noexcept { return {_particles.data(), _particleCount}; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(_particleCount); }
    /// The pool's size, fixed when the component wakes.
    [[nodiscard]] int capacity() const noexcept { return static_cast<int>(_particles.size()); }

    /// Advances the effect by aDeltaTime seconds of game time (scaled by simulation speed).
    /// The frame loop calls it through Update; tests may call it directly.
    void Simulate(float aDeltaTime);

    static void Describe(TypeBuilder<ParticleSystem>& aType);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Command : uint8_t { Play, Stop, StopAndClear, Pause, Clear, Restart };

    void Apply(Command aCommand);
    void ApplySelf(Command aCommand);
    static void ApplyToChildren(const Transform& aParent, Command aCommand);
    void PlaySelf();
    void ClearSelf() noexcept { _particleCount = 0; }
    void Unlist() noexcept;
    void AdvanceEmission(float aDeltaTime);
    void EmitOne();
    void StepParticles(float aDeltaTime) noexcept;
    [[nodiscard]] float NextRandom() noexcept;
    [[nodiscard]] Vector3 EmissionDirection() noexcept;

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    uint32_t _randomSeed = 0; ///< 0: derived from the object's instance id

    std::vector<Particle> _particles; ///< the pool; the first _particleCount are alive
    size_t _particleCount = 0;
    float _time = 0.0f;
    float _emissionDebt = 0.0f; ///< fraction of a particle owed to the rate
    uint32_t _randomState = 1;
    bool _isPlaying = false;
    bool _isEmitting = false;
    int32_t _listIndex = -1; ///< slot in the active list, -1 while not listed
    bool _isPaused = false;
    bool _isBurstPending = false;
};

} // namespace Engine
