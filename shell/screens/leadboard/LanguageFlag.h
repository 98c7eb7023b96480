/*
 * Lists the languages a leaderboard flag can stand for and gives each a text name.
 */
#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <string_view>

namespace Brindle {

/// The language a leaderboard flag stands for.
enum class LanguageFlag {
    English = 0,
    Russian = 1,
    Spanish = 2,
    German = 3,
    French = 4,
    Turkish = 5,
    Portuguese = 6,
    ChineseSimp = 7,
    Japanese = 8,
    Korean = 9,
    Indonesian = 10,
    Arabic = 11,
};

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::LanguageFlag> {
    // Each name stands at the index equal to its enum value, so Turkish, value 5, is names[5]. A
    // new language needs its name at the matching index and a larger array size.
    static constexpr std::array<std::string_view, 12> names{"English", "Russian",    "Spanish",     "German",
                                                            "French",  "Turkish",    "Portuguese",  "ChineseSimp",
                                                            "Japanese", "Korean",    "Indonesian",  "Arabic"};
};
