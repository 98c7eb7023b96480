/*
 * Sorts each registered object by the interfaces it implements into one master list and four typed
 * lists, which the three run passes and the save pass then walk. The master list decides
 * membership: adding stops when the object is already there, removing stops when it is not.
 */
#include "contracts/CacheCore.h"

#include <algorithm>

namespace {

struct Lists {
    std::vector<ICached*> cacheds;
    std::vector<IUpdateRun*> updateRuns;
    std::vector<IFixedRun*> fixedRuns;
    std::vector<ILateRun*> lateRuns;
    std::vector<ISavableManager*> savableManagers;
};

// Built on the first call, so an object that registers during static initialisation finds the
// lists ready.
Lists& TheLists()
{
    static Lists lists;
    return lists;
}

template <typename T>
void Erase(std::vector<T*>& aList, T* aItem)
{
    auto found = std::find(aList.begin(), aList.end(), aItem);
    if (found != aList.end())
        aList.erase(found);
}

} // namespace

void CacheCore::AddCached(ICached* aCached)
{
    Lists& lists = TheLists();
    if (aCached == nullptr || std::find(lists.cacheds.begin(), lists.cacheds.end(), aCached) != lists.cacheds.end())
        return;
    lists.cacheds.push_back(aCached);
    // ICached is a virtual base, so only dynamic_cast can go down from it. An object with both Run
    // and LateRun lands in two typed lists.
    if (auto* update = dynamic_cast<IUpdateRun*>(aCached))
        lists.updateRuns.push_back(update);
    if (auto* late = dynamic_cast<ILateRun*>(aCached))
        lists.lateRuns.push_back(late);
    if (auto* fixed = dynamic_cast<IFixedRun*>(aCached))
        lists.fixedRuns.push_back(fixed);
    // ISavableManager does not derive from ICached; this cast crosses over through the complete
    // object.
    if (auto* savable = dynamic_cast<ISavableManager*>(aCached))
        lists.savableManagers.push_back(savable);
}

// Call it while the object is still whole: once a derived destructor has finished, the casts no
// longer find the interfaces that class added, and their pointers would stay listed.
void CacheCore::RemoveCached(ICached* aCached)
{
    Lists& lists = TheLists();
    auto found = std::find(lists.cacheds.begin(), lists.cacheds.end(), aCached);
    if (found == lists.cacheds.end())
        return;
    lists.cacheds.erase(found);
    if (auto* update = dynamic_cast<IUpdateRun*>(aCached))
        Erase(lists.updateRuns, update);
    if (auto* late = dynamic_cast<ILateRun*>(aCached))
        Erase(lists.lateRuns, late);
    if (auto* fixed = dynamic_cast<IFixedRun*>(aCached))
        Erase(lists.fixedRuns, fixed);
    if (auto* savable = dynamic_cast<ISavableManager*>(aCached))
        Erase(lists.savableManagers, savable);
}

void CacheCore::Run()
{
    auto& list = TheLists().updateRuns;
    // An index survives the reallocation a registration inside Run() can cause; an iterator would
    // not.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->Run();
}

void CacheCore::FixedRun()
{
    auto& list = TheLists().fixedRuns;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->FixedRun();
}

void CacheCore::LateRun()
{
    auto& list = TheLists().lateRuns;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->LateRun();
}

void CacheCore::SaveAllObjects()
{
    auto& list = TheLists().savableManagers;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SaveMainData();
}

const std::vector<ICached*>& CacheCore::Cacheds() noexcept { return TheLists().cacheds; }
const std::vector<IUpdateRun*>& CacheCore::UpdateRuns() noexcept { return TheLists().updateRuns; }
const std::vector<IFixedRun*>& CacheCore::FixedRuns() noexcept { return TheLists().fixedRuns; }
const std::vector<ILateRun*>& CacheCore::LateRuns() noexcept { return TheLists().lateRuns; }
const std::vector<ISavableManager*>& CacheCore::SavableManagers() noexcept { return TheLists().savableManagers; }

void CacheCore::Clear() noexcept
{
    Lists& lists = TheLists();
    lists.cacheds.clear();
    lists.updateRuns.clear();
    lists.fixedRuns.clear();
    lists.lateRuns.clear();
    lists.savableManagers.clear();
}
