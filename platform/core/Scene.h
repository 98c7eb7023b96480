#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

/// A set of root objects. A live scene runs its objects (Awake, OnEnable, updates);
/// a scene that is not live only stores them (templates, a level still loading).
/// Owned by the world.
class Scene {
public:
    explicit Scene(std::string aName, bool aIsLive);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    /// Path of the file it was loaded from ("Levels/Level0"), empty for runtime scenes.
    [[nodiscard]] const std::string& path() const noexcept { return _path; }
    void SetPath(std::string aPath) { _path = std::move(aPath); }
    [[nodiscard]] bool isLive() const noexcept { return _isLive; }
    /// Makes a stored scene live: its active objects wake in hierarchy order.
    void SetLive();

    [[nodiscard]] int rootCount() const noexcept { return static_cast<int>(_roots.size()); }
    [[nodiscard]] GameObject& GetRoot(int aIndex) const { return *_roots[static_cast<size_t>(aIndex)]; }
    /// The first root object with this name, active or not.
    [[nodiscard]] GameObject* FindRoot(std::string_view aName) const;
    /// Takes ownership of a root object and wakes it when this scene is live.
    GameObject& AdoptRoot(std::unique_ptr<GameObject> aRoot);
    /// Destroys every root now (OnDisable, then OnDestroy), in reverse order.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Transform;

    std::unique_ptr<GameObject> ReleaseRoot(const GameObject& aRoot);

    std::string _name;
    std::string _path;
    bool _isLive;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Engine
