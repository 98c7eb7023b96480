// The scene reader over any bytes: the JSON reader, then the scene builder with the engine's
// types registered (objects, transforms, colliders, UI, rendering...), building the file's
// template or root objects detached. Bad input must end
// in a reported error, never a crash, a hang or unbounded recursion.

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

Engine::World& FuzzWorld()
{
    static Engine::World* world = [] {
        Engine::LogConsole::SetSink([](Engine::LogChannel, std::string_view) {});
        (void)Engine::TypeRegistry::Instance(); // registers the engine's types on first use
        return new Engine::World();
    }();
    return *world;
}

void Build(const Engine::DataValue& aObject)
{
    Engine::SceneBuilder builder("fuzz.json");
    std::unique_ptr<Engine::GameObject> built = builder.BuildDetached(aObject);
    (void)built;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    (void)FuzzWorld();
    Engine::DataValue root;
    std::string error;
    if (!Engine::DataValue::Parse(std::string_view(reinterpret_cast<const char*>(aData), aSize), root, error) || !root.IsObject())
        return 0;
    if (const Engine::DataValue* object = root.Find("template"); object != nullptr && object->IsObject())
        Build(*object);
    if (const Engine::DataValue* objects = root.Find("objects"); objects != nullptr && objects->IsArray())
        for (const Engine::DataValue& object : objects->Items())
            if (object.IsObject())
                Build(object);
    return 0;
}
