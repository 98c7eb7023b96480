/*
 * Finds a checkpoint component through its registered type name and keeps a bound call to its
 * method for later use. Find has to succeed before Perform has an effect, and both read the link
 * through the same handle, target and function.
 */
#include "production/conveyors/TutorialCheckpointLink.h"

#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"

#include <string>

void TutorialCheckpointLink::Find(const Engine::GameObject& aObject, std::string_view aOwnerName)
{
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    const Engine::TypeDescriptor* checkpointType = registry.Find("TutorialCheckpoint");
    if (checkpointType == nullptr)
        return;
    const Engine::MethodDescriptor* method = checkpointType->FindMethod("PerformCheckpointActions");
    for (const auto& component : aObject.components()) {
        const Engine::TypeDescriptor* type = registry.TypeOf(*component);
        if (type == nullptr || !type->IsA(*checkpointType))
            continue;
        if (method == nullptr) {
            Engine::LogConsole::LogError(std::string(aOwnerName) + ": TutorialCheckpoint has no bindable PerformCheckpointActions");
            return;
        }
        std::string error;
        _perform = method->bind({}, error);
        if (!_perform) {
            Engine::LogConsole::LogError(std::string(aOwnerName) + ": PerformCheckpointActions " + error);
            // Leaving with _perform empty keeps IsLinked false, so Perform stays a no-op.
            return;
        }
        _checkpoint = Engine::Handle<Engine::Object>(component.get());
        // The bound call takes a void pointer, so it needs the address as the registered type,
        // which multiple inheritance can make differ from the Object address.
        _target = checkpointType->fromObject(component.get());
        return;
    }
}

void TutorialCheckpointLink::Perform() const
{
    if (!IsLinked())
        return;
    _perform(_target);
}
