/*
 * Maps each task kind to a fixed literal, so the returned view never dangles and its data is
 * null-terminated.
 */
#include "autoplay/AutoplayTask.h"

std::string_view AutoplayTask::NameOf(Kind aKind) noexcept
{
    switch (aKind) {
    case Kind::None: return "idle";
    case Kind::Buy: return "buying";
    case Kind::CollectMoney: return "collecting money";
    case Kind::Take: return "taking";
    case Kind::Give: return "delivering";
    case Kind::Trash: return "trashing";
    }
    return "idle";
}
