#pragma once

#include "platform/core/GameObject.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/FieldTraits.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class Scene;
struct TypeDescriptor;

/// Builds scene objects from the data of one file: objects, template instances with
/// overrides, components and their fields, then references once everything exists.
/// Errors are logged as "<file>: <object path>: <field>: <message>"; after the first
/// one the file's remaining errors are still reported and the result is discarded.
class SceneBuilder final : public LoadContext {
public:
    explicit SceneBuilder(std::string aFile);
    ~SceneBuilder() override;

    /// Queues the root objects of a scene file for building into aScene.
    void BeginScene(const DataValue& aObjects, Scene& aScene);
    /// Builds one template root at once, detached; nullptr on error.
    std::unique_ptr<GameObject> BuildDetached(const DataValue& aObject);
    /// Reads the fields of a data asset.
    bool ReadAsset(const DataValue& aFields, Object& aAsset, const TypeDescriptor& aType);

    /// Builds up to aBudget queued objects; true once the queue is empty.
    bool BuildSome(int aBudget);
    /// Resolves the references; false when the file had any error.
    bool Finish();
    [[nodiscard]] float Progress() const noexcept;
    [[nodiscard]] bool HasFailed() const noexcept { return _hasFailed; }

    void Error(std::string_view aMessage) override;
    void ResolveLater(std::string aText, std::type_index aTarget, bool aWantsGameObject,
                      std::function<bool(Object&)> aAssign) override;
    Object* LoadResource(std::string_view aPath) override;

private:
    struct Pending {
        const DataValue* data;
        Handle<GameObject> parent;
        std::string parentPath;
    };
    struct Reference {
        std::string text;
        Handle<GameObject> owner;
        std::type_index target;
        bool wantsGameObject;
        std::function<bool(Object&)> assign;
        std::string where;
    };

    GameObject* BuildObject(const DataValue& aData, GameObject* aParent, const std::string& aParentPath,
                            std::unique_ptr<GameObject>* aDetached);
    bool ApplyObjectProperties(const DataValue& aData, GameObject& aObject, bool aIsOverride);
    void ApplyOverrides(const DataValue& aOverrides, GameObject& aObject);
    void AddComponents(const DataValue& aComponents, GameObject& aObject);
    bool ReadFields(const DataValue& aData, Object& aTarget, const TypeDescriptor& aType, bool aSkipType);
    GameObject* FindByPath(std::string_view aPath, GameObject* aOwner, std::string& aError) const;
    Object* ResolveReference(const Reference& aReference, std::string& aError);
    static size_t CountObjects(const DataValue& aObject);

    std::string _file;
    std::string _objectPath;
    Scene* _scene = nullptr;
    GameObject* _templateRoot = nullptr;
    GameObject* _currentObject = nullptr;
    std::deque<Pending> _queue;
    std::vector<Reference> _references;
    size_t _total = 0;
    size_t _built = 0;
    bool _hasFailed = false;
};

} // namespace Engine
