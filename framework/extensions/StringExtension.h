#pragma once

#include "platform/math/Color.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/FieldTraits.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kiln::Extensions {

/// Text helpers. Nicify shares one text buffer between calls and the static members read by
/// EvalAsProperty live in one table: main thread only.
class StringExtension {
public:
    /// Reads a static value for EvalAsProperty; called on every evaluation of its path.
    using StaticGetter = std::function<Engine::DataValue()>;

    /// True for no text (null) or empty text; with aTrimSpaces, also for white space only.
    [[nodiscard]] static bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = false) noexcept;
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = false) noexcept;
    /// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ("#" optional) as a float colour. Throws
    /// std::invalid_argument for a character that is not a hexadecimal digit or text too short.
    [[nodiscard]] static Engine::Color HexToColor(std::string_view aHex);
    /// The value 0..15 of one hexadecimal digit; throws std::invalid_argument for another character.
    [[nodiscard]] static int HexToInt(char aHexValue);
    /// "myValue_2x" -> "My Value 2x": words split at capitals, underscores and digit runs.
    [[nodiscard]] static std::string Nicify(std::string_view aStr);
    /// aDefaultValue for empty text; digits with at most one decimal point read as a number
    /// (no sign, exponent or spaces); any other text gives 0.
    [[nodiscard]] static float ToFloat(std::string_view aStr, float aDefaultValue) noexcept;
    /// "a/b/c" -> "a/b", "a/b/c/" -> "a/b/"; "\\" when the text has no "/".
    [[nodiscard]] static std::string Parent(std::string_view aDir);
    /// The last path part without its extension: "a/b/c.txt" -> "c", "a/b/" -> "b".
    [[nodiscard]] static std::string FileOrDirectoryName(std::string_view aPath);
    /// Index of the last "/", or else of the last "\\", or -1.
    [[nodiscard]] static int LastIndexOfAnySlash(std::string_view aStr) noexcept;

    /// Reads a value by a path of names separated by ".".
    /// - With aObj: each name selects, on the current value, a property or else a field.
    ///   Properties: a scene object's `name`, `tag`, `layer`, `activeSelf` and
    ///   `activeInHierarchy`; a component's `gameObject` (the walk goes on from its object);
    ///   a behaviour's `enabled`. Fields: those of the object's registered type and its bases,
    ///   then the members of record fields. A reference field reads as its target's name.
    /// - Without aObj: everything before the last name is a type name and the last name one
    ///   of its static members registered with RegisterStaticMember.
    /// The value is converted to T (a plain field kind: number, boolean, string, enumeration,
    /// vector, rotation, colour; or Engine::DataValue as it is). A null value gives T{}. Any
    /// failure gives T{} and, with aLogErrors, the error line
    /// "EvalAsProperty error (<what failed>)" followed by a line naming the path.
    template <typename T>
    [[nodiscard]] static T EvalAsProperty(std::string_view aStr, const Engine::Object* aObj, bool aLogErrors = true)
    {
        Engine::DataValue value;
        std::string error;
        if (!EvalValue(aStr, aObj, value, error)) {
            ReportEvalError(aStr, error, aLogErrors);
            return T{};
        }
        if (value.IsNull())
            return T{};
        if constexpr (std::is_same_v<T, Engine::DataValue>) {
            return value;
        } else {
            static_assert(Engine::FieldTraits<T>::IsPlainValue, "EvalAsProperty converts to plain field kinds only");
            T result{};
            if (Engine::FieldTraits<T>::ReadPlain(value, result))
                return result;
            ReportEvalError(aStr, "the value is " + value.ToJson() + ", not " + Engine::FieldTraits<T>::KindName(),
                            aLogErrors);
            return T{};
        }
    }
    template <typename T>
    [[nodiscard]] static T EvalAsProperty(std::string_view aStr, const Engine::Object& aObj, bool aLogErrors = true)
    {
        return EvalAsProperty<T>(aStr, &aObj, aLogErrors);
    }

    /// Makes "aTypeName.aName" readable by EvalAsProperty without an object. Registering a
    /// name again replaces its getter.
    static void RegisterStaticMember(std::string aTypeName, std::string aName, StaticGetter aGetter);
    /// Forgets a static member registered before; unknown names are ignored.
    static void UnregisterStaticMember(std::string_view aTypeName, std::string_view aName);

private:
    /// The value at the end of the path, or false with aError saying what failed.
    static bool EvalValue(std::string_view aStr, const Engine::Object* aObj, Engine::DataValue& aValue,
                          std::string& aError);
    static void ReportEvalError(std::string_view aStr, std::string_view aError, bool aLogErrors);
};

} // namespace Kiln::Extensions
