#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

/// Base of single-instance components. The first one to wake becomes `Instance()`;
/// a later one destroys its whole object. Subclasses that override Awake call
/// `Singleton<T>::Awake()` first and stop when `IsDuplicate()` is true.
template <typename T>
class Singleton : public Engine::Behaviour {
public:
    /// The live instance, or nullptr once it is destroyed (or before one woke).
    [[nodiscard]] static T* Instance() noexcept { return _instance.Get(); }

    void Awake() override
    {
        if (T* existing = _instance.Get(); existing != nullptr && existing != this) {
            _isDuplicate = true;
            Engine::GameObject::Destroy(&gameObject());
            return;
        }
        _instance = Engine::Handle<T>(static_cast<T*>(this));
    }

protected:
    [[nodiscard]] bool IsDuplicate() const noexcept { return _isDuplicate; }

private:
    static inline Engine::Handle<T> _instance;
    bool _isDuplicate = false;
};
