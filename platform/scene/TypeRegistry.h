#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/FieldTraits.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

/// One editor field of a registered type: how to read it from data, copy it into a
/// clone (remapping references) and write it for a debug dump.
struct FieldDescriptor {
    std::string name;
    std::string kindName; ///< what the data must hold, for error lines ("number", "reference to Transform")
    std::function<bool(void* aOwner, const DataValue& aValue, LoadContext& aContext)> read;
    std::function<void(const void* aFrom, void* aTo, CloneContext& aContext)> copy;
    std::function<DataValue(const void* aOwner)> write;
};

/// A method that event lists in data may call, with its arguments read like fields.
struct MethodDescriptor {
    std::string name;
    size_t argumentCount = 0;
    /// Checks and converts the arguments once, at load; returns the bound call or an
    /// empty function with aError set.
    std::function<std::function<void(void* aTarget)>(const std::vector<DataValue>& aArguments, std::string& aError)> bind;
};

/// A registered type: a component, a data asset or a plain record.
struct TypeDescriptor {
    std::string name;
    std::type_index type = typeid(void);
    const TypeDescriptor* base = nullptr;
    /// Creates a component of this type (components only; null for abstract types).
    std::function<std::unique_ptr<Component>()> createComponent;
    /// Creates a data asset (data assets only).
    std::function<std::unique_ptr<Object>()> createAsset;
    /// Converts a pointer to the registered type from its Object base (identity otherwise).
    std::function<void*(Object*)> fromObject;
    std::vector<FieldDescriptor> fields;
    std::vector<MethodDescriptor> methods;

    /// Field by name, searching base types too.
    [[nodiscard]] const FieldDescriptor* FindField(std::string_view aName) const;
    [[nodiscard]] const MethodDescriptor* FindMethod(std::string_view aName) const;
    /// True when this type is aOther or derives from it.
    [[nodiscard]] bool IsA(const TypeDescriptor& aOther) const;
};

/// Declares the fields and methods of T. Used inside `static void Describe(TypeBuilder<T>&)`
/// members so private fields can be named.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescriptor& aDescriptor) : _descriptor(aDescriptor) {}

    template <typename M, typename Owner>
    TypeBuilder& Field(std::string aName, M Owner::*aMember)
    {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the type or a base");
        FieldDescriptor field;
        field.name = aName;
        field.kindName = FieldTraits<M>::KindName();
        field.read = [aMember, aName](void* aOwner, const DataValue& aValue, LoadContext& aContext) {
            FieldScope scope(aContext, aName);
            return FieldTraits<M>::Read(aValue, static_cast<T*>(aOwner)->*aMember, aContext);
        };
        field.copy = [aMember](const void* aFrom, void* aTo, CloneContext& aContext) {
            FieldTraits<M>::Copy(static_cast<const T*>(aFrom)->*aMember, static_cast<T*>(aTo)->*aMember, aContext);
        };
        field.write = [aMember](const void* aOwner) { return FieldTraits<M>::Write(static_cast<const T*>(aOwner)->*aMember); };
        _descriptor.fields.push_back(std::move(field));
        return *this;
    }

    /// A method without arguments or with arguments of field kinds, callable from event lists.
    template <typename Owner, typename... Args>
    TypeBuilder& Method(std::string aName, void (Owner::*aMethod)(Args...))
    {
        static_assert(std::is_base_of_v<Owner, T>, "the method must belong to the type or a base");
        MethodDescriptor method;
        method.name = std::move(aName);
        method.argumentCount = sizeof...(Args);
        method.bind = [aMethod](const std::vector<DataValue>& aArguments, std::string& aError) -> std::function<void(void*)> {
            return BindArguments<Owner, Args...>(aMethod, aArguments, aError, std::index_sequence_for<Args...>{});
        };
        _descriptor.methods.push_back(std::move(method));
        return *this;
    }

private:
    template <typename Owner, typename... Args, size_t... Indexes>
    static std::function<void(void*)> BindArguments(void (Owner::*aMethod)(Args...), const std::vector<DataValue>& aArguments,
                                                    std::string& aError, std::index_sequence<Indexes...>)
    {
        if (aArguments.size() != sizeof...(Args)) {
            aError = "takes " + std::to_string(sizeof...(Args)) + " argument(s), got " + std::to_string(aArguments.size());
            return {};
        }
        std::tuple<std::decay_t<Args>...> values;
        bool isValid = true;
        ((isValid = isValid && ReadArgument(aArguments[Indexes], std::get<Indexes>(values), Indexes, aError)), ...);
        if (!isValid)
            return {};
        return [aMethod, values](void* aTarget) {
            std::apply([&](const auto&... aValues) { (static_cast<T*>(aTarget)->*aMethod)(aValues...); }, values);
        };
    }
    template <typename V>
    static bool ReadArgument(const DataValue& aValue, V& aResult, size_t aIndex, std::string& aError)
    {
        if constexpr (FieldTraits<V>::IsPlainValue) {
            if (FieldTraits<V>::ReadPlain(aValue, aResult))
                return true;
            aError = "argument " + std::to_string(aIndex + 1) + " must be " + FieldTraits<V>::KindName();
            return false;
        } else {
            static_assert(FieldTraits<V>::IsPlainValue, "event arguments must be plain values (numbers, strings, vectors)");
            return false;
        }
    }

    TypeDescriptor& _descriptor;
};

template <typename T>
concept Describable = requires(TypeBuilder<T>& aBuilder) { T::Describe(aBuilder); };

/// Every registered component, data asset and record type, by name and by C++ type.
class TypeRegistry {
public:
    /// The process's registry, with the engine's own types registered on first use.
    [[nodiscard]] static TypeRegistry& Instance();

    /// Registers a component type. Base must be registered first (or be Component).
    template <typename T, typename Base = void>
    TypeDescriptor& AddComponent(std::string aName)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent registers components only");
        TypeDescriptor& descriptor = Add<T, Base>(std::move(aName));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            descriptor.createComponent = [] {
                auto component = std::unique_ptr<T>(new T());
                if constexpr (std::is_base_of_v<Behaviour, T>)
                    component->template BindFrameHooks<T>();
                return std::unique_ptr<Component>(std::move(component));
            };
        descriptor.fromObject = [](Object* aObject) -> void* { return dynamic_cast<T*>(aObject); };
        return descriptor;
    }
    /// Registers a data asset type (loaded by `Resources::Load`).
    template <typename T, typename Base = void>
    TypeDescriptor& AddAsset(std::string aName)
    {
        static_assert(std::is_base_of_v<Object, T>, "data assets derive from Engine::Object");
        TypeDescriptor& descriptor = Add<T, Base>(std::move(aName));
        if constexpr (!std::is_abstract_v<T>)
            descriptor.createAsset = [] { return std::unique_ptr<Object>(new T()); };
        descriptor.fromObject = [](Object* aObject) -> void* { return dynamic_cast<T*>(aObject); };
        return descriptor;
    }
    /// Registers a plain record type (a struct field of another type).
    template <typename T>
    TypeDescriptor& AddRecord(std::string aName)
    {
        return Add<T, void>(std::move(aName));
    }

    [[nodiscard]] const TypeDescriptor* Find(std::string_view aName) const;
    [[nodiscard]] const TypeDescriptor* Find(std::type_index aType) const;
    template <typename T> [[nodiscard]] const TypeDescriptor* Find() const { return Find(std::type_index(typeid(T))); }
    /// The registered type of an object: the most derived registered one.
    [[nodiscard]] const TypeDescriptor* TypeOf(const Object& aObject) const;

    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

private:
    TypeRegistry() = default;
    template <typename T, typename Base>
    TypeDescriptor& Add(std::string aName)
    {
        auto descriptor = std::make_unique<TypeDescriptor>();
        descriptor->name = std::move(aName);
        descriptor->type = std::type_index(typeid(T));
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
            descriptor->base = Find<Base>();
        }
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(*descriptor);
            T::Describe(builder);
        }
        return Insert(std::move(descriptor));
    }
    TypeDescriptor& Insert(std::unique_ptr<TypeDescriptor> aDescriptor);

    std::vector<std::unique_ptr<TypeDescriptor>> _types;
};

template <typename T>
bool RecordFieldTraits<T>::Read(const DataValue& aValue, T& aField, LoadContext& aContext)
{
    const TypeDescriptor* descriptor = TypeRegistry::Instance().Find<T>();
    if (descriptor == nullptr) {
        aContext.Error("record type is not registered");
        return false;
    }
    if (!aValue.IsObject()) {
        aContext.Error("expected an object, found " + std::string(DataValue::KindName(aValue.kind())));
        return false;
    }
    bool isValid = true;
    for (const auto& [name, value] : aValue.Members()) {
        const FieldDescriptor* field = descriptor->FindField(name);
        if (field == nullptr) {
            aContext.Error("unknown field \"" + name + "\" of " + descriptor->name);
            isValid = false;
            continue;
        }
        isValid = field->read(&aField, value, aContext) && isValid;
    }
    return isValid;
}

template <typename T>
void RecordFieldTraits<T>::Copy(const T& aFrom, T& aTo, CloneContext& aContext)
{
    const TypeDescriptor* descriptor = TypeRegistry::Instance().Find<T>();
    if (descriptor == nullptr) {
        aTo = aFrom;
        return;
    }
    for (const TypeDescriptor* type = descriptor; type != nullptr; type = type->base)
        for (const FieldDescriptor& field : type->fields)
            field.copy(&aFrom, &aTo, aContext);
}

template <typename T>
DataValue RecordFieldTraits<T>::Write(const T& aField)
{
    DataValue result = DataValue::Object();
    if (const TypeDescriptor* descriptor = TypeRegistry::Instance().Find<T>())
        for (const FieldDescriptor& field : descriptor->fields)
            result.Set(field.name, field.write(&aField));
    return result;
}

} // namespace Engine
