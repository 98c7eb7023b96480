/*
 * Keeps inactive copies of one template on a stack held in a vector, with _currentIndex marking
 * the top and -1 meaning empty. Populate makes a copy and records it, Add pushes it, and Get pops
 * one or makes one when the stack is empty and growth allows. Slots above the top stay in the
 * vector as null so that later returns reuse them. Pool and copies point at each other, so the
 * destructor and Forget cut the link from whichever side ends first.
 */
#include "framework/pools/KilnPoolContainer.h"

#include "framework/A.h"
#include "framework/pools/KilnPoolable.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Instantiate.h"

#include <algorithm>

namespace Kiln::Pools {

KilnPoolContainer::KilnPoolContainer(const KilnPoolPreset::Item& aSource, Engine::Transform* aParent)
    : name(aSource.prefab != nullptr ? aSource.prefab->name() : std::string()),
      _samplePrefab(aSource.prefab),
      _parent(aParent),
      _isGrow(aSource.isGrow),
      _isLimitCapactiy(aSource.isLimitCapacity),
      _maxCapacity(aSource.maxCapacity)
{
    // A negative size would become a huge size_t in the reserve calls below, so it counts as zero.
    const int size = std::max(aSource.initialSize, 0);
    _objects.reserve(static_cast<size_t>(size));
    _made.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        Add(Populate());
}

KilnPoolContainer::~KilnPoolContainer()
{
    // The test on Pool() leaves alone a copy that has since been given to another pool.
    for (const Engine::Handle<KilnPoolable>& copy : _made)
        if (KilnPoolable* poolable = copy.Get(); poolable != nullptr && poolable->Pool() == this)
            poolable->SetPool(nullptr);
}

KilnPoolable* KilnPoolContainer::Get()
{
    KilnPoolable* poolable = nullptr;
    if (_currentIndex < 0) {
        // The cap is compared with the copies made so far, not with those in use: with initialSize
        // 3 and maxCapacity 5, an emptied pool makes two more and then gives nullptr. Destroying a
        // copy does not lower the count.
        if (!_isGrow || (_isLimitCapactiy && _growCount >= _maxCapacity))
            return nullptr;
        poolable = Populate();
        if (poolable == nullptr)
            return nullptr;
    } else {
        poolable = _objects[static_cast<size_t>(_currentIndex)];
        _objects[static_cast<size_t>(_currentIndex)] = nullptr;
        --_currentIndex;
    }
    // The slot is emptied and the index lowered before this call, so a callback that takes from or
    // returns to the same pool meets a consistent stack.
    poolable->ExtractedFromPool();
    return poolable;
}

void KilnPoolContainer::Add(KilnPoolable* aPoolable)
{
    if (aPoolable == nullptr) {
        A::Editor::Warning("Can't add object into pool because it is null!", *this);
        return;
    }
    // A second return of the same copy would let two takers share one object.
    if (aPoolable->IsInPool() && aPoolable->Pool() == this) {
        A::Editor::Warning("Object `" + aPoolable->gameObject().name() + "` is already in the pool!", *this);
        return;
    }
    // Runs before the push, so a return callback that reads Count() does not see this copy counted
    // yet.
    aPoolable->ReturnedToPool();
    ++_currentIndex;
    // A slot emptied by an earlier Get is reused. The vector grows only when the stack goes deeper
    // than ever before, as when the index moves to 3 with three slots present.
    if (static_cast<size_t>(_currentIndex) < _objects.size())
        _objects[static_cast<size_t>(_currentIndex)] = aPoolable;
    else
        _objects.push_back(aPoolable);
}

KilnPoolable* KilnPoolContainer::Populate()
{
    ++_growCount;
    const Engine::GameObject* sample = _samplePrefab.Get();
    if (sample == nullptr) {
        A::Editor::Warning("Pool `" + name + "` has no prefab.", *this);
        return nullptr;
    }
    Engine::GameObject& copy = Engine::Instantiate(*sample, _parent.Get());
    copy.SetName(sample->name());
    auto* poolable = copy.GetComponent<KilnPoolable>();
    if (poolable == nullptr) {
        A::Editor::Warning("Component `KilnPoolable` not found for the prefab `" + copy.name() + "`.", *this);
        // The copy can never be handed out; left in the scene it would run as a stray object.
        Engine::GameObject::Destroy(&copy);
        return nullptr;
    }
    poolable->SetPool(this);
    _made.emplace_back(poolable);
    return poolable;
}

KilnPoolable* KilnPoolContainer::Top() const noexcept
{
    return _currentIndex >= 0 ? _objects[static_cast<size_t>(_currentIndex)] : nullptr;
}

void KilnPoolContainer::Forget(KilnPoolable* aPoolable)
{
    // Only the filled part of the stack is searched. Shifting the later copies down keeps their
    // order: dropping the middle one of three moves the top copy from slot 2 to slot 1, empties
    // slot 2 and lowers the index to 1.
    const auto end = _objects.begin() + (_currentIndex + 1);
    const auto found = std::find(_objects.begin(), end, aPoolable);
    if (found == end)
        return;
    std::move(found + 1, end, found);
    _objects[static_cast<size_t>(_currentIndex)] = nullptr;
    --_currentIndex;
}

} // namespace Kiln::Pools
