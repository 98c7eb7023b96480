#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Kiln::Fsm {

/// Kind of a machine property.
enum class PropKind : int32_t { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

} // namespace Kiln::Fsm

template <>
struct Engine::EnumNames<Kiln::Fsm::PropKind> {
    static constexpr std::array<std::string_view, 4> names{"Bool", "Int", "Float", "Trigger"};
};

namespace Kiln::Fsm {

/// A state machine's description, a data asset: its states (templates carrying a
/// KilnFsmState), the default one, the allowed transitions by state index and named
/// properties. The agent reads the states and transitions; the properties are there for
/// the states' own code (see FindProperty).
class KilnFsmPreset : public Engine::Object {
public:
    struct StateItem {
        std::string name;
        Engine::GameObject* prefab = nullptr; ///< the state's template
        Engine::Vector2 position;             ///< place in the editor's graph view; unused at run time
        bool isDefault = false;               ///< the first default state is entered when the agent is built

        static void Describe(Engine::TypeBuilder<StateItem>& aType);
    };
    struct TransitionItem {
        int fromStateIndex = 0; ///< index into states
        int toStateIndex = 0;   ///< index into states

        static void Describe(Engine::TypeBuilder<TransitionItem>& aType);
    };
    struct PropItem {
        std::string name;
        PropKind kind = PropKind::Bool;
        bool boolValue = false; ///< also a trigger's set flag
        int intValue = 0;
        float floatValue = 0.0f;

        static void Describe(Engine::TypeBuilder<PropItem>& aType);
    };

    std::string name; ///< the asset's name, for messages
    std::vector<StateItem> states;
    std::vector<TransitionItem> transitions;
    std::vector<PropItem> properties;

    /// The first property with this name (exact, case-sensitive), or nullptr.
    [[nodiscard]] const PropItem* FindProperty(std::string_view aName) const;

    [[nodiscard]] std::string_view DisplayName() const override { return name.empty() ? std::string_view("KilnFsmPreset") : name; }

    static void Describe(Engine::TypeBuilder<KilnFsmPreset>& aType);
};

} // namespace Kiln::Fsm
