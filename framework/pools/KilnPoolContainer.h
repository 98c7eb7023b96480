#pragma once

#include "framework/pools/KilnPoolPreset.h"
#include "framework/pools/KilnPoolable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kiln::Pools {

/// One pool: inactive copies of one template kept on a stack (last returned, first served).
/// Taking and returning are constant-time and allocate nothing once the stack has grown to
/// the pool's size. The copies belong to the scene of the pool's parent; the pool only
/// keeps them and never destroys them.
class KilnPoolContainer {
public:
    /// Copies aSource's settings and makes its initialSize copies under aParent (a root of
    /// the active scene when null), each put straight into the pool.
    KilnPoolContainer(const KilnPoolPreset::Item& aSource, Engine::Transform* aParent);
    /// Copies that outlive the pool forget it.
    ~KilnPoolContainer();
    KilnPoolContainer(const KilnPoolContainer&) = delete;
    KilnPoolContainer& operator=(const KilnPoolContainer&) = delete;

    /// The template's name; pools are found by it.
    std::string name;

    /// The top copy, activated; or a new copy when the pool is empty and may grow; nullptr
    /// when it is empty and may not (growth off, or the cap reached) or the template has no
    /// KilnPoolable.
    KilnPoolable* Get();
    /// The component T of the object Get() returns, or nullptr.
    template <typename T>
    T* Get()
    {
        KilnPoolable* poolable = Get();
        return poolable != nullptr ? poolable->gameObject().template GetComponent<T>() : nullptr;
    }
    /// Deactivates aPoolable and pushes it. A missing object, or one already in this pool,
    /// is refused with a warning.
    void Add(KilnPoolable* aPoolable);
    /// A new copy of the template (counted in GrowCount), not yet in the pool; nullptr with
    /// a warning naming the template when the copy has no KilnPoolable.
    KilnPoolable* Populate();

    /// Copies made so far, initial ones included.
    [[nodiscard]] int GrowCount() const noexcept { return _growCount; }
    void SetGrowCount(int aGrowCount) noexcept { _growCount = aGrowCount; }
    /// Copies currently waiting in the pool.
    [[nodiscard]] int Count() const noexcept { return _currentIndex + 1; }
    /// The copy Get() would hand out next, or nullptr when the pool holds nothing.
    [[nodiscard]] KilnPoolable* Top() const noexcept;

    /// Drops a copy that is being destroyed from the stack (called by KilnPoolable).
    void Forget(KilnPoolable* aPoolable);

    [[nodiscard]] std::string ToString() const { return "KilnPoolContainer " + name; }

private:
    std::vector<KilnPoolable*> _objects; ///< slots above _currentIndex stay, emptied, for reuse
    Engine::Handle<Engine::GameObject> _samplePrefab;
    Engine::Handle<Engine::Transform> _parent;
    int _currentIndex = -1;
    bool _isGrow = false;
    bool _isLimitCapactiy = false;
    int _maxCapacity = 0;
    int _growCount = 0;
    std::vector<Engine::Handle<KilnPoolable>> _made; ///< every copy made, to unhook them when the pool ends
};

} // namespace Kiln::Pools
