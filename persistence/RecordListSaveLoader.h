#pragma once

#include "contracts/IInstallableID.h"
#include "contracts/IStoredObject.h"
#include "contracts/StoredText.h"
#include "persistence/ISavable.h"
#include "persistence/SaveLimits.h"
#include "platform/store/PlayerPrefs.h"

#include <string>
#include <utility>
#include <vector>

/// The save loader of one kind of stage object kept as a list of records under one key:
/// TObject is the saved-object contract of the kind, TRecord its record (a MainData),
/// TRepository the stored record list and List its member.
///
/// Records are matched to objects by ID; the first record with an ID wins, records of IDs
/// that no object has are kept and written back unchanged. Between saves the objects are
/// the truth and the repository is the last written state, patched at every save.
///
/// Borrows the object list (the registry's, which outlives the loader) and walks it in its
/// order. Every object is also an IInstallableID and an IStoredObject (the registry files
/// only those); absent entries are skipped.
template <typename TObject, typename TRecord, typename TRepository, std::vector<TRecord> TRepository::*List>
class RecordListSaveLoader : public ISavable {
public:
    /// The identifier read from an object that has none (the registry files no such object).
    static constexpr int kNoId = -1;

    RecordListSaveLoader(const std::vector<TObject*>& aObjects, std::string aKey) : _objects(aObjects), _key(std::move(aKey)) {}

    /// Writes every flagged object into its record, clears its flag, then stores the whole
    /// repository whether or not anything changed. A flagged object without a record (one
    /// added to the stage after the first installation) gets a record appended, so its
    /// progress is kept from then on.
    void Save() override
    {
        for (TObject* object : _objects) {
            auto* stored = dynamic_cast<IStoredObject*>(object);
            if (stored == nullptr || !stored->NeedSaveObject())
                continue;
            const int id = IdOf(*object);
            TRecord* record = FindRecord(id);
            if (record == nullptr)
                record = &AppendRecord(id);
            WriteRecord(*object, *record);
            stored->SetNeedSaveObject(false);
        }
        StoredText::Write(_key, _repository, _extras);
    }

    /// Reads the stored repository and copies each object's record (the first with its ID)
    /// into it; objects without a record keep their scene values. With nothing readable
    /// stored under the key (a text that does not parse, lacks a member or holds one of the
    /// wrong kind, or a record that fails CheckRecord), runs the first installation instead.
    void Load() override
    {
        TRepository stored;
        if (!Engine::PlayerPrefs::HasKey(_key) || !StoredText::Read(_key, stored, _extras) || !CheckRecords(stored)) {
            FirstInstallation();
            return;
        }
        _repository = std::move(stored);
        for (TObject* object : _objects) {
            if (object == nullptr)
                continue;
            if (const TRecord* record = FindRecord(IdOf(*object)))
                ReadRecord(*record, *object);
        }
    }

    /// One record per object from its current (scene) values, in list order, stored at once.
    /// Replaces whatever the repository held.
    void FirstInstallation() override
    {
        Records().clear();
        _extras.Clear();
        for (const TObject* object : _objects) {
            if (object == nullptr)
                continue;
            WriteRecord(*object, AppendRecord(IdOf(*object)));
        }
        StoredText::Write(_key, _repository, _extras);
    }

    /// The last stored or loaded state.
    [[nodiscard]] const TRepository& Repository() const noexcept { return _repository; }
    [[nodiscard]] const std::string& Key() const noexcept { return _key; }

protected:
    /// Copies the object's saved fields into its record (save and first installation).
    virtual void WriteRecord(const TObject& aObject, TRecord& aRecord) const
    {
        aRecord.ID = IdOf(aObject);
        aRecord.IsUnlocked = aObject.IsUnlocked();
    }

    /// The object's stage identifier.
    [[nodiscard]] static int IdOf(const TObject& aObject)
    {
        const auto* installable = dynamic_cast<const IInstallableID*>(&aObject);
        return installable != nullptr ? installable->ID() : kNoId;
    }
    /// Why a stored record cannot be applied (a value out of its range), or empty when it can.
    [[nodiscard]] virtual std::string CheckRecord(const TRecord& aRecord) const
    {
        if (aRecord.ID < 0 || aRecord.ID > SaveLimits::kMaxId)
            return "\"ID\" " + std::to_string(aRecord.ID) + " is outside 0 to " + std::to_string(SaveLimits::kMaxId);
        return {};
    }
    /// Copies a record's saved fields into its object (load); the ID is not copied.
    virtual void ReadRecord(const TRecord& aRecord, TObject& aObject) const { aObject.SetIsUnlocked(aRecord.IsUnlocked); }

private:
    [[nodiscard]] std::vector<TRecord>& Records() noexcept { return _repository.*List; }

    /// True when every record passes CheckRecord; otherwise the stored text is kept aside.
    bool CheckRecords(const TRepository& aRepository) const
    {
        const std::vector<TRecord>& records = aRepository.*List;
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string fault = CheckRecord(records[i]);
            if (fault.empty())
                continue;
            StoredText::KeepAside(_key, "record " + std::to_string(i) + ": " + fault);
            return false;
        }
        return true;
    }

    [[nodiscard]] TRecord* FindRecord(int aId) noexcept
    {
        for (TRecord& record : Records())
            if (record.ID == aId)
                return &record;
        return nullptr;
    }

    TRecord& AppendRecord(int aId)
    {
        TRecord& record = Records().emplace_back();
        record.ID = aId;
        return record;
    }

    const std::vector<TObject*>& _objects;
    TRepository _repository;
    /// Members of the stored text this version does not know, written back at every save.
    Engine::RecordExtras _extras;
    std::string _key;
};
