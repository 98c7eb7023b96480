/*
 * Turns a resource path into a loaded object: the path is checked, mapped to a JSON file in an
 * overlay or the root folder, parsed, then built as a template or a data asset. Load keeps the
 * results in a per-world ResourceCache, which also tracks loads in progress because building a
 * template can call Load again for the resources it names. The root folder and the overlays are
 * process-wide statics, so changing them does not affect paths the current world has already
 * loaded or failed to load.
 */
#include "platform/scene/Resources.h"

#include "platform/scene/LoadFailures.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace {

/// A load that failed: on the console and in the world's list of failed loads.
void ReportLoadError(const std::string& aMessage)
{
    LogConsole::LogError(aMessage);
    LoadFailures::Report(aMessage);
}

/// The world's loaded resources. Templates live in the world's storage scene.
class ResourceCache final : public WorldService {
public:
    explicit ResourceCache(World&) {}

    // Non-owning pointers: a template belongs to the storage scene, an asset to the vector below.
    std::unordered_map<std::string, Object*> loaded;
    // Paths whose load is still on the call stack; meeting one again means a cycle.
    std::unordered_set<std::string> loading;
    /// Paths that failed to load: asked for again, they fail at once without a second report.
    std::unordered_set<std::string> failed;
    // Held by unique_ptr so an asset's address survives growth of the vector, which the pointers
    // in loaded rely on.
    std::vector<std::unique_ptr<Object>> assets;
};

std::filesystem::path& RootPath()
{
    // The initialiser runs on first use only, so a later change of the environment variable has no
    // effect. An empty variable counts as unset.
    static std::filesystem::path root = [] {
        const char* fromEnvironment = std::getenv("HARVESTLINE_ASSETS");
        return std::filesystem::path(fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment
                                                                                               : HARVESTLINE_ASSETS_DIR);
    }();
    return root;
}

std::string FileName(std::string_view aPath) { return std::string(aPath) + ".json"; }

Object* LoadUncached(const std::string& aPath)
{
    DataValue data;
    if (!Resources::ReadDataFile(aPath, data))
        return nullptr;
    const std::string file = FileName(aPath);
    SceneBuilder builder(file);
    // "template" is looked up first, so a file with both keys is built as a template.
    if (const DataValue* root = data.Find("template")) {
        // Nested templates are loaded inside this call, which re-enters Resources::Load.
        std::unique_ptr<GameObject> built = builder.BuildDetached(*root);
        if (!built)
            return nullptr;
        // Adopted only after a complete build, so a failed template is destroyed with built and
        // never enters the storage scene.
        return &World::Current().StorageScene().AdoptRoot(std::move(built));
    }
    if (const DataValue* typeName = data.Find("asset")) {
        const TypeDescriptor* type = typeName->IsString() ? TypeRegistry::Instance().Find(typeName->AsString()) : nullptr;
        if (type == nullptr || !type->createAsset) {
            ReportLoadError(file + ": unknown data asset type " + typeName->ToJson());
            return nullptr;
        }
        std::unique_ptr<Object> asset = type->createAsset();
        const DataValue* fields = data.Find("fields");
        if (!builder.ReadAsset(fields != nullptr ? *fields : DataValue::Object(), *asset, *type))
            return nullptr;
        auto& cache = World::Current().Service<ResourceCache>();
        cache.assets.push_back(std::move(asset));
        return cache.assets.back().get();
    }
    ReportLoadError(file + ": a resource file holds {\"template\": {...}} or {\"asset\": \"Type\", \"fields\": {...}}");
    return nullptr;
}

} // namespace

static std::vector<std::filesystem::path>& Overlays()
{
    static std::vector<std::filesystem::path> overlays;
    return overlays;
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

void Resources::PushOverlay(std::filesystem::path aFolder) { Overlays().push_back(std::move(aFolder)); }

void Resources::PopOverlay()
{
    if (!Overlays().empty())
        Overlays().pop_back();
}

void Resources::SetRoot(std::filesystem::path aRoot) { RootPath() = std::move(aRoot); }

bool Resources::IsValidPath(std::string_view aPath) noexcept
{
    // Some platforms treat a backslash as a separator, which the split on '/' below would not see.
    if (aPath.empty() || aPath.starts_with('/') || aPath.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "UI/" start becomes 3, equal to the
    // size, and the extra pass finds an empty segment.
    while (start <= aPath.size()) {
        const size_t slash = aPath.find('/', start);
        const std::string_view segment = aPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

bool Resources::ReadDataFile(std::string_view aPath, DataValue& aResult)
{
    const std::string file = FileName(aPath);
    if (!IsValidPath(aPath)) {
        ReportLoadError(file + ": not a valid resource path (relative, no \".\" or \"..\" segments)");
        return false;
    }
    std::filesystem::path full = Root() / file;
    // Walks from the last pushed overlay to the first and stops at the first hit; with no hit,
    // full stays in the root folder.
    for (auto overlay = Overlays().rbegin(); overlay != Overlays().rend(); ++overlay)
        if (std::filesystem::exists(*overlay / file)) {
            full = *overlay / file;
            break;
        }
    std::ifstream stream(full, std::ios::binary);
    if (!stream) {
        ReportLoadError(file + ": file not found (" + full.string() + ")");
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::string error;
    if (!DataValue::Parse(text.str(), aResult, error)) {
        ReportLoadError(file + ": " + error);
        return false;
    }
    return true;
}

Object* Resources::Load(std::string_view aPath)
{
    auto& cache = World::Current().Service<ResourceCache>();
    const std::string path(aPath);
    if (auto found = cache.loaded.find(path); found != cache.loaded.end())
        return found->second;
    if (cache.failed.contains(path))
        return nullptr;
    // If A instances B and B instances A, the inner Load of A ends here; B then fails, then A, and
    // both land in failed.
    if (cache.loading.contains(path)) {
        ReportLoadError(FileName(path) + ": template instances itself (a cycle of templates)");
        return nullptr;
    }
    cache.loading.insert(path);
    Object* loaded = LoadUncached(path);
    cache.loading.erase(path);
    // A failure is remembered for the world's life, so its errors are reported once.
    if (loaded != nullptr)
        cache.loaded[path] = loaded;
    else
        cache.failed.insert(path);
    return loaded;
}

GameObject* Resources::LoadTemplate(std::string_view aPath)
{
    Object* loaded = Load(aPath);
    if (loaded == nullptr)
        return nullptr;
    // An asset loaded here stays cached as a success, so each such call reports the mismatch
    // again.
    auto* root = dynamic_cast<GameObject*>(loaded);
    if (root == nullptr)
        ReportLoadError(FileName(aPath) + ": is a data asset, not a template");
    return root;
}

} // namespace Engine
