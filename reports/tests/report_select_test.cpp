/*
 * Checks how the report selection dialog turns a list of report types into rows, writes ticks back
 * to the options, and resizes for long names. A setup object fills the options with four stub
 * types and installs a query that switches one of them off. The test then places a hook on the
 * modal loop, and DoModal runs that hook, which drives the dialog and ends it. The query and the
 * hook are static state shared by the tests, so the setup must outlive the dialog and clears both
 * on destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/CMMListBoxBase.h"
#include "platform/app/Application.h"
#include "platform/window/Dialog.h"
#include "samples/CReportSelectDlg.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportOptionsBase.h"

namespace report_select_test {


// Stub with just enough behaviour to be listed: an id to select by, a switch for the option query
// and a name for the row. Reading and writing succeed without touching the stream, and CreateNew
// returns null.
class SelectableReportType : public CReportTypeBase {
public:
    SelectableReportType(uint16_t id, int programSwitch, std::u16string name)
        : CReportTypeBase(static_cast<CCoordSubset*>(nullptr), programSwitch), m_id(id), m_name(std::move(name))
    {
    }
    // Derived from the report id, so types with different ids get different subset ids: id 10
    // gives 7210, id 40 gives 7240.
    uint16_t GetSubsetId() const override { return uint16_t(7200 + m_id); }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_id; }
    void GetName(CStr& out) const override { out = CStr(m_name); }
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return nullptr; }
    CStr GetReportClassText() const override { return CStr(); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    uint16_t m_id;
    std::u16string m_name;
};

class SelectOptions : public CReportOptionsBase {
public:
    SelectOptions() : CReportOptionsBase(static_cast<CCoordSubset*>(nullptr)) { SetDefaults(); }
    uint16_t GetSubsetId() const override { return 902; }
    uint8_t GetVersion() const override { return 4; }
};

struct SelectSetup {
    SelectOptions options;
    explicit SelectSetup(const std::u16string& longName = u"Summary")
    {
        // Switch 5 is the one value refused, so type 20 drops out while the types with switch 0
        // stay.
        CReportTypeBase::SetOptionQuery([](int programSwitch) { return programSwitch != 5; });
        CReportListBase& list = options.GetReportList();
        // Nothing here deletes the types made with new, so the list is told to own them before the
        // first one goes in.
        list.SetOwnsItems(1);
        list.Add(new SelectableReportType(10, 0, u"Isotherm"));
        list.Add(new SelectableReportType(20, 5, u"Switched off"));
        list.Add(new SelectableReportType(30, 0, longName));
        list.Add(new SelectableReportType(40, 0, u"BET"));
        // Type 40 starts selected. With type 20 left out the rows are 10, 30, 40, so its tick
        // shows in row 2, not row 3.
        options.SelectReport(40);
    }
    // The hook lambdas capture locals of the test by reference, so they must not stay installed
    // once the test has returned.
    ~SelectSetup()
    {
        CReportTypeBase::SetOptionQuery(nullptr);
        plat::Dialog::SetModalHook(nullptr);
    }
};

// A toggled row reaches the options through pending messages, so the tests pump before reading
// them. Several rounds also cover messages that are posted while others are being handled.
void PumpSelect()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}


TEST(ReportSelect, SwitchedOffTypeIsNotOfferedAndRowsActOnTheirOwnType)
{
    SelectSetup setup;
    bool ran = false;
    // The hook plays the user. It runs inside DoModal, and the flag proves that it ran, since
    // otherwise none of its checks would count.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CReportSelectDlg&>(d);
        CMMCheckListBoxField* list = dlg.GetList();
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_EQ(dlg.GetNames(), (std::vector<CStr>{CStr(u"Isotherm"), CStr(u"Summary"), CStr(u"BET")}));
        EXPECT_EQ(list->GetCheck(0), 0);
        EXPECT_EQ(list->GetCheck(2), 1);
        // Row 1 is the telling case: used directly as an index into the type list it would hit
        // type 20, so both 30 and 20 are checked.
        list->ToggleCheck(1); // the row after the switched-off one: "Summary"
        PumpSelect();
        EXPECT_EQ(setup.options.IsReportSelected(30), 1);
        EXPECT_EQ(setup.options.IsReportSelected(20), 0);
        list->ToggleCheck(2);
        PumpSelect();
        EXPECT_EQ(setup.options.IsReportSelected(40), 0);
        list->ToggleCheck(0);
        PumpSelect();
        EXPECT_EQ(setup.options.IsReportSelected(10), 1);
        d.EndDialog(plat::IDCANCEL); // the changes stay: the options govern undoing
    });
    CReportSelectDlg dialog(nullptr, &setup.options);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(setup.options.IsReportSelected(30), 1);
    EXPECT_EQ(setup.options.IsReportSelected(10), 1);
}

TEST(ReportSelect, WideningForTheLongestNameIsLimitedAndMovesTheButtons)
{
    // Names that fit need no widening; one 700 pixels too wide widens by 600.
    EXPECT_LE(CReportSelectDlg::WideningFor(100, 200), 0);
    // The four results fit name width plus 30 minus list width, capped at 600: 170 + 30 - 200 is
    // 0, 180 gives 10, and 870 gives 700, cut to 600.
    EXPECT_EQ(CReportSelectDlg::WideningFor(170, 200), 0);
    EXPECT_EQ(CReportSelectDlg::WideningFor(870, 200), 600);
    EXPECT_EQ(CReportSelectDlg::WideningFor(180, 200), 10);
    // The gap between the buttons grows in steps of 2: nothing up to a widening of 5, then 2 at 6,
    // 4 at 8, and 6 from 10 on.
    const int gaps[][2] = {{1, 0}, {5, 0}, {6, 2}, {7, 2}, {8, 4}, {9, 4}, {10, 6}, {600, 6}};
    for (const auto& g : gaps)
        EXPECT_EQ(CReportSelectDlg::GapGrowth(g[0]), g[1]) << g[0];

    for (bool wide : {false, true}) {
        // 400 wide letters exceed the cap on any usual font, so the wide case checks the limit
        // rather than a measured text width.
        SelectSetup setup(wide ? std::u16string(400, u'W') : u"Summary");
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto& dlg = dynamic_cast<CReportSelectDlg&>(d);
            // The template's places, and what the dialog made of them.
            const plat::Rect list = dlg.MapDialogRect({7, 7, 7 + 186, 7 + 120});
            const plat::Rect ok = dlg.MapDialogRect({90, 140, 90 + 50, 140 + 14});
            const plat::Rect cancel = dlg.MapDialogRect({143, 140, 143 + 50, 140 + 14});
            const int grown = dlg.GetList()->GetRect().Width() - list.Width();
            EXPECT_EQ(grown, wide ? 600 : 0);
            // Of the 600 pixels, 6 go to the gap and the rest is halved: OK moves by (600 - 6) / 2
            // = 297, Cancel by 297 + 6 = 303.
            EXPECT_EQ(dlg.GetDlgItem(plat::IDOK)->GetRect().left - ok.left, wide ? 297 : 0);
            EXPECT_EQ(dlg.GetDlgItem(plat::IDCANCEL)->GetRect().left - cancel.left, wide ? 303 : 0);
            EXPECT_EQ(dlg.GetDlgItem(plat::IDCANCEL)->GetRect().Width(), cancel.Width());
            d.EndDialog(plat::IDOK);
        });
        CReportSelectDlg dialog(nullptr, &setup.options);
        dialog.DoModal(nullptr);
    }
}

} // namespace report_select_test
