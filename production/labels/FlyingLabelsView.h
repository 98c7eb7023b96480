#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

#include <cstdint>
#include <string>
#include <vector>

/// One pool of floating labels: quantity copies of a label template, all of one kind.
struct LabelItem {
    Engine::GameObject* prefab = nullptr; ///< the label template (borrowed)
    std::string kind;                     ///< the LabelKind name the copies take
    int32_t quantity = 0;                 ///< copies made; label pools never grow

    static void Describe(Engine::TypeBuilder<LabelItem>& aType)
    {
        aType.Field("prefab", &LabelItem::prefab).Field("kind", &LabelItem::kind).Field("quantity", &LabelItem::quantity);
    }
};

/// The screen layer the floating labels live on: the label pools it asks for and the
/// panel that holds them.
class FlyingLabelsView : public Brindle::UIElement {
public:
    std::vector<LabelItem> labels;                ///< editor: the pools, in order
    Engine::UIPanel* labelsContainerRef = nullptr; ///< editor: the panel over the labels

    static void Describe(Engine::TypeBuilder<FlyingLabelsView>& aType)
    {
        aType.Field("labels", &FlyingLabelsView::labels).Field("labelsContainerRef", &FlyingLabelsView::labelsContainerRef);
    }
};
