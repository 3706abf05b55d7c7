// The pages of the gas-adsorption analysis conditions, offscreen: the
// target-pressure page with the document's lock votes, the general page
// with its collection type, part pages and high-pressure switch, the second
// page built on the target-pressure page, and conditions loaded from a
// conditions file.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"
#include "adsorptives/CPTable.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "forms/CMMGridField.h"
#include "numeric/PSatTableEditor.h"
#include "platform/menu/PopupMenu.h"
#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/draw/DC.h"
#include "platform/window/Window.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace analysis_cond_editor_test {

using chemitest::TestDocument;
using formstest::Pump;

namespace {

// A holder of the document's file that answers the status query.
struct Holder : CBaseMMI {
    explicit Holder(Hub* hub) : CBaseMMI(hub) {}
    int OnRequest(const HubKey&, CBaseRequest* r) override
    {
        if (r->m_code == CBaseRequest::CodeStatusQuery)
            static_cast<CodeRequest*>(r)->m_value = status;
        return vote;
    }
    int vote = 2;
    uint16_t status = 0;
};

bool Enabled(CMMBaseView& page, int id)
{
    plat::Window* control = page.GetWnd() ? page.GetWnd()->GetDlgItem(id) : nullptr;
    return control && control->IsEnabled();
}

// Conditions of their own file, with the file's holder answering the
// status query; each case builds its page on them.
struct LockCase {
    OsTempFolder folder;
    CFileManager manager{CStr(u"Gas"), 1};
    CFileSpec file{CStr::FromUtf8(folder.Path("lock.ANC"))};
    std::unique_ptr<CGasAdsAnalysisCond> conditions;
    std::unique_ptr<Holder> holder;

    LockCase(int vote, uint16_t status)
    {
        chemitest::UseResourceTexts();
        conditions = std::make_unique<CGasAdsAnalysisCond>(&manager, file, 4);
        holder = std::make_unique<Holder>(&manager);
        holder->Register(0, file.GetFullPath(), 1);
        holder->vote = vote;
        holder->status = status;
    }
};

struct CondPages : ::testing::Test {
    gasadstest::EnglishNumbers english;  // the tests type "0.05"
    std::unique_ptr<chemitest::MessageRecorder> messages;
    std::unique_ptr<TestDocument> document;
    std::unique_ptr<CGasAdsAnalysisCond> conditions;
    CContainer* container = nullptr;
    OsTempFolder folder;

    void SetUp() override
    {
        chemitest::UseResourceTexts();
        SetAdsorptiveFolder(CStr::FromUtf8(folder.Path("")));
        formstest::MainFrame();
        messages = std::make_unique<chemitest::MessageRecorder>();
        InstallGasAdsConditionEditors();
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        if (container)
            container->Destroy();
        Pump();
        conditions.reset();
        document.reset();
        messages.reset();
        CGasAdsAnalysisCond::SetEditorOpener(nullptr);
        SetAdsorptiveFolder(CStr());
    }
    template <class Page>
    Page* Open(std::initializer_list<int32_t> options)
    {
        document = std::make_unique<TestDocument>(options);
        conditions = std::make_unique<CGasAdsAnalysisCond>(document.get());
        container = new CContainer(conditions.get(), false);
        container->SetViewMode(1);
        EXPECT_TRUE(container->CreateFrame({0, 0, 800, 600}));
        Pump();
        return dynamic_cast<Page*>(container->GetCurrentView());
    }
    void Click(CMMBaseView& view, int id)
    {
        auto* button = view.GetWnd() ? dynamic_cast<plat::Button*>(view.GetWnd()->GetDlgItem(id)) : nullptr;
        ASSERT_NE(button, nullptr) << id;
        button->Click();
        Pump();
    }
    template <class Page>
    Page* PageOf(int templateId)
    {
        const int index = container->FindChild(templateId);
        CContainer* child = container->GetChildContainer(index);
        return child ? dynamic_cast<Page*>(child->FindViewByTemplate(templateId)) : nullptr;
    }
};

} // namespace

TEST(PressTablePage, TheVoteAndStatusLockTheGridAndOneRowKeepsDeleteDisabled)
{
    chemitest::UseResourceTexts();
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    const CFileSpec file(CStr::FromUtf8(folder.Path("s.SMP")));
    for (int vote : {0, 1, 2})
        for (uint16_t status : {1, 2, 4, 8}) {
            SCOPED_TRACE("vote " + std::to_string(vote) + " status " + std::to_string(status));
            Holder holder(&manager);
            holder.Register(0, file.GetFullPath(), 1);
            holder.vote = vote;
            holder.status = status;
            TestDocument document({});
            CGasAdsAnalysisCond conditions(&document);
            CGasAdsPressTableEditor page(CGasAdsPressTableEditor::TemplateId, &manager, conditions.pressureTable,
                                         nullptr, file, conditions);
            ASSERT_NE(page.GetGrid(), nullptr);
            const uint16_t expected = vote == 0 ? 0 : vote == 1 ? status : 8;
            EXPECT_EQ(page.GetLockMask(), expected);
            const bool readOnly = expected == 1 || expected == 2 || expected == 4;
            EXPECT_EQ(page.GetGrid()->IsReadOnly(), readOnly);
            // A read-only grid offers no column menu.
            int tracked = 0;
            plat::PopupMenu::SetTrackHandler([&](plat::MenuHandle) {
                ++tracked;
                return 0;
            });
            page.GetGrid()->OnGridMouse(2, 1, CPTable::IncrementColumn + 1);
            plat::PopupMenu::SetTrackHandler(nullptr);
            EXPECT_EQ(tracked, readOnly ? 0 : 1);
        }
    // One row: delete stays disabled while the other row commands are on.
    TestDocument document({});
    CGasAdsAnalysisCond conditions(&document);
    CGasAdsPressTableEditor page(CGasAdsPressTableEditor::TemplateId, nullptr, conditions.pressureTable, nullptr,
                                 CFileSpec(), conditions);
    ASSERT_EQ(page.GetGrid()->GetDataRowCount(), 1);
    page.SetAbsoluteMode(false);
    EXPECT_FALSE(Enabled(page, CGasAdsPressTableEditor::DeleteButton));
    EXPECT_TRUE(Enabled(page, CGasAdsPressTableEditor::AppendButton));
    EXPECT_FALSE(page.GetGrid()->DeleteRow(0));
    ASSERT_TRUE(page.GetGrid()->AppendRow());
    page.SetAbsoluteMode(false);
    EXPECT_TRUE(Enabled(page, CGasAdsPressTableEditor::DeleteButton));
}

TEST(CondPageLocks, TheGeneralPageLocksByTheVoteAndTheStatus)
{
    for (bool fromHish : {false, true})
        for (int vote : {0, 1, 2})
            for (uint16_t status : {1, 2, 4, 8}) {
                SCOPED_TRACE(std::string(fromHish ? "imported description" : "own description") + " vote " +
                             std::to_string(vote) + " status " + std::to_string(status));
                LockCase c(vote, status);
                if (fromHish)
                    c.conditions->description = CStr(wformat(u"%s  (%s)") % CStr(8620) %
                                                     CGasAdsAnalysisCond::GetPropertyLibraryName());
                CGasAdsAnalysisCondEditor page(5180, *c.conditions, nullptr);
                // A refused query locks nothing.
                const uint16_t lock = vote == 0 ? 0 : status;
                EXPECT_EQ(page.GetStatus(), lock);
                const bool hish = fromHish && lock == 4;
                for (int id : {11503, 11504, 11515, 11500})
                    EXPECT_EQ(Enabled(page, id), (lock & 7) == 0) << id;
                EXPECT_EQ(Enabled(page, CGasAdsCondPages::AdsorptiveList), hish || (lock & 7) == 0);
                EXPECT_EQ(Enabled(page, CGasAdsAnalysisCondEditor::FileList), !hish && (lock & 3) == 0);
                for (int id : {11505, 11506, 11510, 11511, 11512, 11513, 11514})
                    EXPECT_EQ(Enabled(page, id), (lock & 4) == 0) << id;
                // Collecting by target pressures: no dosing page.
                EXPECT_FALSE(Enabled(page, CGasAdsCondPages::DosingButton));
                EXPECT_TRUE(Enabled(page, CGasAdsCondPages::AdsorptiveButton));
            }
}

TEST(CondPageLocks, TheSecondPageLocksOnlyWhenTheHolderAnswers)
{
    for (int vote : {0, 1, 2})
        for (uint16_t status : {1, 2, 4, 8}) {
            SCOPED_TRACE("vote " + std::to_string(vote) + " status " + std::to_string(status));
            LockCase c(vote, status);
            CPTAnalysisCondEditor page(5466, *c.conditions, nullptr);
            const uint16_t lock = vote == 1 ? status : 0;
            EXPECT_EQ(Enabled(page, CPTAnalysisCondEditor::FileList), (lock & 3) == 0);
            for (int id : {130, 11515, 11500})
                EXPECT_EQ(Enabled(page, id), (lock & 7) == 0) << id;
            // The part buttons are never locked.
            for (int id : {11510, 11511, 11512, 11513, 12672})
                EXPECT_TRUE(Enabled(page, id)) << id;
            const bool readOnly = vote == 1 && (status == 1 || status == 2 || status == 4);
            EXPECT_EQ(page.GetGrid()->IsReadOnly(), readOnly);
        }
}

TEST_F(CondPages, TheCollectionTypeEnablesItsButtonsAndCancelKeepsAModifiedDosingPage)
{
    auto* page = Open<CGasAdsAnalysisCondEditor>({1028, 1034});
    ASSERT_NE(page, nullptr);
    conditions->isoCollectType = 1;
    page->UpdateAllFields();
    page->GetCollectGroup()->ApplyRules();
    EXPECT_FALSE(Enabled(*page, CGasAdsAnalysisCondEditor::TableButton));
    EXPECT_FALSE(Enabled(*page, CGasAdsAnalysisCondEditor::OptionsButton));
    EXPECT_TRUE(Enabled(*page, CGasAdsCondPages::DosingButton));
    Click(*page, CGasAdsCondPages::DosingButton);
    auto* dosing = PageOf<CGasAdsDoseOptEditor>(5200);
    ASSERT_NE(dosing, nullptr);
    EXPECT_EQ(page->GetDosingEditor(), dosing);
    dosing->SetModified(true);

    // Back to the table: the question, and Cancel keeps dosing with its page.
    messages->answer = CUserMessage::AnswerCancel;
    conditions->isoCollectType = 0;
    page->OnCollectTypeClicked(nullptr);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->shown.back().text, CStr(CGasAdsAnalysisCondEditor::TextDiscardQuestion).Text());
    EXPECT_EQ(conditions->isoCollectType, 1);
    EXPECT_GE(container->FindChild(5200), 0);

    // Yes closes the page; its pointer goes with it.
    messages->answer = CUserMessage::AnswerYes;
    conditions->isoCollectType = 0;
    page->OnCollectTypeClicked(nullptr);
    Pump();
    EXPECT_EQ(conditions->isoCollectType, 0);
    EXPECT_LT(container->FindChild(5200), 0);
    EXPECT_EQ(page->GetDosingEditor(), nullptr);
}

TEST_F(CondPages, TheHighPressureSwitchForcesAnEnteredPoOnlyOnTheGeneralPage)
{
    struct Case {
        std::initializer_list<int32_t> options;
        bool general;
    };
    const Case cases[] = {{{1028}, true}, {{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general ? "general" : "second");
        auto* base = Open<CMMIEditor>(c.options);
        ASSERT_NE(base, nullptr);
        conditions->poAndT.poSource = PoAndTDC::MeasureEach;
        conditions->highPressure = 1;
        if (c.general) {
            auto* page = dynamic_cast<CGasAdsAnalysisCondEditor*>(base);
            ASSERT_NE(page, nullptr);
            page->OnHighPressureClicked(nullptr);
            EXPECT_EQ(conditions->poAndT.poSource, PoAndTDC::Enter);
        } else {
            auto* page = dynamic_cast<CPTAnalysisCondEditor*>(base);
            ASSERT_NE(page, nullptr);
            page->OnHighPressureClicked(nullptr);
            EXPECT_EQ(conditions->poAndT.poSource, PoAndTDC::MeasureEach);
            EXPECT_TRUE(page->GetGrid()->IsAbsoluteMode());
            // An open Po page is restricted instead.
            Click(*page, CGasAdsCondPages::PoAndTButton);
            ASSERT_NE(page->GetPoAndTEditor(), nullptr);
            EXPECT_EQ(page->GetPoAndTEditor()->GetTemplateId(), 5216);
        }
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

TEST_F(CondPages, EveryPartButtonOpensItsPageOnce)
{
    auto* page = Open<CGasAdsAnalysisCondEditor>({1028});
    ASSERT_NE(page, nullptr);
    const std::pair<int, int> buttons[] = {{11505, 5182}, {11510, 5212}, {11511, 5294},
                                           {11512, 5217}, {11513, 5214}, {11514, 5215}};
    for (auto [button, templateId] : buttons) {
        if (!Enabled(*page, button))
            continue;
        Click(*page, button);
        EXPECT_GE(container->FindChild(templateId), 0) << button;
    }
    const int children = container->GetChildCount();
    Click(*page, 11510);
    EXPECT_EQ(container->GetChildCount(), children);
    EXPECT_NE(page->GetTableEditor(), nullptr);
    EXPECT_NE(page->GetEquilibrationEditor(), nullptr);
}

TEST_F(CondPages, AConditionsFileReplacesTheAdsorptivesOnlyFromVersion10AndAFailedReadChangesNothing)
{
    CFileManager manager{CStr(u"Gas"), 1};
    CFileManager::SetApp(&manager);
    const CFileSpec file11(CStr::FromUtf8(folder.Path("n2.ANC")));
    const CFileSpec file9(CStr::FromUtf8(folder.Path("old.ANC")));
    struct Version9 : CGasAdsAnalysisCond {
        using CGasAdsAnalysisCond::CGasAdsAnalysisCond;
        uint8_t GetVersion() const override { return 9; }
        uint32_t GetStreamSize() const override { return CGasAdsAnalysisCond::GetStreamSize() - 2; }
        bool WriteBody(std::ostream& out) const override
        {
            std::ostringstream all(std::ios::binary);
            CGasAdsAnalysisCond::WriteBody(all);
            const std::string bytes = all.str();
            out.write(bytes.data(), std::streamsize(bytes.size() - 2));
            return bool(out);
        }
    };
    {
        CGasAdsAnalysisCond stored(&manager, file11, 4);
        stored.SetName(CStr(u"Eleven"));
        stored.adsorptive->SetName(CStr(u"From the file"));
        ASSERT_TRUE(stored.WriteTo(CFileSpec()));
        Version9 older(&manager, file9, 4);
        older.SetName(CStr(u"Nine"));
        older.adsorptive->SetName(CStr(u"Older file"));
        ASSERT_TRUE(older.WriteTo(CFileSpec()));
    }
    TestDocument document({});
    CGasAdsAnalysisCond target(&document);
    target.adsorptive->SetName(CStr(u"Own"));
    ASSERT_TRUE(LoadGasAdsConditionsFromFile(target, file9));
    EXPECT_EQ(target.GetName().ToUtf8(), "Nine");
    EXPECT_EQ(target.adsorptive->GetName().ToUtf8(), "Own");
    ASSERT_TRUE(LoadGasAdsConditionsFromFile(target, file11));
    EXPECT_EQ(target.GetName().ToUtf8(), "Eleven");
    EXPECT_EQ(target.adsorptive->GetName().ToUtf8(), "From the file");

    // A damaged file: its error, and the conditions as they were.
    const std::string damaged = folder.Path("bad.ANC");
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "not a sample file";
    }
    target.isoCollectType = 1;
    const std::string before = gasadstest::Bytes(target);
    const size_t shown = messages->shown.size();
    EXPECT_FALSE(LoadGasAdsConditionsFromFile(target, CFileSpec(CStr::FromUtf8(damaged))));
    EXPECT_EQ(gasadstest::Bytes(target), before);
    EXPECT_EQ(target.adsorptive->GetName().ToUtf8(), "From the file");
    EXPECT_GT(messages->shown.size(), shown);
    CFileManager::SetApp(nullptr);
}

TEST_F(CondPages, PicturesOfBothConditionsPagesWithEveryPartPageOpen)
{
    struct Case {
        const char* name;
        std::initializer_list<int32_t> options;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {"general", {1028}, {11505, 11506, 11510, 11511, 11512, 11513, 11514, 12672}},
        {"second", {1027, 7177}, {11507, 11510, 11511, 11512, 11513, 11514, 12672}},
        // The second page with the separate Po and temperature form.
        {"second_separate", {1027, 7177, 1044}, {11512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = Open<CMMIEditor>(c.options);
        ASSERT_NE(page, nullptr);
        for (int button : c.buttons)
            Click(*page, button);
        EXPECT_GE(container->GetChildCount(), int(c.buttons.size()) - 1);
        std::vector<plat::Window*> windows{container};
        for (int i = 0; i < container->GetChildCount(); ++i)
            windows.push_back(container->GetChildContainer(i));
        for (size_t i = 0; i < windows.size(); ++i) {
            // A part page's frame takes the size its page needs.
            const plat::Rect r = windows[i]->GetRect();
            if (r.right - r.left < 50 || r.bottom - r.top < 50)
                windows[i]->Move({0, 0, 640, 480});
            windows[i]->Show(true);
            Pump();
            const std::string path =
                plat::TempFolder() + "gasads_conditions_" + c.name + "_" + std::to_string(i) + ".png";
            std::remove(path.c_str());
            ASSERT_TRUE(plat::SaveScreenshot(*windows[i], path)) << path;
            plat::Image saved;
            ASSERT_TRUE(saved.LoadFromFile(path));
            EXPECT_GT(saved.CountPixelsNot(0xFFFFFF), 500) << path;
        }
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

TEST_F(CondPages, TheSeparateFormOpensSourcesItCannotShowAsOthers)
{
    struct Case {
        std::initializer_list<int32_t> options;
        uint16_t stored;
        uint16_t opened;
        bool modified;
    };
    const Case cases[] = {
        {{}, PoAndTDC::MeasurePort3, PoAndTDC::Enter, false},
        {{1054}, PoAndTDC::MeasureEach, PoAndTDC::MeasureInterval, true},
        {{}, PoAndTDC::MeasureEach, PoAndTDC::MeasureEach, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TestDocument owner(c.options);
        PoAndTDC options(&owner);
        options.poSource = c.stored;
        CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, nullptr, options, nullptr, CFileSpec(), false);
        EXPECT_EQ(options.poSource, c.opened);
        EXPECT_EQ(page.IsModified(), c.modified);
    }
    // Restricted: only the entered and calculated-from-temperature buttons.
    TestDocument owner({});
    PoAndTDC options(&owner);
    options.poSource = PoAndTDC::MeasureSample;
    CSeparatePoAndTEditor page(CSeparatePoAndTEditor::TemplateId, nullptr, options, nullptr, CFileSpec(), true);
    EXPECT_EQ(options.poSource, PoAndTDC::Enter);
    EXPECT_TRUE(Enabled(page, 12605));
    EXPECT_TRUE(Enabled(page, 12606));
    EXPECT_FALSE(Enabled(page, 12601));
    // Calculated from the temperature enters the temperature.
    page.SetRestricted(false);
    options.temperatureSource = PoAndTDC::CalculatedFromPo;
    page.GetPoGroup()->Button(12605)->SetCheck(true);
    page.GetPoGroup()->Button(12605)->OnClicked();
    EXPECT_EQ(options.poSource, PoAndTDC::CalculateFromT);
    EXPECT_EQ(options.temperatureSource, PoAndTDC::Entered);
    EXPECT_FALSE(Enabled(page, 12611));
}

TEST_F(CondPages, TheGridsColumnMenuFillsAndClearsItsColumn)
{
    auto* page = Open<CPTAnalysisCondEditor>({1047});
    ASSERT_NE(page, nullptr);
    CPressureTableBase& table = conditions->pressureTable;
    while (table.GetCount() > 0)
        table.RemoveAt(uint16_t(table.GetCount() - 1));
    const double ends[] = {0.1, 0.2, 0.3};
    for (int i = 0; i < 3; ++i) {
        CPressureData row;
        row.m_values[1] = ends[i];
        row.m_doseIncrement = DDoseIncrement(2.5);
        row.m_interval = UIEquilibrationInterval(uint16_t(40 + 5 * i));
        table.Append(row);
    }
    CPTable* grid = page->GetGrid();
    grid->Rebuild();
    page->SetModified(false);
    Pump();
    ASSERT_EQ(grid->GetDataRowCount(), 3);
    // Each heading names its column's unit on a second line; the dose, a
    // quantity without a unit, keeps its title alone.
    const std::u16string headings[] = {u"Start\n(P/Po)", u"Increment\n(P/Po)", u"Dose", u"Interval\n(s)",
                                       u"Target\n(P/Po)"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(CStr(grid->GetGrid()->GetItemText(0, c + 1)).ToUtf8(), CStr(headings[c]).ToUtf8()) << c;

    // The right button on a data cell: the menu of its column, and the
    // command the user picks.
    std::vector<int> offered;
    int pick = 0;
    plat::PopupMenu::SetTrackHandler([&](plat::MenuHandle menu) {
        offered.clear();
        for (int i = 0; i < menu.ItemCount(); ++i)
            offered.push_back(menu.ItemId(i));
        return pick;
    });
    auto rightClick = [&](int row, int column, int command) {
        pick = command;
        offered.clear();
        EXPECT_TRUE(grid->GetGrid()->SendCellClick(row + 1, column + 1, 2));
        Pump();
    };
    // The fill dialog: its prompt and message, the typed value, OK or Cancel.
    std::u16string prompt, message;
    std::u16string typed;
    bool ok = true;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& form = dynamic_cast<CMessageFormDlg&>(d);
        prompt = form.GetDlgItem(int(CPTableColumnEditor::LabelId))->GetText();
        message = form.StatusBar().GetSimpleText();
        CMMField* field = form.FindField(CPTableColumnEditor::EditId);
        ASSERT_NE(field, nullptr);
        field->GetWnd()->SetText(typed);
        field->CommitChange();
        ok ? form.OnOK() : form.OnCancel();
        // A value the dialog refuses would leave it open, waiting for a user.
        if (!form.IsEnded()) {
            ADD_FAILURE() << "the fill dialog refused " << plat::Utf16ToUtf8(typed);
            form.OnCancel();
        }
    });
    const std::vector<int> commands{CPTable::FillSelected, CPTable::FillAll, CPTable::ClearSelected,
                                    CPTable::ClearAll};

    // Fill every row's increment; Cancel first changes nothing.
    typed = u"0.05";
    ok = false;
    rightClick(1, CPTable::IncrementColumn, CPTable::FillAll);
    EXPECT_EQ(offered, commands);
    for (uint16_t i = 0; i < 3; ++i)
        EXPECT_EQ(table.GetAt(i).m_pressureIncrement.GetValue(), 0.0);
    EXPECT_FALSE(page->IsModified());
    ok = true;
    rightClick(1, CPTable::IncrementColumn, CPTable::FillAll);
    EXPECT_EQ(prompt, CStr(8244).Text());
    EXPECT_EQ(message, CStr(3081).Text());
    for (uint16_t i = 0; i < 3; ++i)
        EXPECT_NEAR(table.GetAt(i).m_pressureIncrement.GetValue(), 0.05, 1e-12) << i;
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(grid->GetCellText(2, CPTable::IncrementColumn), grid->GetCellText(0, CPTable::IncrementColumn));

    // Fill the selected dose cells only.
    typed = u"7.5";
    grid->GetGrid()->SetSelectedRange(2, CPTable::DoseColumn + 1, 3, CPTable::DoseColumn + 1);
    rightClick(1, CPTable::DoseColumn, CPTable::FillSelected);
    EXPECT_EQ(prompt, CStr(8245).Text());
    EXPECT_EQ(message, CStr(3080).Text());
    EXPECT_DOUBLE_EQ(table.GetAt(0).m_doseIncrement.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(table.GetAt(1).m_doseIncrement.GetValue(), 7.5);
    EXPECT_DOUBLE_EQ(table.GetAt(2).m_doseIncrement.GetValue(), 7.5);

    // Clear the one dose cell the left button chose.
    ASSERT_TRUE(grid->GetGrid()->SendCellClick(1, CPTable::DoseColumn + 1, 1));
    rightClick(0, CPTable::DoseColumn, CPTable::ClearSelected);
    EXPECT_EQ(table.GetAt(0).m_doseIncrement.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(table.GetAt(2).m_doseIncrement.GetValue(), 7.5);

    // The interval column has its own menu; resetting every row holds the
    // cleared value to the interval's range.
    rightClick(2, CPTable::IntervalColumn, CPTable::ClearAll);
    EXPECT_EQ(offered, commands);
    UIEquilibrationInterval cleared;
    cleared.ParseAndSet(CStr());
    for (uint16_t i = 0; i < 3; ++i)
        EXPECT_EQ(table.GetAt(i).m_interval.GetValue(), cleared.GetValue()) << i;

    // The start and end columns offer no menu.
    for (int column : {int(CPTable::StartColumn), int(CPTable::EndColumn)}) {
        rightClick(0, column, CPTable::ClearAll);
        EXPECT_TRUE(offered.empty()) << column;
    }
    EXPECT_NEAR(table.GetAt(2).m_values[1], 0.3, 1e-12);
    plat::PopupMenu::SetTrackHandler(nullptr);
}

// The Po and temperature button opens the layout the model's options name,
// with the form the page asks for; a layout that both forms open shows only
// the groups of the form on it.
TEST_F(CondPages, ThePoAndTemperatureLayoutsOfEveryModelOpenWithOnlyTheirFormsGroups)
{
    struct Case {
        const char* name;
        bool second;
        std::initializer_list<int32_t> options;
        int templateId;
        bool separate;
        std::initializer_list<int> shown;
        std::initializer_list<int> hidden;
    };
    const Case cases[] = {
        {"general 1054", false, {1028, 1054}, 5219, false, {11710, 11719, 11720}, {12600, 12606, 12610, 12615, 12616}},
        {"general 1029", false, {1028, 1029}, 5030, false, {11710, 11719}, {11762, 11770, 12600, 12611}},
        {"general 1029 nine", false, {1028, 1029, 1032}, 5030, false, {11762, 11770}, {11710, 11719, 12600}},
        {"second 1032", true, {1032}, 5030, false, {11762, 11770}, {11710, 12600, 12610}},
        {"second 1049", true, {1049}, 5217, false, {11710}, {12600, 12610, 12615}},
        // Option 1054 offers no Po measured for each point.
        {"second separate 1049 1054", true, {1044, 1049, 1054}, 5219, true,
         {12601, 12607, 12610, 12611, 12616}, {12600, 11710, 11719, 11720, 11729, 11744, 11753}},
        {"second separate 1049", true, {1044, 1049}, 5217, true, {12600, 12607, 12611}, {11710, 11720, 11753}},
        {"second separate 1032", true, {1044, 1032}, 5030, true, {12600, 12606, 12610},
         {12607, 11710, 11762, 11770, 11720}},
        {"second separate", true, {1044}, 5510, true, {12600, 12606, 12615}, {12607}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages->shown.clear();
        CMMBaseView* page = c.second ? static_cast<CMMBaseView*>(Open<CPTAnalysisCondEditor>(c.options))
                                     : static_cast<CMMBaseView*>(Open<CGasAdsAnalysisCondEditor>(c.options));
        ASSERT_NE(page, nullptr);
        Click(*page, CGasAdsCondPages::PoAndTButton);
        CPoAndTEditor* form = c.second ? static_cast<CPTAnalysisCondEditor*>(page)->GetPoAndTEditor()
                                       : static_cast<CGasAdsAnalysisCondEditor*>(page)->GetPoAndTEditor();
        ASSERT_NE(form, nullptr) << messages->shown.size() << " messages shown";
        EXPECT_EQ(form->GetTemplateId(), c.templateId);
        EXPECT_EQ(dynamic_cast<CSeparatePoAndTEditor*>(form) != nullptr, c.separate);
        for (int id : c.shown) {
            plat::Window* control = form->GetWnd()->GetDlgItem(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(control->IsShownFlag()) << id;
        }
        for (int id : c.hidden) {
            plat::Window* control = form->GetWnd()->GetDlgItem(id);
            EXPECT_TRUE(!control || !control->IsShownFlag()) << id;
        }
        EXPECT_TRUE(messages->shown.empty());
        // The form's group works on its layout.
        if (auto* separate = dynamic_cast<CSeparatePoAndTEditor*>(form)) {
            CMMRadioButton* fromT = separate->GetPoGroup()->Button(12605);
            ASSERT_NE(fromT, nullptr);
            fromT->SetCheck(true);
            fromT->OnClicked();
            EXPECT_EQ(separate->GetPoOption(), int(CSeparatePoAndTEditor::CalculateFromTOption));
        } else {
            auto* combined = dynamic_cast<CCombinedPoAndTEditor*>(form);
            ASSERT_NE(combined, nullptr);
            EXPECT_FALSE(combined->IsEmpty());
        }
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

// The range texts of a Po form follow what the Po-versus-temperature table
// page left when it closes.
TEST_F(CondPages, ClosingThePsatTablePageRefreshesThePoFormsRangeTexts)
{
    LockCase c(2, 0);
    formstest::MainFrame();
    container = new CContainer(c.conditions.get(), false);
    container->SetViewMode(1);
    ASSERT_TRUE(container->CreateFrame({0, 0, 800, 600}));
    Pump();
    CMMBaseView* page = dynamic_cast<CMMBaseView*>(container->GetCurrentView());
    ASSERT_NE(page, nullptr);
    Click(*page, CGasAdsCondPages::PoAndTButton);
    CPoAndTEditor* form = nullptr;
    if (auto* general = dynamic_cast<CGasAdsAnalysisCondEditor*>(page))
        form = general->GetPoAndTEditor();
    else if (auto* second = dynamic_cast<CPTAnalysisCondEditor*>(page))
        form = second->GetPoAndTEditor();
    ASSERT_NE(form, nullptr);
    CContainer* frame = form->GetContainer();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(form->OnEditPsatTable(nullptr), 1);
    const int index = frame->FindChild(PSatTableEditor::TemplateId);
    ASSERT_GE(index, 0);
    auto text = [&](int id) { return CStr(form->GetWnd()->GetDlgItem(id)->GetText()); };

    PoAndTDC& options = c.conditions->poAndT;
    options.psatVsT.Clear();
    options.psatVsT.AddPoint(100.0, 70.0);
    options.psatVsT.AddPoint(900.0, 80.0);
    EXPECT_FALSE(text(11755) == CPoAndTEditor::PressureRangeText(options.psatVsT));
    frame->GetChildContainer(index)->Destroy();
    Pump();
    EXPECT_TRUE(text(11755) == CPoAndTEditor::PressureRangeText(options.psatVsT));
    EXPECT_TRUE(text(11756) == CPoAndTEditor::TemperatureRangeText(options.psatVsT));
    container->Destroy();
    container = nullptr;
    Pump();
}

TEST_F(CondPages, ThePsatGasButtonOfTheSeparateFormOpensTheGasPageOnce)
{
    auto* page = Open<CPTAnalysisCondEditor>({1044});
    ASSERT_NE(page, nullptr);
    Click(*page, CGasAdsCondPages::PoAndTButton);
    auto* form = dynamic_cast<CSeparatePoAndTEditor*>(page->GetPoAndTEditor());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GetLocalPicker(), nullptr);
    // The button belongs to the Psat gas choice.
    EXPECT_FALSE(Enabled(*form, 12615));
    CMMRadioButton* psat = form->GetPoGroup()->Button(12604);
    psat->SetCheck(true);
    psat->OnClicked();
    ASSERT_TRUE(Enabled(*form, 12615));
    EXPECT_TRUE(form->GetLocalPicker()->IsEnabled());

    // The gas page opens in the frame of the form.
    CContainer* frame = form->GetContainer();
    ASSERT_NE(frame, nullptr);
    const int templateId = conditions->psatAdsorptive->GetEditorTemplateId();
    const int children = frame->GetChildCount();
    Click(*form, 12615);
    const int index = frame->FindChild(templateId);
    ASSERT_GE(index, 0);
    CContainer* gasPage = frame->GetChildContainer(index);
    ASSERT_NE(form->GetPsatAdsorptiveEditor(), nullptr);
    EXPECT_EQ(gasPage->FindViewByTemplate(templateId), form->GetPsatAdsorptiveEditor());
    EXPECT_EQ(gasPage->GetText(), CStr(CSeparatePoAndTEditor::TextPsatAdsorptiveTitle).Text());
    EXPECT_FALSE(form->GetLocalPicker()->IsEnabled());
    EXPECT_EQ(frame->GetChildCount(), children + 1);
    Click(*form, 12615);
    EXPECT_EQ(frame->GetChildCount(), children + 1);

    // Closing the gas page gives the picker back.
    gasPage->Destroy();
    Pump();
    EXPECT_EQ(form->GetPsatAdsorptiveEditor(), nullptr);
    EXPECT_TRUE(form->GetLocalPicker()->IsEnabled());
    EXPECT_LT(frame->FindChild(templateId), 0);
}

} // namespace analysis_cond_editor_test
