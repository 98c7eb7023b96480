#pragma once

#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/screens/InGameTestWorld.h"
#include "shell/screens/leadboard/LeadboardController.h"
#include "shell/screens/leadboard/LeadboardList.h"
#include "shell/screens/leadboard/LeadboardRow.h"
#include "shell/screens/leadboard/LeadboardTypes.h"
#include "shell/screens/leadboard/LeadboardView.h"
#include "shell/screens/leadboard/NameGeneratorLoader.h"

namespace LeadboardTest {

/// The shell's UI world of the in-game tests with the leaderboard controller made by the
/// Menu from the real templates and names data, on an empty in-memory store.
class LeadboardWorld : public InGameTest::InGameWorld {
protected:
    LeadboardWorld()
    {
        Engine::PlayerPrefs::DeleteAll();
        Brindle::RegisterLeadboardTypes(Engine::TypeRegistry::Instance());
        Brindle::NameGeneratorLoader::Reset();
        leadboard = menu->Create<Brindle::LeadboardController>();
        board = leadboard->View();
        list = board != nullptr ? board->list : nullptr;
    }
    ~LeadboardWorld() override { Engine::PlayerPrefs::DeleteAll(); }

    /// The row text of the row in use that shows aIndex, or "" when none does.
    std::string PlaceTextOf(int aIndex) const
    {
        const Brindle::LeadboardRow* row = list->RowShowing(aIndex);
        return row != nullptr && row->lblPlace != nullptr ? row->lblPlace->text() : "";
    }

    Brindle::LeadboardController* leadboard = nullptr;
    Brindle::LeadboardView* board = nullptr;
    Brindle::LeadboardList* list = nullptr;
};

} // namespace LeadboardTest
