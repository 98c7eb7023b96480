#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

/// A piece of a scene object. Owned by its object; created only through
/// `GameObject::AddComponent<T>()` (or the component registry), destroyed with it.
class Component : public Object {
public:
    [[nodiscard]] GameObject& gameObject() const noexcept { return *_gameObject; }
    [[nodiscard]] Transform& transform() const noexcept;
    [[nodiscard]] std::string_view DisplayName() const override;

    template <typename T> [[nodiscard]] T* GetComponent() const;
    template <typename T> [[nodiscard]] T* GetComponentInParent(bool aIncludeInactive = false) const;
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& aResult, bool aIncludeInactive = false) const;
    [[nodiscard]] bool CompareTag(std::string_view aTag) const;
    /// True for a `Behaviour` (from its constructor to the end of its destructor): the
    /// answer of `dynamic_cast<Behaviour*>` without its cost, for the per-frame walks.
    [[nodiscard]] bool IsBehaviour() const noexcept { return _isBehaviour; }

    ~Component() override;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class ComponentIndex;
    static constexpr uint32_t NotIndexed = UINT32_MAX;
    GameObject* _gameObject = nullptr;
    uint32_t _indexType = NotIndexed; ///< the component index's list it is on
    uint32_t _indexSlot = 0;
    bool _isBehaviour = false;
};

} // namespace Engine
