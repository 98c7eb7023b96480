#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// Identity of a scene object or component in the world's object table. The index is a
/// slot; the generation changes when the slot is reused, so an id of a destroyed object
/// never resolves to its successor.
struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    [[nodiscard]] constexpr bool IsValid() const noexcept { return index != UINT32_MAX; }
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Base of every engine object (scene objects and components). Registers itself in the
/// object table for its lifetime, so handles can tell whether it still exists.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const noexcept { return _id; }
    /// Unique per process, never reused; stable for the object's lifetime.
    [[nodiscard]] int64_t GetInstanceID() const noexcept { return _instanceId; }
    /// Display name used in logs; a component reports its object's name.
    [[nodiscard]] virtual std::string_view DisplayName() const = 0;
    /// True once destruction was requested (the object still exists until the frame ends).
    [[nodiscard]] bool IsDestroyRequested() const noexcept { return _destroyRequested; }

    /// Resolves an id to its live object, or nullptr when it was destroyed.
    [[nodiscard]] static Object* Resolve(ObjectId aId) noexcept;
    /// Number of engine objects (scene objects and components) alive in the process.
    [[nodiscard]] static size_t LiveCount() noexcept;

    /// Called by the world when destruction is requested.
    void MarkDestroyRequested() noexcept { _destroyRequested = true; }

private:
    ObjectId _id;
    int64_t _instanceId;
    bool _destroyRequested = false;
};

/// Non-owning reference to an engine object that reads as missing once the object is
/// destroyed. Cheap to copy; costs one table look-up per access.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* aObject) : _id(aObject != nullptr ? static_cast<const Object*>(aObject)->Id() : ObjectId{}) {}

    [[nodiscard]] T* Get() const noexcept
    {
        if (!_id.IsValid())
            return nullptr;
        return static_cast<T*>(Object::Resolve(_id));
    }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    [[nodiscard]] ObjectId Id() const noexcept { return _id; }
    void Reset() noexcept { _id = {}; }
    bool operator==(const Handle& aOther) const noexcept { return _id == aOther._id; }

private:
    ObjectId _id;
};

} // namespace Engine
