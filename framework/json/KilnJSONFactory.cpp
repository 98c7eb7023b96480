/*
 * Turns the first use of a missing member into a real one: a write, an add or a typed read builds
 * a value, array or object and passes it through Set to the parent. When that parent is itself a
 * placeholder, its Add wraps the item in a container and calls its own Set, so the new branch
 * climbs until it reaches a real container.
 */
#include "framework/json/KilnJSONFactory.h"

#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONData.h"
#include "framework/json/KilnJSONObject.h"

namespace Kiln::Json {

// For root["a"]["b"] set to 1, the "b" placeholder calls Add("b", 1) on the "a" placeholder, which
// builds an object holding "b" and adds that to root under "a".
void KilnJSONFactory::Set(KilnJSONItemPtr aItem)
{
    if (_parentItem == nullptr)
        return;
    // Dropped first: the parent may be another placeholder that hands itself on.
    KilnJSONItemPtr parent = std::move(_parentItem);
    _parentItem = nullptr;
    if (_factoryKey)
        parent->Add(*_factoryKey, std::move(aItem));
    else
        parent->Add(std::move(aItem));
}

void KilnJSONFactory::Add(KilnJSONItemPtr aItem)
{
    auto array = std::make_shared<KilnJSONArray>();
    array->Add(std::move(aItem));
    Set(std::move(array));
}

void KilnJSONFactory::Add(std::string_view aKey, KilnJSONItemPtr aItem)
{
    auto object = std::make_shared<KilnJSONObject>();
    object->Add(aKey, std::move(aItem));
    Set(std::move(object));
}

KilnJSONItemPtr KilnJSONFactory::Item(std::string_view aKey)
{
    return std::make_shared<KilnJSONFactory>(shared_from_this(), std::string(aKey));
}

void KilnJSONFactory::SetItem(std::string_view aKey, KilnJSONItemPtr aItem) { Add(aKey, std::move(aItem)); }

// The index is not kept: a write through the result reaches Add without a key, so the item starts
// a new array whatever index was asked for.
KilnJSONItemPtr KilnJSONFactory::Item(int) { return std::make_shared<KilnJSONFactory>(shared_from_this()); }

void KilnJSONFactory::SetItem(int, KilnJSONItemPtr aItem) { Add(std::move(aItem)); }

// Vector, quaternion and color reads are not overridden and go through Value(), so they create the
// member too.
const std::string& KilnJSONFactory::Value()
{
    Set(std::make_shared<KilnJSONData>(std::string()));
    return _value;
}

void KilnJSONFactory::SetValue(std::string aValue) { Set(std::make_shared<KilnJSONData>(std::move(aValue))); }

int KilnJSONFactory::AsInt()
{
    Set(std::make_shared<KilnJSONData>(0));
    return 0;
}

void KilnJSONFactory::SetAsInt(int aValue) { Set(std::make_shared<KilnJSONData>(aValue)); }

float KilnJSONFactory::AsFloat()
{
    Set(std::make_shared<KilnJSONData>(0.0f));
    return 0.0f;
}

void KilnJSONFactory::SetAsFloat(float aValue) { Set(std::make_shared<KilnJSONData>(aValue)); }

double KilnJSONFactory::AsDouble()
{
    Set(std::make_shared<KilnJSONData>(0.0));
    return 0.0;
}

void KilnJSONFactory::SetAsDouble(double aValue) { Set(std::make_shared<KilnJSONData>(aValue)); }

bool KilnJSONFactory::AsBool()
{
    Set(std::make_shared<KilnJSONData>(false));
    return false;
}

void KilnJSONFactory::SetAsBool(bool aValue) { Set(std::make_shared<KilnJSONData>(aValue)); }

std::shared_ptr<KilnJSONObject> KilnJSONFactory::AsObject()
{
    auto object = std::make_shared<KilnJSONObject>();
    // Passed as a copy of the pointer, so the caller fills the same object the parent received.
    Set(object);
    return object;
}

std::shared_ptr<KilnJSONArray> KilnJSONFactory::AsArray()
{
    auto array = std::make_shared<KilnJSONArray>();
    Set(array);
    return array;
}

void KilnJSONFactory::AppendText(std::string& aOut) { aOut += "KilnJSONFactory"; }

void KilnJSONFactory::AppendExport(std::string&, std::string&) {}

} // namespace Kiln::Json
