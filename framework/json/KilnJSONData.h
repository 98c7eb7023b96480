#pragma once

#include "framework/json/KilnJSONItem.h"

namespace Kiln::Json {

/// A leaf value, held as text. Each constructor stores the value's text through the
/// matching setter.
class KilnJSONData : public KilnJSONItem {
public:
    explicit KilnJSONData(std::string aValue) { _value = std::move(aValue); }
    explicit KilnJSONData(const char* aValue) { _value = aValue == nullptr ? "" : aValue; }
    explicit KilnJSONData(int aValue) { SetAsInt(aValue); }
    explicit KilnJSONData(float aValue) { SetAsFloat(aValue); }
    explicit KilnJSONData(double aValue) { SetAsDouble(aValue); }
    explicit KilnJSONData(bool aValue) { SetAsBool(aValue); }
    explicit KilnJSONData(Engine::Vector2 aValue) { SetAsVector2(aValue); }
    explicit KilnJSONData(Engine::Vector3 aValue) { SetAsVector3(aValue); }
    explicit KilnJSONData(Engine::Quaternion aValue) { SetAsQuaternion(aValue); }
    explicit KilnJSONData(const Engine::Color& aValue) { SetAsColor(aValue); }

    /// A canonical integer without quotes, anything else quoted and escaped.
    void AppendText(std::string& aOut) override;
    void AppendExport(std::string& aOut, std::string& aPrefix) override;
    /// Tag 4, 7, 5, 6 or 3: the first of integer, float, double, "True"/"False" whose text
    /// form is exactly the value, else the text.
    void Serialize(KilnJSONStreamWriter& aWriter) override;
};

} // namespace Kiln::Json
