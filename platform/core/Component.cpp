/*
 * Forwards a component's questions to its owning object and leaves the component index on
 * destruction; of the forwarding calls, only DisplayName copes with having no object.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"

namespace Engine {

Component::~Component() { ComponentIndex::Remove(*this); }

Transform& Component::transform() const noexcept { return _gameObject->transform(); }

std::string_view Component::DisplayName() const { return _gameObject != nullptr ? _gameObject->DisplayName() : ""; }

bool Component::CompareTag(std::string_view aTag) const { return _gameObject->CompareTag(aTag); }

} // namespace Engine
