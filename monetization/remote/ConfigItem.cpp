/*
 * Registers the fields of a remote entry and of its selectable decisions with the type builder,
 * under the members' own names. The decisions list is one field of the entry; its elements have
 * their own description.
 */
#include "monetization/remote/ConfigItem.h"

#include "monetization/remote/Decision.h"

namespace Brindle {

void DecisionItem::Describe(Engine::TypeBuilder<DecisionItem>& aType)
{
    aType.Field("key", &DecisionItem::key).Field("decision", &DecisionItem::decision);
}

void ConfigItem::Describe(Engine::TypeBuilder<ConfigItem>& aType)
{
    aType.Field("kind", &ConfigItem::kind)
        .Field("name", &ConfigItem::name)
        .Field("defaultValue", &ConfigItem::defaultValue)
        .Field("comment", &ConfigItem::comment)
        .Field("isEditComment", &ConfigItem::isEditComment)
        .Field("isOpened", &ConfigItem::isOpened)
        .Field("decisions", &ConfigItem::decisions);
}

} // namespace Brindle
