/*
 * Builds, activates, searches and destroys scene objects. Two flags drive activation: _activeSelf
 * is the requested state, _activeInHierarchy the outcome once the ancestors and the scene count
 * too. RefreshHierarchyActivation compares them and wakes or deactivates the subtree, while the
 * hook runners keep _isRunning in step with the world's registration. Hooks may add components,
 * move children or flip activation, so the loops walk by index and test the flags again after
 * calls.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string aName) : _name(std::move(aName))
{
    // The transform is put in directly, not through Attach, so it takes index 0 and the reverse
    // teardown destroys it last.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
    ComponentIndex::Add(*_transform);
}

GameObject::~GameObject()
{
    // Components go in reverse order; the transform, and with it the children, last.
    while (!_components.empty()) {
        // The behaviour list never names a component that is gone (a going collider may
        // still deliver its exits to this object).
        if (!_behaviours.empty() && _behaviours.back() == ComponentCast<Behaviour>(_components.back().get()))
            _behaviours.pop_back();
        // Raised before the pop, so code run by the component's destructor already sees a new
        // version.
        ++_componentsVersion;
        _components.pop_back();
    }
}

GameObject& GameObject::Create(std::string aName, Scene* aScene)
{
    Scene& scene = aScene != nullptr ? *aScene : World::Current().ActiveScene();
    return scene.AdoptRoot(std::unique_ptr<GameObject>(new GameObject(std::move(aName))));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string aName)
{
    return std::unique_ptr<GameObject>(new GameObject(std::move(aName)));
}

GameObject& GameObject::Create(std::string aName, Transform& aParent)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(aName)));
    GameObject& object = *owned;
    aParent.AttachChild(std::move(owned), aParent.childCount());
    // Must follow the attaching, because the result depends on the parent's flag.
    object.RefreshHierarchyActivation();
    return object;
}

// Climbs to the root, one step per ancestor; the result is null when that root belongs to no
// scene.
Scene* GameObject::scene() const noexcept
{
    const Transform* top = _transform;
    while (top->parent() != nullptr)
        top = top->parent();
    return top->gameObject()._scene;
}

// One level up is enough, because the parent's flag already sums up its own ancestors; parents
// must therefore be updated before children. A root without a scene counts as inactive.
bool GameObject::ParentActiveInHierarchy() const noexcept
{
    if (const Transform* parent = _transform->parent())
        return parent->gameObject()._activeInHierarchy;
    return _scene != nullptr && _scene->isLive();
}

// Reads _activeSelf up the chain because the cached flag stays false in a hierarchy outside a live
// scene; searches in children work there too.
bool GameObject::IsActiveIgnoringScene() const noexcept
{
    for (const Transform* current = _transform; current != nullptr; current = current->parent())
        if (!current->gameObject()._activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool aActive)
{
    if (_activeSelf == aActive)
        return;
    // Kept even under an inactive parent: the refresh then finds no change and runs no hooks, and
    // the value takes effect when the parent is activated.
    _activeSelf = aActive;
    RefreshHierarchyActivation();
}

void GameObject::RefreshHierarchyActivation()
{
    const bool shouldBeActive = _activeSelf && ParentActiveInHierarchy();
    // Hooks run on a change only, so repeating a refresh does no harm.
    if (shouldBeActive == _activeInHierarchy)
        return;
    if (!shouldBeActive) {
        DeactivateSubtree();
        return;
    }
    // The whole subtree is active before the first hook runs, so an Awake that looks up
    // a later object (by name or in its children) finds it, as a loaded scene expects.
    MarkActiveSubtree();
    WakeSubtree();
}

void GameObject::MarkActiveSubtree()
{
    _activeInHierarchy = true;
    for (int i = 0; i < _transform->childCount(); ++i) {
        GameObject& child = _transform->GetChild(i).gameObject();
        // A child that is switched off itself keeps its whole branch unmarked.
        if (child._activeSelf && !child._activeInHierarchy)
            child.MarkActiveSubtree();
    }
}

void GameObject::WakeSubtree()
{
    // A hook that ran after the marking may have switched this object off.
    if (!_activeInHierarchy)
        return;
    RunEnableHooks();
    // Index walk: hooks may add, move or switch off children.
    for (int i = 0; i < _transform->childCount(); ++i) {
        // A child's hook can deactivate this object; DeactivateSubtree has then already refreshed
        // the other children.
        if (!_activeInHierarchy)
            return;
        GameObject& child = _transform->GetChild(i).gameObject();
        if (child._activeInHierarchy)
            child.WakeSubtree();
    }
}

void GameObject::DeactivateSubtree()
{
    // Cleared before the hooks, so OnDisable sees the object as inactive and the children,
    // refreshed afterwards, compute false from it.
    _activeInHierarchy = false;
    RunDisableHooks();
    // If a hook turned the object back on, the children are compared with that new state and stay
    // active.
    for (int i = 0; i < _transform->childCount(); ++i)
        _transform->GetChild(i).gameObject().RefreshHierarchyActivation();
}

void GameObject::RunEnableHooks()
{
    World& world = World::Current();
    // Index walk: Awake and OnEnable may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        auto* behaviour = ComponentCast<Behaviour>(_components[i].get());
        if (behaviour == nullptr)
            continue;
        if (!behaviour->_isAwake) {
            // Set before the call, so a nested pass started from inside Awake does not call it
            // again.
            behaviour->_isAwake = true;
            behaviour->Awake();
        }
        if (!_activeInHierarchy)
            return; // a hook switched this object off; its refresh did the rest
        // A disabled behaviour gets Awake but no OnEnable. The _isRunning test skips one that a
        // nested pass or Attach has already started.
        if (behaviour->_enabled && !behaviour->_isRunning) {
            behaviour->_isRunning = true;
            // Registered before OnEnable, so a hook that switches the object off finds a
            // registration to undo.
            world.Register(*behaviour);
            behaviour->OnEnable();
        }
        if (!_activeInHierarchy)
            return;
    }
}

void GameObject::RunDisableHooks()
{
    World& world = World::Current();
    for (size_t i = 0; i < _components.size(); ++i) {
        auto* behaviour = ComponentCast<Behaviour>(_components[i].get());
        if (behaviour == nullptr)
            continue;
        // Outside the _isRunning test, so routines of a disabled behaviour end with the object
        // too.
        world.StopRoutinesOf(*behaviour);
        if (behaviour->_isRunning) {
            behaviour->_isRunning = false;
            world.Unregister(*behaviour);
            behaviour->OnDisable();
        }
        if (_activeInHierarchy)
            return; // a hook switched this object back on
    }
}

// Takes ownership and wakes a behaviour at once on an active object. On an inactive one _isAwake
// stays false, which leaves Awake to a later RunEnableHooks.
void GameObject::Attach(std::unique_ptr<Component> aComponent)
{
    Component& component = *aComponent;
    component._gameObject = this;
    _components.push_back(std::move(aComponent));
    ++_componentsVersion;
    ComponentIndex::Add(component);
    auto* behaviour = ComponentCast<Behaviour>(&component);
    if (behaviour != nullptr)
        _behaviours.push_back(behaviour);
    if (behaviour == nullptr || !_activeInHierarchy)
        return;
    // When a hook adds a component during RunEnableHooks, that walk reaches the new one later and
    // passes over it because these flags are set.
    behaviour->_isAwake = true;
    behaviour->Awake();
    // Tested again because Awake may have switched the object off or already got this behaviour
    // running.
    if (_activeInHierarchy && behaviour->_enabled && !behaviour->_isRunning) {
        behaviour->_isRunning = true;
        World::Current().Register(*behaviour);
        behaviour->OnEnable();
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> aComponent)
{
    // Taken before the move empties the pointer; aComponent must not be null.
    Component& component = *aComponent;
    Attach(std::move(aComponent));
    return component;
}

namespace {

// Depth first, an object before its children; an inactive object ends the search of its branch.
GameObject* FindActiveByName(GameObject& aObject, std::string_view aName)
{
    if (!aObject.activeInHierarchy())
        return nullptr;
    if (aObject.name() == aName)
        return &aObject;
    Transform& transform = aObject.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        if (GameObject* found = FindActiveByName(transform.GetChild(i).gameObject(), aName))
            return found;
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view aName)
{
    if (aName.empty())
        return nullptr;
    const size_t slash = aName.find('/', aName.starts_with('/') ? 1 : 0);
    // A leading slash alone makes a path: "/Mill" matches only a root named Mill, while "Mill" is
    // looked for at every depth.
    const bool isPath = slash != std::string_view::npos || aName.starts_with('/');
    for (const auto& scene : World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i) {
            GameObject& root = scene->GetRoot(i);
            if (!isPath) {
                if (GameObject* found = FindActiveByName(root, aName))
                    return found;
                continue;
            }
            const std::string_view path = aName.starts_with('/') ? aName.substr(1) : aName;
            // For "Stage/Mill/Line" end is 5: the root must be named "Stage" and its transform
            // looks up "Mill/Line". Without a slash the whole path is the root's name.
            const size_t end = path.find('/');
            if (root.name() != path.substr(0, end) || !root.activeInHierarchy())
                continue;
            if (end == std::string_view::npos)
                return &root;
            // When the rest is not found or is inactive the loop goes on, so a later root of the
            // same name can still match.
            if (Transform* found = root.transform().Find(path.substr(end + 1));
                found != nullptr && found->gameObject().activeInHierarchy())
                return &found->gameObject();
        }
    }
    return nullptr;
}

void GameObject::Destroy(Object* aObject)
{
    // A repeated request is dropped, so an object is queued only once.
    if (aObject == nullptr || aObject->IsDestroyRequested())
        return;
    if (dynamic_cast<Transform*>(aObject) != nullptr) {
        LogConsole::LogError("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    aObject->MarkDestroyRequested();
    World::Current().QueueDestroy(*aObject);
}

// Parents come before children. Only behaviours that had Awake get OnDestroy, and _isDestroyed
// limits it to one call if the walk is repeated.
void GameObject::RunDestroyHooks()
{
    for (size_t i = 0; i < _components.size(); ++i) {
        auto* behaviour = ComponentCast<Behaviour>(_components[i].get());
        if (behaviour != nullptr && behaviour->_isAwake && !behaviour->_isDestroyed) {
            behaviour->_isDestroyed = true;
            behaviour->OnDestroy();
        }
    }
    for (int i = 0; i < _transform->childCount(); ++i)
        _transform->GetChild(i).gameObject().RunDestroyHooks();
}

void GameObject::DestroyImmediate(GameObject* aObject)
{
    if (aObject == nullptr)
        return;
    // A hook may destroy the object; the handle then reads as missing, and touching aObject would
    // use freed memory.
    const Handle<GameObject> handle(aObject);
    aObject->MarkDestroyRequested();
    // OnDisable for the running subtree first, then OnDestroy, then the memory.
    if (aObject->_activeInHierarchy) {
        // Makes the refresh compute false, which sends OnDisable through the running subtree.
        aObject->_activeSelf = false;
        aObject->RefreshHierarchyActivation();
    }
    if (!handle)
        return;
    aObject->RunDestroyHooks();
    if (!handle)
        return;
    // The owner, parent or scene, first gives up its pointer; the reset then runs the destructor.
    if (aObject->_transform->parent() != nullptr) {
        std::unique_ptr<GameObject> owned = aObject->_transform->DetachFromParent();
        owned.reset();
    } else if (aObject->_scene != nullptr) {
        std::unique_ptr<GameObject> owned = aObject->_scene->ReleaseRoot(*aObject);
        owned.reset();
    }
}

// Takes one component through OnDisable, OnDestroy and release, in that order; a component of
// another object is ignored.
void GameObject::RemoveComponentNow(Component* aComponent)
{
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&](const auto& aOwned) { return aOwned.get() == aComponent; });
    if (found == _components.end())
        return;
    if (auto* behaviour = ComponentCast<Behaviour>(aComponent)) {
        if (behaviour->_isRunning) {
            behaviour->_isRunning = false;
            World::Current().Unregister(*behaviour);
            behaviour->OnDisable();
        }
        if (behaviour->_isAwake && !behaviour->_isDestroyed) {
            behaviour->_isDestroyed = true;
            behaviour->OnDestroy();
        }
    }
    // Hooks may have changed the list; look again.
    found = std::find_if(_components.begin(), _components.end(), [&](const auto& aOwned) { return aOwned.get() == aComponent; });
    if (found != _components.end()) {
        // Must precede the erase, since the cast needs a living component. For a non-behaviour it
        // yields null, which matches no entry.
        std::erase(_behaviours, ComponentCast<Behaviour>(aComponent));
        _components.erase(found);
        ++_componentsVersion;
    }
}

} // namespace Engine
