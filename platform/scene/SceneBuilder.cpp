/*
 * Builds game objects from one file's parsed JSON in two passes: a queue creates objects with
 * their components and fields, then Finish resolves the references between them by path. A scene
 * needs BeginScene, then BuildSome until it returns true, then Finish; BuildDetached and ReadAsset
 * run their whole sequence themselves. _objectPath, _currentObject and the open field scopes act
 * as a shared cursor that Error and ResolveLater read, so code that moves to another object must
 * move the cursor too. The queue points into the parsed data, which must outlive the building.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/scene/LoadFailures.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {
namespace {

// BuildObject reports a key that is not in this list, so a newly supported object key must be
// added here as well or files using it fail to load.
constexpr std::string_view kObjectKeys[] = {"name",  "template", "overrides", "active",   "tag",
                                            "layer", "position", "rotation",  "scale",    "components",
                                            "children"};

bool IsObjectKey(std::string_view aKey)
{
    for (std::string_view key : kObjectKeys)
        if (key == aKey)
            return true;
    return false;
}

/// The descriptor in aType's chain that declares the field, or null.
const TypeDescriptor* FieldOwner(const TypeDescriptor& aType, std::string_view aName)
{
    // Goes from the derived type towards its bases, so a field declared again in a derived type
    // hides the base's one.
    for (const TypeDescriptor* type = &aType; type != nullptr; type = type->base)
        for (const FieldDescriptor& field : type->fields)
            if (field.name == aName)
                return type;
    return nullptr;
}

} // namespace

SceneBuilder::SceneBuilder(std::string aFile) : _file(std::move(aFile)) {}

SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::Error(std::string_view aMessage)
{
    // Nothing here resets the flag, so a single error makes the later Finish return false even if
    // building goes on.
    _hasFailed = true;
    std::string line = _file;
    if (!_objectPath.empty())
        line += ": " + _objectPath;
    const std::string field = FieldPath();
    if (!field.empty())
        line += ": " + field;
    line += ": ";
    line += aMessage;
    LogConsole::LogError(line);
    LoadFailures::Report(line);
}

void SceneBuilder::ResolveLater(std::string aText, std::type_index aTarget, bool aWantsGameObject,
                                std::function<bool(Object&)> aAssign)
{
    // The place is saved as text now because by the time Finish reports a bad reference the cursor
    // has moved on and the field scopes are closed.
    std::string where = _objectPath;
    const std::string field = FieldPath();
    if (!field.empty())
        where += ": " + field;
    // _currentObject becomes the starting point for relative paths. It is null while a data asset
    // is read, so there only "@" references can resolve.
    _references.push_back({std::move(aText), Handle<GameObject>(_currentObject), aTarget, aWantsGameObject,
                           std::move(aAssign), std::move(where)});
}

Object* SceneBuilder::LoadResource(std::string_view aPath)
{
    Object* resource = Resources::Load(aPath);
    // Adds which object and field asked for the resource, and marks this file as failed too; a
    // repeated request for a failed path gets no message from Resources::Load itself.
    if (resource == nullptr)
        Error("resource \"" + std::string(aPath) + "\" could not be loaded");
    return resource;
}

// Counts the object and its nested "children", so a root with two children, one of which has a
// child, gives 4. Objects that come from an instanced template are not counted, matching
// BuildObject, which adds one to _built per entry.
size_t SceneBuilder::CountObjects(const DataValue& aObject)
{
    size_t count = 1;
    if (const DataValue* children = aObject.Find("children"); children != nullptr && children->IsArray())
        for (const DataValue& child : children->Items())
            count += CountObjects(child);
    return count;
}

void SceneBuilder::BeginScene(const DataValue& aObjects, Scene& aScene)
{
    _scene = &aScene;
    if (!aObjects.IsArray()) {
        Error("\"objects\" must be an array of objects");
        return;
    }
    for (const DataValue& object : aObjects.Items()) {
        // The element's address is stored, not a copy, so aObjects must stay alive and unchanged
        // until the queue is empty. The empty parent handle marks a root.
        _queue.push_back({&object, {}, ""});
        _total += CountObjects(object);
    }
}

std::unique_ptr<GameObject> SceneBuilder::BuildDetached(const DataValue& aObject)
{
    std::unique_ptr<GameObject> root;
    _total = CountObjects(aObject);
    // The root bypasses the queue because its ownership must come back through root. Setting
    // _templateRoot lets Finish resolve paths such as "/Root/Child", as a detached root is in no
    // scene that could be searched.
    _templateRoot = BuildObject(aObject, nullptr, "", &root);
    // Only the descendants are in the queue by now; the huge budget drains it in one call.
    BuildSome(INT32_MAX);
    if (!Finish())
        return nullptr;
    return root;
}

bool SceneBuilder::ReadAsset(const DataValue& aFields, Object& aAsset, const TypeDescriptor& aType)
{
    // With no object path, errors of an asset name just the file and the field.
    _objectPath.clear();
    _currentObject = nullptr;
    if (!aFields.IsObject()) {
        Error("\"fields\" must be an object");
        return false;
    }
    ReadFields(aFields, aAsset, aType, false);
    return Finish();
}

bool SceneBuilder::BuildSome(int aBudget)
{
    int built = 0;
    while (!_queue.empty() && built < aBudget) {
        // Copied before the pop destroys the entry; BuildObject also appends children to this same
        // queue.
        Pending pending = _queue.front();
        _queue.pop_front();
        GameObject* parent = pending.parent.Get();
        // An empty handle means a root, while a valid id without an object means the parent is
        // gone. Without this test such a child would be adopted as a root of the scene. Skipped
        // entries do not use up the budget.
        if (pending.parent.Id().IsValid() && parent == nullptr)
            continue; // the parent failed to build
        BuildObject(*pending.data, parent, pending.parentPath, nullptr);
        ++built;
    }
    return _queue.empty();
}

float SceneBuilder::Progress() const noexcept
{
    // Children of an object that failed are never queued, so the ratio can stop below 1; the load
    // fails in that case anyway. With nothing to build it is 1, which also avoids dividing by
    // zero.
    return _total == 0 ? 1.0f : static_cast<float>(_built) / static_cast<float>(_total);
}

// Creates or clones a single object, hands it to its parent, to aDetached or to the scene, and
// then fills it. Its children are only queued, which lets BuildSome stop between objects and keeps
// deep hierarchies off the call stack. The returned pointer does not own the object; null means
// that it was not built and its children are dropped.
GameObject* SceneBuilder::BuildObject(const DataValue& aData, GameObject* aParent, const std::string& aParentPath,
                                      std::unique_ptr<GameObject>* aDetached)
{
    ++_built;
    // The "?" stands in until the name is known, so that early errors still show the parent's
    // path.
    _objectPath = aParentPath + "/?";
    _currentObject = nullptr;
    if (!aData.IsObject()) {
        Error("an object must be a JSON object, found " + std::string(DataValue::KindName(aData.kind())));
        return nullptr;
    }
    const DataValue* name = aData.Find("name");
    const DataValue* templatePath = aData.Find("template");
    if (name != nullptr && !name->IsString()) {
        Error("\"name\" must be a string");
        return nullptr;
    }
    if (name == nullptr && templatePath == nullptr) {
        Error("an object needs a \"name\"");
        return nullptr;
    }
    _objectPath = aParentPath + "/" + (name != nullptr ? name->AsString() : "?");

    std::unique_ptr<GameObject> owned;
    if (templatePath != nullptr) {
        if (!templatePath->IsString()) {
            Error("\"template\" must be a resource path string");
            return nullptr;
        }
        GameObject* original = Resources::LoadTemplate(templatePath->AsString());
        if (original == nullptr) {
            Error("template \"" + templatePath->AsString() + "\" could not be loaded");
            return nullptr;
        }
        // The cached original is shared by all its instances, so the changes below go to a clone.
        owned = CloneDetached(*original);
        if (name != nullptr)
            owned->SetName(name->AsString());
        // An instance without a "name" had "?" in its path until here; now it takes the name of
        // the clone.
        _objectPath = aParentPath + "/" + owned->name();
    } else {
        owned = GameObject::CreateDetached(name->AsString());
    }
    GameObject& object = *owned;
    _currentObject = &object;

    // An unknown key fails the file but does not stop this object, so its other errors are
    // reported in the same run.
    for (const auto& [key, value] : aData.Members())
        if (!IsObjectKey(key))
            Error("unknown object key \"" + key + "\"");
    ApplyObjectProperties(aData, object, false);

    // Attached before its components are read so that relative references and
    // activation follow the final hierarchy.
    if (aParent != nullptr)
        aParent->transform().AdoptChild(std::move(owned));
    else if (aDetached != nullptr)
        *aDetached = std::move(owned);
    else
        _scene->AdoptRoot(std::move(owned));

    // Comes before "components", so a "#Type" key matches what the instance already has rather
    // than a component added by the next step.
    if (const DataValue* overrides = aData.Find("overrides"))
        ApplyOverrides(*overrides, object);
    if (const DataValue* components = aData.Find("components"))
        AddComponents(*components, object);
    _currentObject = &object;

    if (const DataValue* children = aData.Find("children")) {
        if (!children->IsArray()) {
            Error("\"children\" must be an array of objects");
        } else {
            const std::string path = _objectPath;
            // Children go to the end of the queue, so entries queued earlier are built first and
            // siblings keep their order. The handle lets BuildSome notice a parent that has since
            // been destroyed.
            for (const DataValue& child : children->Items())
                _queue.push_back({&child, Handle<GameObject>(&object), path});
        }
    }
    return &object;
}

bool SceneBuilder::ApplyObjectProperties(const DataValue& aData, GameObject& aObject, bool aIsOverride)
{
    bool isValid = true;
    // Returns true only when a value was actually read, so the setters below are skipped for an
    // absent key as well as for a bad one; only the bad one clears isValid. The reader is chosen
    // by the type of the variable passed in.
    auto read = [&](std::string_view aKey, auto& aValue) {
        const DataValue* value = aData.Find(aKey);
        if (value == nullptr)
            return false;
        FieldScope scope(*this, aKey);
        if (!FieldTraits<std::decay_t<decltype(aValue)>>::Read(*value, aValue, *this)) {
            isValid = false;
            return false;
        }
        return true;
    };
    bool active = aObject.activeSelf();
    if (read("active", active))
        aObject.SetActive(active);
    std::string tag;
    if (read("tag", tag))
        aObject.SetTag(tag);
    if (const DataValue* layer = aData.Find("layer")) {
        FieldScope scope(*this, "layer");
        // The range is tested before the cast, so 31.5 passes and becomes 31 while 32 is refused.
        if (layer->IsNumber() && layer->AsNumber() >= 0 && layer->AsNumber() < 32) {
            aObject.SetLayer(static_cast<int>(layer->AsNumber()));
        } else if (layer->IsString() && Layers::NameToLayer(layer->AsString()) >= 0) {
            aObject.SetLayer(Layers::NameToLayer(layer->AsString()));
        } else {
            Error("expected a layer number 0..31 or a layer name, found " + layer->ToJson());
            isValid = false;
        }
    }
    Transform& transform = aObject.transform();
    Vector3 position = transform.localPosition();
    if (read("position", position))
        transform.SetLocalPosition(position);
    Quaternion rotation = transform.localRotation();
    if (read("rotation", rotation))
        transform.SetLocalRotation(rotation);
    Vector3 scale = transform.localScale();
    if (read("scale", scale))
        transform.SetLocalScale(scale);
    // For a plain object BuildObject has already set the name, which it needs earlier for the
    // error path.
    if (aIsOverride) {
        std::string name;
        if (read("name", name))
            aObject.SetName(name);
    }
    return isValid;
}

void SceneBuilder::ApplyOverrides(const DataValue& aOverrides, GameObject& aObject)
{
    FieldScope scope(*this, "overrides");
    if (!aOverrides.IsObject()) {
        Error("expected an object of \"child/path#Type\": {fields}");
        return;
    }
    const std::string objectPath = _objectPath;
    for (const auto& [key, fields] : aOverrides.Members()) {
        // "Panel/Title#Text" splits into the path "Panel/Title" and the type "Text". "#Text" has
        // an empty path and means the instance's own component; "Panel" has no hash, so the whole
        // key is the path and the fields are object properties.
        const size_t hash = key.find('#');
        const std::string path = key.substr(0, hash);
        std::string error;
        GameObject* target = path.empty() ? &aObject : FindByPath(path, &aObject, error);
        FieldScope keyScope(*this, key);
        if (target == nullptr) {
            Error("no child \"" + path + "\" in the template instance");
            continue;
        }
        if (!fields.IsObject()) {
            Error("an override must be an object of fields");
            continue;
        }
        // Relative references inside these fields start from the overridden child, not from the
        // root of the instance.
        _currentObject = target;
        if (hash == std::string::npos) {
            ApplyObjectProperties(fields, *target, true);
            if (const DataValue* components = fields.Find("components"))
                AddComponents(*components, *target);
            continue;
        }
        const std::string typeName = key.substr(hash + 1);
        const TypeDescriptor* type = TypeRegistry::Instance().Find(typeName);
        if (type == nullptr) {
            Error("unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* component = nullptr;
        // The first component that is of the named type or derives from it wins; further matches
        // cannot be reached by this key.
        for (const auto& candidate : target->components())
            if (const TypeDescriptor* candidateType = TypeRegistry::Instance().TypeOf(*candidate);
                candidateType != nullptr && candidateType->IsA(*type)) {
                component = candidate.get();
                break;
            }
        if (component == nullptr) {
            Error("the object has no " + typeName + " component to override");
            continue;
        }
        // Read with the component's actual type rather than the named one, so a key that names a
        // base type can still set fields of the derived type.
        ReadFields(fields, *component, *TypeRegistry::Instance().TypeOf(*component), false);
    }
    // Moves the cursor back from the last target to the instance, which the caller goes on
    // building.
    _currentObject = &aObject;
    _objectPath = objectPath;
}

void SceneBuilder::AddComponents(const DataValue& aComponents, GameObject& aObject)
{
    if (!aComponents.IsArray()) {
        Error("\"components\" must be an array");
        return;
    }
    for (size_t i = 0; i < aComponents.Items().size(); ++i) {
        const DataValue& data = aComponents.Items()[i];
        // Adds the index to error lines, such as "components[2]", since an entry may lack a usable
        // type name.
        FieldScope scope(*this, "components[" + std::to_string(i) + "]");
        const DataValue* typeName = data.IsObject() ? data.Find("type") : nullptr;
        if (typeName == nullptr || !typeName->IsString()) {
            Error("a component needs a \"type\" string");
            continue;
        }
        const TypeDescriptor* type = TypeRegistry::Instance().Find(typeName->AsString());
        // A registered type without createComponent can still be named after "#" to match derived
        // components, but it cannot be listed here.
        if (type == nullptr || !type->createComponent) {
            Error(type == nullptr ? "unknown component type \"" + typeName->AsString() + "\""
                                  : "component type \"" + typeName->AsString() + "\" cannot be created (abstract)");
            continue;
        }
        Component& component = aObject.AddComponent(type->createComponent());
        _currentObject = &aObject;
        ReadFields(data, component, *type, true);
    }
}

bool SceneBuilder::ReadFields(const DataValue& aData, Object& aTarget, const TypeDescriptor& aType, bool aSkipType)
{
    bool isValid = true;
    for (const auto& [name, value] : aData.Members()) {
        // In a component entry "type" has already chosen the class; in overrides and assets it is
        // treated as an ordinary field.
        if (aSkipType && name == "type")
            continue;
        // Handled here only for a Behaviour with a boolean value. Anything else falls through to
        // the declared fields and is reported if there is no such field.
        if (name == "enabled") {
            if (auto* behaviour = dynamic_cast<Behaviour*>(&aTarget); behaviour != nullptr && value.IsBool()) {
                behaviour->SetEnabled(value.AsBool());
                continue;
            }
        }
        // The field may be declared by a base type, and its reader needs the pointer made by that
        // same type's fromObject, so both must come from the owner.
        const TypeDescriptor* owner = FieldOwner(aType, name);
        if (owner == nullptr || !owner->fromObject) {
            Error("unknown field \"" + name + "\" of " + aType.name);
            isValid = false;
            continue;
        }
        const FieldDescriptor* field = owner->FindField(name);
        // The read stands left of && so that it still runs after an earlier field has failed.
        isValid = field->read(owner->fromObject(&aTarget), value, *this) && isValid;
    }
    return isValid;
}

// Follows a path from aOwner, or from a named root if it starts with '/'. An empty path gives
// aOwner itself, and a null aOwner gives null for any relative path.
GameObject* SceneBuilder::FindByPath(std::string_view aPath, GameObject* aOwner, std::string& aError) const
{
    GameObject* current = aOwner;
    std::string_view rest = aPath;
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        // For "/Canvas/Title" the root name is "Canvas" and "Title" is left for the loop; for
        // "/Canvas" nothing is left and the root is the result.
        const std::string_view rootName = rest.substr(0, slash);
        current = nullptr;
        if (_templateRoot != nullptr && _templateRoot->name() == rootName)
            current = _templateRoot;
        else if (_scene != nullptr)
            current = _scene->FindRoot(rootName);
        if (current == nullptr) {
            aError = "no root object \"" + std::string(rootName) + "\"";
            return nullptr;
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    while (!rest.empty() && current != nullptr) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // Advanced before the segment is examined, so the continue statements below cannot loop on
        // the same segment.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        // From /A/B the path "../C" first moves to A, then finds its child C. Going above the root
        // sets current to null, which ends the loop with the error filled in.
        if (segment == "..") {
            Transform* parent = current->transform().parent();
            current = parent != nullptr ? &parent->gameObject() : nullptr;
            if (current == nullptr)
                aError = "\"..\" goes above the root";
            continue;
        }
        Transform* child = current->transform().Find(segment);
        if (child == nullptr) {
            aError = "no object \"" + std::string(segment) + "\" under " + current->name();
            return nullptr;
        }
        current = &child->gameObject();
    }
    return current;
}

Object* SceneBuilder::ResolveReference(const Reference& aReference, std::string& aError)
{
    const std::string& text = aReference.text;
    // Four forms are accepted: "path", "path#Type", "@resource" and "@resource#Type". "#Type"
    // alone has an empty path and so looks on the owner itself.
    const size_t hash = text.find('#');
    const std::string path = text.substr(0, hash);
    const std::string typeName = hash == std::string::npos ? "" : text.substr(hash + 1);

    Object* resource = nullptr;
    GameObject* object = nullptr;
    if (path.starts_with('@')) {
        // A load started here uses its own SceneBuilder, so the list Finish is walking stays
        // untouched. A template that refers to itself with "@" is still in its own Load at this
        // point and is reported as a cycle.
        resource = Resources::Load(path.substr(1));
        if (resource == nullptr) {
            aError = "resource \"" + path.substr(1) + "\" could not be loaded";
            return nullptr;
        }
        object = dynamic_cast<GameObject*>(resource);
        // A data asset has no components, so a "#Type" after it cannot resolve.
        if (object == nullptr)
            return typeName.empty() ? resource : nullptr;
    } else {
        object = FindByPath(path, aReference.owner.Get(), aError);
        if (object == nullptr)
            return nullptr;
    }
    if (!typeName.empty()) {
        const TypeDescriptor* type = TypeRegistry::Instance().Find(typeName);
        if (type == nullptr) {
            aError = "unknown component type \"" + typeName + "\"";
            return nullptr;
        }
        for (const auto& component : object->components())
            if (const TypeDescriptor* candidate = TypeRegistry::Instance().TypeOf(*component);
                candidate != nullptr && candidate->IsA(*type))
                return component.get();
        aError = object->name() + " has no " + typeName + " component";
        return nullptr;
    }
    return object;
}

bool SceneBuilder::Finish()
{
    const std::string objectPath = _objectPath;
    for (Reference& reference : _references) {
        std::string error;
        Object* target = ResolveReference(reference, error);
        // Points Error at the place where the reference was read; that text already includes the
        // field.
        _objectPath = reference.where;
        if (target == nullptr) {
            Error("reference \"" + reference.text + "\" does not resolve: " + error);
            continue;
        }
        // A reference without "#Type" to a component field takes the first component that fits.
        if (auto* object = dynamic_cast<GameObject*>(target); object != nullptr && !reference.wantsGameObject) {
            bool isAssigned = false;
            // assign returns false for a component that does not fit the field, so components are
            // tried in order until one is taken.
            for (const auto& component : object->components())
                if (reference.assign(*component)) {
                    isAssigned = true;
                    break;
                }
            if (!isAssigned)
                Error("reference \"" + reference.text + "\": " + object->name() + " has no component of the field's type");
            continue;
        }
        // Reached by components found through "#Type", by data assets, and by objects whose field
        // wants the GameObject itself.
        if (!reference.assign(*target))
            Error("reference \"" + reference.text + "\" points at an object of the wrong type");
    }
    _references.clear();
    _objectPath = objectPath;
    // Covers errors from the building pass too, not just those of the references above.
    return !_hasFailed;
}

} // namespace Engine
