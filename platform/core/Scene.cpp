#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <iterator>

namespace Engine {

Scene::Scene(std::string aName, bool aIsLive) : _name(std::move(aName)), _isLive(aIsLive) {}

Scene::~Scene() { DestroyAll(); }

void Scene::SetLive()
{
    if (_isLive)
        return;
    _isLive = true;
    // Every object of the scene is active before the first Awake runs, so a wakeful
    // object finds the others (by name, in its children) wherever they stand.
    for (const auto& root : _roots)
        if (root->_activeSelf && !root->_activeInHierarchy)
            root->MarkActiveSubtree();
    // Index walk: waking objects may add roots.
    for (size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->WakeSubtree();
}

GameObject* Scene::FindRoot(std::string_view aName) const
{
    for (const auto& root : _roots)
        if (root->name() == aName)
            return root.get();
    return nullptr;
}

GameObject& Scene::AdoptRoot(std::unique_ptr<GameObject> aRoot)
{
    GameObject& root = *aRoot;
    root._scene = this;
    _roots.push_back(std::move(aRoot));
    root.RefreshHierarchyActivation();
    return root;
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(const GameObject& aRoot)
{
    // From the back: DestroyAll releases the last root first, so emptying a scene stays linear.
    auto found = std::find_if(_roots.rbegin(), _roots.rend(), [&](const auto& aOwned) { return aOwned.get() == &aRoot; });
    if (found == _roots.rend())
        return nullptr;
    std::unique_ptr<GameObject> released = std::move(*found);
    _roots.erase(std::next(found).base());
    released->_scene = nullptr;
    return released;
}

void Scene::DestroyAll()
{
    while (!_roots.empty())
        GameObject::DestroyImmediate(_roots.back().get());
}

} // namespace Engine
