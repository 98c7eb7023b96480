#pragma once

/// An object with saved fields. NeedSaveObject is the dirty flag: whoever changes a saved
/// field sets it; only the save loaders clear it, once they have written the object.
class IStoredObject {
public:
    virtual ~IStoredObject() = default;
    [[nodiscard]] virtual bool NeedSaveObject() const = 0;
    virtual void SetNeedSaveObject(bool aNeedSave) = 0;
};
