/*
 * Converts colours, curves and event lists between data values and live fields, and runs the event
 * lists. Colours and curves are read at once, and a false result makes the shared plain reader
 * report the error. Event lists take two steps: Read stores the text of each call, then a callback
 * queued on the load context finds the target's type and binds the method once the objects exist.
 * Invoke uses what that callback stored, and Copy redirects the targets for a cloned hierarchy.
 */
#include "platform/scene/FieldTraits.h"

#include "platform/core/HexDigit.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

bool FieldTraits<Color>::ReadPlain(const DataValue& aValue, Color& aField)
{
    if (aValue.IsString()) {
        const std::string& text = aValue.AsString();
        if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
            return false;
        float channels[4] = {1, 1, 1, 1};
        // Reads two digits per channel after the '#': 7 characters fill three channels and leave
        // alpha at 1, 9 fill all four. "#ff8000" becomes 1, 128/255 (about 0.502), 0 and 1.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int high = HexDigitValue(text[1 + i * 2]);
            const int low = HexDigitValue(text[2 + i * 2]);
            if (high < 0 || low < 0)
                return false;
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        aField = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (aValue.IsArray() && aValue.Items().size() == 3) {
        float rgb[3];
        if (!Detail::ReadFloats(aValue, rgb, 3))
            return false;
        aField = {rgb[0], rgb[1], rgb[2], 1.0f};
        return true;
    }
    // Fills all four channels through a pointer to r, so r, g, b and a must stay adjacent floats
    // in that order.
    return Detail::ReadFloats(aValue, &aField.r, 4);
}

bool FieldTraits<AnimationCurve>::ReadPlain(const DataValue& aValue, AnimationCurve& aField)
{
    if (aValue.IsString()) {
        if (aValue.AsString() == "linear")
            aField = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        else if (aValue.AsString() == "easeInOut")
            aField = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        else
            return false;
        return true;
    }
    if (!aValue.IsArray())
        return false;
    // Keys collect in a local list, so a bad key leaves the field as it was. An empty array gives
    // a curve built from no keys.
    std::vector<Keyframe> keys;
    keys.reserve(aValue.Items().size());
    for (const DataValue& key : aValue.Items()) {
        float numbers[4] = {0, 0, 0, 0};
        // A key that is not an array counts as 0 and is refused, as are three numbers. [0.5, 1] is
        // accepted and keeps both tangents at 0.
        const size_t count = key.IsArray() ? key.Items().size() : 0;
        if ((count != 2 && count != 4) || !Detail::ReadFloats(key, numbers, count))
            return false;
        keys.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    aField = AnimationCurve(std::move(keys));
    return true;
}

DataValue FieldTraits<AnimationCurve>::Write(const AnimationCurve& aField)
{
    std::vector<DataValue> keys;
    for (const Keyframe& key : aField.Keys()) {
        const float numbers[4] = {key.time, key.value, key.inTangent, key.outTangent};
        keys.push_back(Detail::WriteFloats(numbers, 4));
    }
    return DataValue::Array(std::move(keys));
}

void EventList::Invoke() const
{
    for (const EventCall& call : _calls) {
        Object* target = call.target.Get();
        if (target == nullptr) {
            LogConsole::LogWarning("event call " + call.method + " skipped: its target " + call.targetText + " is gone");
            continue;
        }
        // The bound method expects a pointer to its own type, which may differ in address from the
        // Object pointer, so fromObject converts it. A null result skips the call without a
        // warning.
        void* typed = call.fromObject ? call.fromObject(target) : target;
        if (typed != nullptr && call.invoke)
            call.invoke(typed);
    }
    for (const auto& listener : _listeners)
        listener();
}

bool FieldTraits<EventList>::Read(const DataValue& aValue, EventList& aField, LoadContext& aContext)
{
    if (!aValue.IsArray()) {
        aContext.Error("expected an event list (an array of {target, method, args}), found " +
                       std::string(DataValue::KindName(aValue.kind())));
        return false;
    }
    auto& calls = aField.MutableCalls();
    calls.clear();
    // Sized once before the loop: the callbacks below hold pointers into this vector, so it must
    // not be resized until they have run. A malformed entry still keeps its slot.
    calls.resize(aValue.Items().size());
    bool isValid = true;
    for (size_t i = 0; i < calls.size(); ++i) {
        FieldScope scope(aContext, "[" + std::to_string(i) + "]");
        const DataValue& entry = aValue.Items()[i];
        const DataValue* target = entry.Find("target");
        const DataValue* method = entry.Find("method");
        const DataValue* arguments = entry.Find("args");
        if (!entry.IsObject() || target == nullptr || !target->IsString() || method == nullptr || !method->IsString() ||
            (arguments != nullptr && !arguments->IsArray())) {
            aContext.Error("an event call needs \"target\" (a reference), \"method\" (a string) and optional \"args\" (an array)");
            isValid = false;
            continue;
        }
        EventCall* call = &calls[i];
        call->targetText = target->AsString();
        call->method = method->AsString();
        const std::vector<DataValue> argumentValues = arguments != nullptr ? arguments->Items() : std::vector<DataValue>{};
        const std::string targetText = call->targetText;
        // Without '#' the text names an object, as in "/Stage/Mill"; "/Stage/Mill#Line" names a
        // component.
        const bool wantsObject = targetText.find('#') == std::string::npos;
        // The callback can run after Read has returned, so it owns a copy of the arguments, while
        // the list and the context must outlive it. Read's result covers only the shape of the
        // entries; binding errors go straight to the context.
        aContext.ResolveLater(targetText, std::type_index(typeid(Object)), wantsObject,
                              [call, argumentValues, &aContext](Object& aTarget) {
                                  const TypeDescriptor* type = TypeRegistry::Instance().TypeOf(aTarget);
                                  if (type == nullptr) {
                                      aContext.Error("event target " + call->targetText + " has no registered type");
                                      return true;
                                  }
                                  const MethodDescriptor* bindable = type->FindMethod(call->method);
                                  if (bindable == nullptr) {
                                      aContext.Error("type " + type->name + " has no bindable method \"" + call->method + "\"");
                                      return true;
                                  }
                                  std::string error;
                                  call->invoke = bindable->bind(argumentValues, error);
                                  if (!call->invoke) {
                                      aContext.Error(type->name + "." + call->method + " " + error);
                                      return true;
                                  }
                                  // Set only once binding has worked, so a call that failed to
                                  // bind has no target and Invoke passes over it.
                                  call->target = Handle<Object>(&aTarget);
                                  call->fromObject = type->fromObject;
                                  return true;
                              });
    }
    return isValid;
}

void FieldTraits<EventList>::Copy(const EventList& aFrom, EventList& aTo, CloneContext& aContext)
{
    auto& calls = aTo.MutableCalls();
    // Copies each call whole, bound method included, so only the targets need remapping; one
    // outside the cloned hierarchy stays the same. Listeners added in code are not carried over.
    calls = aFrom.Calls();
    for (EventCall& call : calls)
        if (Object* original = call.target.Get())
            call.target = Handle<Object>(aContext.Remap(original));
}

DataValue FieldTraits<EventList>::Write(const EventList& aField)
{
    std::vector<DataValue> items;
    for (const EventCall& call : aField.Calls())
        items.push_back(DataValue::Object({{"target", DataValue::String(call.targetText)}, {"method", DataValue::String(call.method)}}));
    return DataValue::Array(std::move(items));
}

} // namespace Engine
