#pragma once

#include "framework/prefs/PlayerPrefsAttribute.h"
#include "framework/prefs/PrefsCodec.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {
class KeyValueStore;
}

namespace Kiln::Prefs {

/// The marked fields of T, in the order T lists them. A type opts in with
///
///     static void PlayerPrefsFields(Kiln::Prefs::PrefsFieldList<T>& aFields)
///     {
///         aFields.Field(PlayerPrefsAttribute("enableSounds"), &T::enableSounds);
///     }
///
/// A derived type lists its base's fields too (`&Base::field` converts). Fields of a type
/// without a PrefsCodec do not compile, so no field is skipped unnoticed.
template <typename T>
class PrefsFieldList {
public:
    struct Entry {
        PlayerPrefsAttribute attribute;
        std::function<void(const T&, Engine::KeyValueStore&, const std::string&)> write;
        std::function<void(T&, Engine::KeyValueStore&, const std::string&)> read;
    };

    /// Adds a marked field. The first attribute given for a member counts; a second listing
    /// of the same key is ignored.
    template <typename F>
    PrefsFieldList& Field(PlayerPrefsAttribute aAttribute, F T::*aMember)
    {
        for (const Entry& entry : _entries)
            if (entry.attribute.Key() == aAttribute.Key())
                return *this;
        _entries.push_back(Entry{
            std::move(aAttribute),
            [aMember](const T& aObject, Engine::KeyValueStore& aStore, const std::string& aKey) {
                PrefsCodec<F>::Write(aStore, aKey, aObject.*aMember);
            },
            [aMember](T& aObject, Engine::KeyValueStore& aStore, const std::string& aKey) {
                PrefsCodec<F>::Read(aStore, aKey, aObject.*aMember);
            }});
        return *this;
    }

    /// A field declared on a base of T.
    template <typename F, typename B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    PrefsFieldList& Field(PlayerPrefsAttribute aAttribute, F B::*aMember)
    {
        return Field(std::move(aAttribute), static_cast<F T::*>(aMember));
    }

    [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return _entries; }

private:
    std::vector<Entry> _entries;
};

} // namespace Kiln::Prefs
