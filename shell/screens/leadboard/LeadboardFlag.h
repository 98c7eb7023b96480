#pragma once

#include "platform/math/Color.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/screens/leadboard/LanguageFlag.h"

#include <string>

namespace Brindle {

/// One flag the leaderboard can show: its language and sprite, and the tint the sprite is
/// drawn with (the sprites are plain shapes, so the tint tells the flags apart).
struct LeadboardFlag {
    LanguageFlag language = LanguageFlag::English;
    std::string spriteName;
    Engine::Color tint = Engine::Color::white();

    static void Describe(Engine::TypeBuilder<LeadboardFlag>& aType)
    {
        aType.Field("language", &LeadboardFlag::language)
            .Field("spriteName", &LeadboardFlag::spriteName)
            .Field("tint", &LeadboardFlag::tint);
    }
};

} // namespace Brindle
