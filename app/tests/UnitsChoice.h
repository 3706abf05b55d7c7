#pragma once
// Options > Units on the running program's main window: the menu command
// opens the unit dialog, each click on one of its buttons applies at once,
// OK closes it. The units the test found are put back when it ends (the
// choice is the process's, and later tests start from it).

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/CMainFrameBase.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CUnitSelDlg.h"
#include "platform/app/Application.h"
#include "platform/window/Controls.h"

// Radio buttons of the unit dialog's pressure group.
namespace NUnitButtons {
constexpr int KPa = 630, MBar = 631, MmHg = 632;
}

class UnitsKept {
public:
    UnitsKept()
    {
        for (const SUnitChoiceGroup& g : CBaseUnits::StandardGroups())
            m_codes.push_back(GetBaseUnits().GetCurrentUnit(*g.type));
    }
    ~UnitsKept()
    {
        const std::vector<SUnitChoiceGroup> groups = CBaseUnits::StandardGroups();
        for (size_t i = 0; i < groups.size(); ++i)
            GetBaseUnits().SetCurrentUnit(*groups[i].type, m_codes[i]);
        CBaseUnitsNotify::NotifyUnitsChanged();
    }

private:
    std::vector<uint16_t> m_codes;
};

inline CUnitSelDlg* FindUnitsDialog(plat::Window& parent)
{
    for (plat::Window* child : parent.Children()) {
        if (!child)
            continue;
        if (auto* dialog = dynamic_cast<CUnitSelDlg*>(child); dialog && dialog->IsCreated())
            return dialog;
        if (CUnitSelDlg* inner = FindUnitsDialog(*child))
            return inner;
    }
    return nullptr;
}

// Options > Units: the buttons clicked in order, then OK.
inline void ChooseUnits(CMainFrameBase& frame, std::initializer_list<int> buttons)
{
    frame.OnCommand(CBaseUnits::UnitsCommand, 0, nullptr);
    plat::Application::ProcessPending();
    CUnitSelDlg* dialog = FindUnitsDialog(frame);
    ASSERT_NE(dialog, nullptr) << "Options > Units opened no unit dialog";
    for (int id : buttons) {
        auto* button = dialog->GetDlgItemAs<plat::Button>(id);
        ASSERT_NE(button, nullptr) << id;
        button->Click();
    }
    dialog->GetDlgItemAs<plat::Button>(plat::IDOK)->Click();
    plat::Application::ProcessPending();
}
