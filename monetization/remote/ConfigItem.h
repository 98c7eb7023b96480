#pragma once

#include "monetization/remote/ConfigId.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <vector>

namespace Brindle {

class Decision;

/// One selectable decision of an A/B test.
struct DecisionItem {
    std::string key;
    Decision* decision = nullptr;

    static void Describe(Engine::TypeBuilder<DecisionItem>& aType);
};

/// One remotely tuned entry with its default. `comment`, `isEditComment` and `isOpened`
/// only serve editing.
struct ConfigItem {
    Kind kind = Kind::ABTest;
    std::string name;          ///< matched exactly against the ConfigId value's name
    std::string defaultValue;
    std::string comment;
    bool isEditComment = false;
    bool isOpened = false;
    std::vector<DecisionItem> decisions; ///< A/B tests only

    static void Describe(Engine::TypeBuilder<ConfigItem>& aType);
};

} // namespace Brindle
