/*
 * Simulates particle effects and passes play commands down a hierarchy. Each frame Update runs
 * Simulate, which first ages and moves the live particles, then emits new ones for the time that
 * passed. Live particles fill the front of a pool sized in Awake, and _particleCount marks where
 * they end. The public commands act on this system and on those below it, while the enable and
 * disable hooks act on this one alone. Enabling also enters the system in one shared list, where
 * it remembers its own position.
 */
#include "platform/animation/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Downward acceleration at a gravityModifier of 1; a negative modifier makes particles rise.
constexpr float kGravity = 9.81f;

} // namespace

void ParticleMainModule::Describe(TypeBuilder<ParticleMainModule>& aType)
{
    aType.Field("duration", &ParticleMainModule::duration)
        .Field("looping", &ParticleMainModule::looping)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
        .Field("maxParticles", &ParticleMainModule::maxParticles);
}

void ParticleEmissionModule::Describe(TypeBuilder<ParticleEmissionModule>& aType)
{
    aType.Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("burstCount", &ParticleEmissionModule::burstCount)
        .Field("coneAngle", &ParticleEmissionModule::coneAngle)
        .Field("radius", &ParticleEmissionModule::radius);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& aType)
{
    aType.Field("main", &ParticleSystem::_main)
        .Field("emission", &ParticleSystem::_emission)
        .Field("randomSeed", &ParticleSystem::_randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("StopAndClear", &ParticleSystem::StopAndClear)
        .Method("Pause", &ParticleSystem::Pause)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Restart", &ParticleSystem::Restart)
        .Method("SetSimulationSpeed", &ParticleSystem::SetSimulationSpeed);
}

void ParticleSystem::Play() { Apply(Command::Play); }
void ParticleSystem::Stop() { Apply(Command::Stop); }
void ParticleSystem::StopAndClear() { Apply(Command::StopAndClear); }
void ParticleSystem::Pause() { Apply(Command::Pause); }
void ParticleSystem::Clear() { Apply(Command::Clear); }
void ParticleSystem::Restart() { Apply(Command::Restart); }

// Stops quietly when the pool is full: the remainder is dropped, not queued. A zero or negative
// count emits nothing.
void ParticleSystem::Emit(int aCount)
{
    for (int i = 0; i < aCount && _particleCount < _particles.size(); ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float aDeltaTime)
{
    if (_isPaused)
        return;
    const float deltaTime = std::max(aDeltaTime, 0.0f) * std::max(_main.simulationSpeed, 0.0f);
    // Stepping before emission means a particle born in this call is first aged and moved in the
    // next one.
    StepParticles(deltaTime);
    if (_isEmitting)
        AdvanceEmission(deltaTime);
    // A cycle that ended without looping stays "playing" until its last particle dies.
    if (_isPlaying && !_isEmitting && _particleCount == 0)
        _isPlaying = false;
}

void ParticleSystem::Awake()
{
    _particles.resize(static_cast<size_t>(std::max(_main.maxParticles, 0)));
    const auto instance = static_cast<uint64_t>(GetInstanceID());
    // A non-zero _randomSeed makes the random sequence repeatable; zero derives a seed from the
    // instance ID. The state must not start at 0, because xorshift never leaves it and every draw
    // would be 0.
    const uint32_t seed = _randomSeed != 0 ? _randomSeed : static_cast<uint32_t>(instance * 2654435761u ^ (instance >> 32));
    _randomState = seed != 0 ? seed : 1;
}

namespace {

std::vector<ParticleSystem*>& ActiveSystems()
{
    static std::vector<ParticleSystem*> list;
    return list;
}

} // namespace

ParticleSystem::~ParticleSystem() { Unlist(); }

const std::vector<ParticleSystem*>& ParticleSystem::activeSystems() noexcept { return ActiveSystems(); }

void ParticleSystem::Unlist() noexcept
{
    if (_listIndex < 0)
        return;
    // Swap-remove: enabling and disabling stay O(1); nothing depends on the order.
    auto& list = ActiveSystems();
    // Removing A from [A, B, C] moves C to slot 0 and leaves [C, B]. If this system is itself the
    // last entry, last is this, so _listIndex may be set to -1 only at the end.
    ParticleSystem* last = list.back();
    list[static_cast<size_t>(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

void ParticleSystem::OnEnable()
{
    if (_listIndex < 0) {
        _listIndex = static_cast<int32_t>(ActiveSystems().size());
        ActiveSystems().push_back(this);
    }
    // PlaySelf rather than Play, so systems on children go by their own playOnAwake.
    if (_main.playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable()
{
    Unlist();
    ApplySelf(Command::StopAndClear);
}

void ParticleSystem::Update()
{
    // After Stop the flag is false, but live particles still need stepping until they die.
    if (!_isPlaying && _particleCount == 0)
        return;
    Simulate(Time::deltaTime());
}

void ParticleSystem::Apply(Command aCommand)
{
    ApplySelf(aCommand);
    ApplyToChildren(transform(), aCommand);
}

void ParticleSystem::ApplyToChildren(const Transform& aParent, Command aCommand)
{
    // Walked in place rather than gathered into a list: effects are restarted during play.
    for (int i = 0; i < aParent.childCount(); ++i) {
        const GameObject& child = aParent.GetChild(i).gameObject();
        // An inactive child is skipped together with everything below it.
        if (!child.activeSelf())
            continue;
        for (const auto& component : child.components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get()))
                system->ApplySelf(aCommand);
        ApplyToChildren(child.transform(), aCommand);
    }
}

void ParticleSystem::ApplySelf(Command aCommand)
{
    switch (aCommand) {
    case Command::Play:
        PlaySelf();
        return;
    case Command::Stop:
        _isPlaying = _isEmitting = _isPaused = false;
        return;
    case Command::StopAndClear:
        _isPlaying = _isEmitting = _isPaused = false;
        ClearSelf();
        return;
    case Command::Pause:
        // An idle system is not marked paused; otherwise the next Play would only lift the pause
        // and start nothing.
        _isPaused = _isPlaying || _particleCount > 0;
        return;
    case Command::Clear:
        ClearSelf();
        return;
    case Command::Restart:
        // PlaySelf returns early on a paused or playing system, so the flags are cleared first.
        _isPlaying = _isEmitting = _isPaused = false;
        ClearSelf();
        PlaySelf();
        return;
    }
}

// Resuming keeps the cycle time and fires no second burst. A cycle that has ended without looping
// still counts as playing, so Play is ignored until its last particle dies.
void ParticleSystem::PlaySelf()
{
    if (_isPaused) {
        _isPaused = false;
        return;
    }
    if (_isPlaying)
        return;
    _isPlaying = true;
    _isEmitting = true;
    _time = 0.0f;
    _emissionDebt = 0.0f;
    if (_emission.enabled)
        Emit(_emission.burstCount);
}

void ParticleSystem::AdvanceEmission(float aDeltaTime)
{
    const float duration = std::max(_main.duration, 0.0001f);
    float emittingTime = aDeltaTime;
    _time += aDeltaTime;
    if (_time >= duration) {
        if (_main.looping) {
            _time = std::fmod(_time, duration);
            if (_emission.enabled)
                Emit(_emission.burstCount);
        } else {
            // Only the part of the step inside the cycle emits: with duration 5, time 4.9 and a
            // step of 0.3, the overshoot is 0.2 and 0.1 remains.
            emittingTime -= _time - duration;
            _time = duration;
            _isEmitting = false;
        }
    }
    if (!_emission.enabled)
        return;
    // Fractions carry over: a rate of 10 and a step of 0.25 owe 2.5, so 2 are emitted and 0.5
    // stays; the next such step reaches 3 and emits 3.
    _emissionDebt += std::max(_emission.rateOverTime, 0.0f) * std::max(emittingTime, 0.0f);
    const float whole = std::floor(_emissionDebt);
    _emissionDebt -= whole;
    Emit(static_cast<int>(whole));
}

// The caller must have checked for a free slot, as Emit does. Placement draws random numbers
// before direction, so reordering them changes what a given seed produces.
void ParticleSystem::EmitOne()
{
    const Transform& own = transform();
    Vector3 position = own.position();
    // The square root offsets the growth of area with radius: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the disc.
    if (_emission.radius > 0.0f) {
        // Uniform over the disc across the up axis.
        const float distance = _emission.radius * std::sqrt(NextRandom());
        const float angle = NextRandom() * 2.0f * Mathf::PI;
        position += (own.right() * std::cos(angle) + own.forward() * std::sin(angle)) * distance;
    }
    Particle& particle = _particles[_particleCount++];
    particle.position = position;
    particle.velocity = EmissionDirection() * _main.startSpeed;
    particle.color = _main.startColor;
    particle.size = _main.startSize;
    particle.age = 0.0f;
    particle.lifetime = std::max(_main.startLifetime, 0.0f);
}

// coneAngle is measured from the up axis to the cone's edge: 0 gives straight up, 90 a hemisphere
// and 180 the full sphere.
Vector3 ParticleSystem::EmissionDirection() noexcept
{
    // Uniform over the cone's cap: the cosine of the angle from the axis is uniform.
    const float cone = Mathf::Clamp(_emission.coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    const float cosine = 1.0f - NextRandom() * (1.0f - std::cos(cone));
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float around = NextRandom() * 2.0f * Mathf::PI;
    const Transform& own = transform();
    return own.up() * cosine + (own.right() * std::cos(around) + own.forward() * std::sin(around)) * sine;
}

void ParticleSystem::StepParticles(float aDeltaTime) noexcept
{
    const Vector3 gravity = Vector3::down() * (kGravity * _main.gravityModifier * aDeltaTime);
    size_t index = 0;
    while (index < _particleCount) {
        Particle& particle = _particles[index];
        particle.age += aDeltaTime;
        if (particle.age >= particle.lifetime) {
            // The last live particle takes the dead one's slot.
            particle = _particles[--_particleCount];
            // The index stays put because the particle moved in has not been stepped yet: with 5
            // live and slot 1 dead, the one from slot 4 is handled next, in slot 1.
            continue;
        }
        particle.velocity += gravity;
        particle.position += particle.velocity * aDeltaTime;
        ++index;
    }
}

float ParticleSystem::NextRandom() noexcept
{
    // xorshift32: fast, and private to the effect.
    uint32_t state = _randomState;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    _randomState = state;
    // The top 24 bits fit a float exactly, and scaling by 1/2^24 gives a range from 0 to just
    // below 1.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

} // namespace Engine
