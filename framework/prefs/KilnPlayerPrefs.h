#pragma once

#include "framework/prefs/PrefsFieldList.h"
#include "framework/prefs/PrefsText.h"
#include "platform/store/PlayerPrefs.h"

#include <concepts>

namespace Kiln::Prefs {

/// A type whose marked fields KilnPlayerPrefs saves: it lists them in PlayerPrefsFields.
template <typename T>
concept PrefsRecord = requires(PrefsFieldList<T>& aFields) { T::PlayerPrefsFields(aFields); };

/// Saves and restores the marked fields of an object in the key-value store, one key per
/// field (the key of its PlayerPrefsAttribute, verbatim). Stored forms by field type:
/// string as a string; int32 and float as themselves; bool as the integer 1 or 0; int64 as
/// its decimal text; 2- and 3-vectors and rotations as "x y", "x y z", "x y z w"; colours
/// as RRGGBB; listed enumerations by name; int and float arrays as their elements
/// separated by single spaces ("" when empty); string arrays joined by "|".
///
/// Neither operation commits the store: the store's own end-of-frame commit applies.
/// Main thread only.
class KilnPlayerPrefs {
public:
    KilnPlayerPrefs() = delete;

    /// Writes every marked field of aObject under its key.
    template <PrefsRecord T>
    static void Serialize(const T& aObject, Engine::KeyValueStore& aStore = Engine::PlayerPrefs::Main())
    {
        for (const auto& entry : Fields<T>().Entries())
            entry.write(aObject, aStore, entry.attribute.Key());
    }

    /// Reads every marked field back in listing order. A missing key leaves the field at its
    /// value (converted to its text form and back for text-stored kinds); a key of another
    /// kind, or text that does not parse, logs a warning naming the key, and the field takes
    /// its value (or the parse's fallback: 0, the zero vector, the identity rotation; an
    /// enumeration or colour keeps its value). The store is never changed by a read.
    template <PrefsRecord T>
    static void Deserialize(T& aObject, Engine::KeyValueStore& aStore = Engine::PlayerPrefs::Main())
    {
        for (const auto& entry : Fields<T>().Entries())
            entry.read(aObject, aStore, entry.attribute.Key());
    }

    /// The marked fields of T.
    template <PrefsRecord T>
    [[nodiscard]] static const PrefsFieldList<T>& Fields()
    {
        static const PrefsFieldList<T> fields = [] {
            PrefsFieldList<T> list;
            T::PlayerPrefsFields(list);
            return list;
        }();
        return fields;
    }

    [[nodiscard]] static std::string Vec2ToStr(Engine::Vector2 aValue) { return PrefsText::Vec2ToStr(aValue); }
    [[nodiscard]] static std::string Vec3ToStr(Engine::Vector3 aValue) { return PrefsText::Vec3ToStr(aValue); }
    [[nodiscard]] static std::string QuatToStr(Engine::Quaternion aValue) { return PrefsText::QuatToStr(aValue); }
    [[nodiscard]] static Engine::Vector2 StrToVec2(std::string_view aValue) { return PrefsText::StrToVec2(aValue); }
    [[nodiscard]] static Engine::Vector3 StrToVec3(std::string_view aValue) { return PrefsText::StrToVec3(aValue); }
    [[nodiscard]] static Engine::Quaternion StrToQuat(std::string_view aValue) { return PrefsText::StrToQuat(aValue); }
    [[nodiscard]] static float ParseFloat(std::string_view aValue) { return PrefsText::ParseFloat(aValue); }
    [[nodiscard]] static double ParseDouble(std::string_view aValue) { return PrefsText::ParseDouble(aValue); }
};

} // namespace Kiln::Prefs
