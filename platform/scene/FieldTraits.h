#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/DataValue.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class GameObject;
struct TypeDescriptor;

/// What reading data needs from the loader: where it is (for error lines), and
/// references resolved once every object of the file exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// Logs "file: object path: field: message" and marks the load as failed.
    virtual void Error(std::string_view aMessage) = 0;
    /// A reference to resolve after all objects are built. aText is the reference as
    /// written; aAssign receives the target (never null: a missing target is an error).
    virtual void ResolveLater(std::string aText, std::type_index aTarget, bool aWantsGameObject,
                              std::function<bool(Object&)> aAssign) = 0;
    /// Loads a data asset or template by resource path ("Brindle/AdSettings").
    virtual Object* LoadResource(std::string_view aPath) = 0;

    void PushField(std::string_view aName) { _fields.emplace_back(aName); }
    void PopField() { _fields.pop_back(); }
    [[nodiscard]] std::string FieldPath() const
    {
        std::string path;
        for (const std::string& field : _fields)
            path += path.empty() ? field : (field.starts_with('[') ? field : "." + field);
        return path;
    }

private:
    std::vector<std::string> _fields;
};

/// Names the field being read, for error lines.
class FieldScope {
public:
    FieldScope(LoadContext& aContext, std::string_view aName) : _context(aContext) { _context.PushField(aName); }
    ~FieldScope() { _context.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& _context;
};

/// Maps objects of a cloned hierarchy to their copies.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    /// The copy of aOriginal when it lies inside the cloned hierarchy, else aOriginal.
    [[nodiscard]] virtual Object* Remap(Object* aOriginal) const = 0;
};

/// Names of an enumeration's values in order, for data that writes them as text.
/// Specialise with `static constexpr std::array<std::string_view, N> names{...}`.
template <typename E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
};

/// How a field kind is read, copied and written. Plain values read without context.
template <typename T, typename Enable = void>
struct FieldTraits;

namespace Detail {

template <typename T>
struct PlainTraits {
    static constexpr bool IsPlainValue = true;
    static bool Read(const DataValue& aValue, T& aField, LoadContext& aContext)
    {
        if (FieldTraits<T>::ReadPlain(aValue, aField))
            return true;
        aContext.Error("expected " + FieldTraits<T>::KindName() + ", found " + std::string(DataValue::KindName(aValue.kind())));
        return false;
    }
    static void Copy(const T& aFrom, T& aTo, CloneContext&) { aTo = aFrom; }
};

inline bool ReadFloats(const DataValue& aValue, float* aOut, size_t aCount)
{
    if (!aValue.IsArray() || aValue.Items().size() != aCount)
        return false;
    for (size_t i = 0; i < aCount; ++i) {
        if (!aValue.Items()[i].IsNumber())
            return false;
        aOut[i] = static_cast<float>(aValue.Items()[i].AsNumber());
    }
    return true;
}

inline DataValue WriteFloats(const float* aValues, size_t aCount)
{
    std::vector<DataValue> items;
    for (size_t i = 0; i < aCount; ++i)
        items.push_back(DataValue::Number(aValues[i]));
    return DataValue::Array(std::move(items));
}

} // namespace Detail

template <>
struct FieldTraits<bool> : Detail::PlainTraits<bool> {
    static std::string KindName() { return "a boolean"; }
    static bool ReadPlain(const DataValue& aValue, bool& aField)
    {
        if (!aValue.IsBool())
            return false;
        aField = aValue.AsBool();
        return true;
    }
    static DataValue Write(bool aField) { return DataValue::Bool(aField); }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : Detail::PlainTraits<T> {
    static std::string KindName() { return "an integer"; }
    static bool ReadPlain(const DataValue& aValue, T& aField)
    {
        if (!aValue.IsNumber() || std::floor(aValue.AsNumber()) != aValue.AsNumber())
            return false;
        aField = static_cast<T>(aValue.AsNumber());
        return true;
    }
    static DataValue Write(T aField) { return DataValue::Number(static_cast<double>(aField)); }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : Detail::PlainTraits<T> {
    static std::string KindName() { return "a number"; }
    static bool ReadPlain(const DataValue& aValue, T& aField)
    {
        if (!aValue.IsNumber())
            return false;
        aField = static_cast<T>(aValue.AsNumber());
        return true;
    }
    static DataValue Write(T aField) { return DataValue::Number(static_cast<double>(aField)); }
};

template <>
struct FieldTraits<std::string> : Detail::PlainTraits<std::string> {
    static std::string KindName() { return "a string"; }
    static bool ReadPlain(const DataValue& aValue, std::string& aField)
    {
        if (!aValue.IsString())
            return false;
        aField = aValue.AsString();
        return true;
    }
    static DataValue Write(const std::string& aField) { return DataValue::String(aField); }
};

/// Enumerations: a number, or a name when EnumNames<E> lists them.
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : Detail::PlainTraits<E> {
    static std::string KindName()
    {
        if constexpr (EnumNames<E>::names.size() == 0)
            return "an enumeration number";
        std::string names;
        for (std::string_view name : EnumNames<E>::names)
            names += (names.empty() ? "" : ", ") + std::string(name);
        return "one of " + names;
    }
    static bool ReadPlain(const DataValue& aValue, E& aField)
    {
        if (aValue.IsNumber()) {
            aField = static_cast<E>(static_cast<std::underlying_type_t<E>>(aValue.AsNumber()));
            return true;
        }
        if (!aValue.IsString())
            return false;
        for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
            if (EnumNames<E>::names[i] == aValue.AsString()) {
                aField = static_cast<E>(i);
                return true;
            }
        return false;
    }
    static DataValue Write(E aField)
    {
        const auto index = static_cast<size_t>(aField);
        if (index < EnumNames<E>::names.size())
            return DataValue::String(std::string(EnumNames<E>::names[index]));
        return DataValue::Number(static_cast<double>(static_cast<std::underlying_type_t<E>>(aField)));
    }
};

template <>
struct FieldTraits<Vector2> : Detail::PlainTraits<Vector2> {
    static std::string KindName() { return "a vector [x, y]"; }
    static bool ReadPlain(const DataValue& aValue, Vector2& aField) { return Detail::ReadFloats(aValue, &aField.x, 2); }
    static DataValue Write(const Vector2& aField) { return Detail::WriteFloats(&aField.x, 2); }
};

template <>
struct FieldTraits<Vector3> : Detail::PlainTraits<Vector3> {
    static std::string KindName() { return "a vector [x, y, z]"; }
    static bool ReadPlain(const DataValue& aValue, Vector3& aField) { return Detail::ReadFloats(aValue, &aField.x, 3); }
    static DataValue Write(const Vector3& aField) { return Detail::WriteFloats(&aField.x, 3); }
};

/// Rotations are written as Euler angles in degrees [x, y, z].
template <>
struct FieldTraits<Quaternion> : Detail::PlainTraits<Quaternion> {
    static std::string KindName() { return "Euler angles [x, y, z]"; }
    static bool ReadPlain(const DataValue& aValue, Quaternion& aField)
    {
        Vector3 euler;
        if (!Detail::ReadFloats(aValue, &euler.x, 3))
            return false;
        aField = Quaternion::Euler(euler);
        return true;
    }
    static DataValue Write(const Quaternion& aField)
    {
        const Vector3 euler = aField.eulerAngles();
        return Detail::WriteFloats(&euler.x, 3);
    }
};

/// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> : Detail::PlainTraits<Color> {
    static std::string KindName() { return "a colour ([r, g, b, a] or \"#rrggbb\")"; }
    static bool ReadPlain(const DataValue& aValue, Color& aField);
    static DataValue Write(const Color& aField) { return Detail::WriteFloats(&aField.r, 4); }
};

/// Curves: an array of keys, each [time, value] or [time, value, inTangent, outTangent],
/// or one of the shorthands "linear" and "easeInOut" (0 to 1 over 0 to 1).
template <>
struct FieldTraits<AnimationCurve> : Detail::PlainTraits<AnimationCurve> {
    static std::string KindName() { return "a curve ([[time, value], ...] or \"linear\" / \"easeInOut\")"; }
    static bool ReadPlain(const DataValue& aValue, AnimationCurve& aField);
    static DataValue Write(const AnimationCurve& aField);
};

namespace Detail {

template <typename T>
constexpr bool IsReferenceTarget = std::is_base_of_v<Object, T>;

template <typename T>
void ReadReference(const DataValue& aValue, std::function<void(T*)> aStore, LoadContext& aContext)
{
    if (aValue.IsNull()) {
        aStore(nullptr);
        return;
    }
    if (!aValue.IsString()) {
        aContext.Error("expected a reference (an object path, \"path#Type\" or \"@resource\"), found " +
                       std::string(DataValue::KindName(aValue.kind())));
        return;
    }
    const std::string& text = aValue.AsString();
    if constexpr (!std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>) {
        // Data assets live in resources only.
        if (!text.starts_with('@')) {
            aContext.Error("a data asset reference must name a resource (\"@path\"), found \"" + text + "\"");
            return;
        }
    }
    aContext.ResolveLater(text, std::type_index(typeid(T)), std::is_same_v<T, GameObject>,
                          [aStore = std::move(aStore)](Object& aTarget) {
                              T* typed = dynamic_cast<T*>(&aTarget);
                              if (typed == nullptr)
                                  return false;
                              aStore(typed);
                              return true;
                          });
}

} // namespace Detail

/// A borrowed pointer to a scene object, component or data asset, written as an object
/// path ("/Stage/Mill", "./Widget", "../Tray"), "path#Type" for a component, or
/// "@resource/path" for a template or data asset.
template <typename T>
struct FieldTraits<T*, std::enable_if_t<Detail::IsReferenceTarget<T>>> {
    static constexpr bool IsPlainValue = false;
    static std::string KindName() { return "a reference"; }
    static bool Read(const DataValue& aValue, T*& aField, LoadContext& aContext)
    {
        T** slot = &aField;
        Detail::ReadReference<T>(aValue, [slot](T* aTarget) { *slot = aTarget; }, aContext);
        return true;
    }
    static void Copy(T* const& aFrom, T*& aTo, CloneContext& aContext)
    {
        aTo = aFrom != nullptr ? dynamic_cast<T*>(aContext.Remap(aFrom)) : nullptr;
    }
    static DataValue Write(T* const& aField)
    {
        return aField != nullptr ? DataValue::String(std::string(aField->DisplayName())) : DataValue();
    }
};

template <typename T>
struct FieldTraits<Handle<T>, std::enable_if_t<Detail::IsReferenceTarget<T>>> {
    static constexpr bool IsPlainValue = false;
    static std::string KindName() { return "a reference"; }
    static bool Read(const DataValue& aValue, Handle<T>& aField, LoadContext& aContext)
    {
        Handle<T>* slot = &aField;
        Detail::ReadReference<T>(aValue, [slot](T* aTarget) { *slot = Handle<T>(aTarget); }, aContext);
        return true;
    }
    static void Copy(const Handle<T>& aFrom, Handle<T>& aTo, CloneContext& aContext)
    {
        T* original = aFrom.Get();
        aTo = Handle<T>(original != nullptr ? dynamic_cast<T*>(aContext.Remap(original)) : nullptr);
    }
    static DataValue Write(const Handle<T>& aField) { return FieldTraits<T*>::Write(aField.Get()); }
};

/// Arrays of any field kind.
template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool IsPlainValue = false;
    static std::string KindName() { return "an array of " + FieldTraits<T>::KindName(); }
    static bool Read(const DataValue& aValue, std::vector<T>& aField, LoadContext& aContext)
    {
        if (!aValue.IsArray()) {
            aContext.Error("expected " + KindName() + ", found " + std::string(DataValue::KindName(aValue.kind())));
            return false;
        }
        // Sized once so element addresses stay valid for late-resolved references.
        aField.clear();
        aField.resize(aValue.Items().size());
        bool isValid = true;
        for (size_t i = 0; i < aField.size(); ++i) {
            FieldScope scope(aContext, "[" + std::to_string(i) + "]");
            T element{};
            if constexpr (std::is_same_v<T, bool>) {
                isValid = FieldTraits<T>::Read(aValue.Items()[i], element, aContext) && isValid;
                aField[i] = element;
            } else {
                isValid = FieldTraits<T>::Read(aValue.Items()[i], aField[i], aContext) && isValid;
            }
        }
        return isValid;
    }
    static void Copy(const std::vector<T>& aFrom, std::vector<T>& aTo, CloneContext& aContext)
    {
        aTo.clear();
        aTo.resize(aFrom.size());
        for (size_t i = 0; i < aFrom.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                aTo[i] = aFrom[i];
            } else {
                FieldTraits<T>::Copy(aFrom[i], aTo[i], aContext);
            }
        }
    }
    static DataValue Write(const std::vector<T>& aField)
    {
        std::vector<DataValue> items;
        for (size_t i = 0; i < aField.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                items.push_back(DataValue::Bool(aField[i]));
            else
                items.push_back(FieldTraits<T>::Write(aField[i]));
        }
        return DataValue::Array(std::move(items));
    }
};

/// Plain records (structs with `static void Describe(TypeBuilder<T>&)` and registered
/// with `TypeRegistry::AddRecord`), written as JSON objects of their fields.
template <typename T>
struct RecordFieldTraits {
    static constexpr bool IsPlainValue = false;
    static std::string KindName() { return "an object"; }
    static bool Read(const DataValue& aValue, T& aField, LoadContext& aContext);
    static void Copy(const T& aFrom, T& aTo, CloneContext& aContext);
    static DataValue Write(const T& aField);
};

template <typename T>
concept DescribedRecord = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires { &T::Describe; };

template <typename T>
struct FieldTraits<T, std::enable_if_t<DescribedRecord<T>>> : RecordFieldTraits<T> {};

/// One call of an event list: a target object or component and a bound method.
struct EventCall {
    Handle<Object> target;
    std::string targetText; ///< as written, for messages
    std::string method;
    std::function<void(void*)> invoke;
    std::function<void*(Object*)> fromObject;
};

/// An ordered list of method calls set in data (unlock events, checkpoint actions),
/// plus listeners added in code. Invoking runs them in order; a call whose target is
/// gone is skipped with a warning.
class EventList {
public:
    void Invoke() const;
    void AddListener(std::function<void()> aListener) { _listeners.push_back(std::move(aListener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] size_t CallCount() const noexcept { return _calls.size(); }
    [[nodiscard]] const std::vector<EventCall>& Calls() const noexcept { return _calls; }
    std::vector<EventCall>& MutableCalls() noexcept { return _calls; }

private:
    std::vector<EventCall> _calls;
    std::vector<std::function<void()>> _listeners;
};

/// Event lists are written as [{"target": "/Stage/Mill#Line", "method": "Unlock", "args": [true]}, ...].
template <>
struct FieldTraits<EventList> {
    static constexpr bool IsPlainValue = false;
    static std::string KindName() { return "an event list"; }
    static bool Read(const DataValue& aValue, EventList& aField, LoadContext& aContext);
    static void Copy(const EventList& aFrom, EventList& aTo, CloneContext& aContext);
    static DataValue Write(const EventList& aField);
};

} // namespace Engine
