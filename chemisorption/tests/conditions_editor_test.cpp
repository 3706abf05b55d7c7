// The editors of a sample's analysis conditions, run for real in an editor
// container: the conditions page with its pressure grid and the pages it
// opens, the gas page and the gas picker, loading conditions from a file,
// and the preparation page with its task list and the task selector.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <iterator>
#include <map>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/editors/CPreparationEditor.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/editors/CTaskBaseEditor.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CContainer.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "forms/tests/FormsFixture.h"
#include "adsorptives/CPTable.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/AdsorptiveLibraryData.h"
#include "adsorptives/AdsorptiveQuantities.h"
#include "foundation/CBaseUnits.h"
#include "platform/os/Files.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"
#include "platform/testing/Mnemonic.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/res/Resources.h"

namespace conditions_editor_test {

using chemitest::SampleFiles;
using formstest::Pump;

// The library of gases written into a folder (a path ending in "/") and
// used as the adsorptive folder while the object lives.
struct GasLibrary {
    explicit GasLibrary(const std::string& path)
    {
        std::filesystem::create_directories(path);
        EXPECT_GT(WriteAdsorptiveLibrary(CStr::FromUtf8(path)), 0u);
        SetAdsorptiveFolder(CStr::FromUtf8(path));
    }
    ~GasLibrary() { SetAdsorptiveFolder(CStr()); }
};

struct ConditionsEditor : SampleFiles {
    std::unique_ptr<chemitest::MessageRecorder> messages;
    std::unique_ptr<CChemStatSample> sample;
    CContainer* container = nullptr;

    void SetUp() override
    {
        SampleFiles::SetUp();
        formstest::MainFrame();
        messages = std::make_unique<chemitest::MessageRecorder>();
        sample = Sample("s.SMP");
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        if (container)
            container->Destroy();
        Pump();
        sample.reset();
        messages.reset();
        SampleFiles::TearDown();
    }
    CAnalysisConditions& Conditions() { return *sample->GetConditions(); }
    // The conditions page in a container of its own, as the full editor opens it.
    CAnalysisConditionsEditor* OpenPage()
    {
        container = new CContainer(&Conditions(), false);
        container->SetViewMode(1);
        EXPECT_TRUE(container->CreateFrame({0, 0, 700, 600}));
        Pump();
        return dynamic_cast<CAnalysisConditionsEditor*>(container->GetCurrentView());
    }
    void Click(CMMBaseView& view, uint32_t id)
    {
        auto* button = view.GetWnd() ? dynamic_cast<plat::Button*>(view.GetWnd()->GetDlgItem(int(id))) : nullptr;
        ASSERT_NE(button, nullptr) << id;
        button->Click();
        Pump();
    }
    template <class Page>
    Page* ChildPage(int index)
    {
        CContainer* child = container->GetChildContainer(index);
        return child ? dynamic_cast<Page*>(child->GetCurrentView()) : nullptr;
    }
};

TEST_F(ConditionsEditor, ThePageEditsTheTargetsAndTimesOfTheConditions)
{
    CAnalysisConditionsEditor* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 13015);
    CPTable* grid = page->GetGrid();
    ASSERT_NE(grid, nullptr);
    CChemStatPressureTable& targets = Conditions().GetTargets();
    EXPECT_EQ(grid->GetDataRowCount(), targets.GetCount());
    // The end column shows the stored targets in mmHg (stored / 1000).
    grid->OnCellChanged(0, CPTable::EndColumn, CStr(u"100"));
    EXPECT_DOUBLE_EQ(targets.GetAt(0).m_values[1], 0.1);
    ASSERT_TRUE(grid->AppendRow());
    ASSERT_EQ(targets.GetCount(), 2);
    EXPECT_DOUBLE_EQ(targets.GetAt(1).m_startPressure, 0.1);
    EXPECT_GT(targets.GetAt(1).m_values[1], 0.0);
    EXPECT_EQ(grid->GetDataRowCount(), 2);
    // An end below zero or equal to its neighbour's is refused.
    EXPECT_FALSE(grid->CheckCellValue(1, CPTable::EndColumn, CStr(u"-5")));
    EXPECT_FALSE(grid->CheckCellValue(1, CPTable::EndColumn, grid->GetCellText(0, CPTable::EndColumn)));
    EXPECT_TRUE(grid->CheckCellValue(1, CPTable::EndColumn, CStr(u"300")));
    EXPECT_TRUE(page->IsModified());

    // The interval field of a template without the equilibration button.
    auto* interval = dynamic_cast<CMMNumericEditField<unsigned short>*>(page->FindField(134));
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->GetMin(), 1);
    EXPECT_EQ(interval->GetMax(), 10000);
    // The pre-analysis time follows its switch.
    CMMField* time = page->FindField(14334);
    Conditions().PreAnalysisEvacuationSwitch() = 0;
    page->UpdateAllFields();
    EXPECT_FALSE(time->GetWnd()->IsEnabled());
    Conditions().PreAnalysisEvacuationSwitch() = 1;
    page->UpdateAllFields();
    EXPECT_TRUE(time->GetWnd()->IsEnabled());
}

TEST_F(ConditionsEditor, EachButtonOpensItsPageOnceAndShowsItAgain)
{
    CAnalysisConditionsEditor* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Click(*page, CAnalysisConditionsEditor::TemperatureButton);
    Click(*page, CAnalysisConditionsEditor::TemperatureButton);
    EXPECT_EQ(container->GetChildCount(), 1);
    EXPECT_EQ(container->FindChild(13018), 0);
    Click(*page, CAnalysisConditionsEditor::PreparationButton);
    Click(*page, CAnalysisConditionsEditor::FreeSpaceButton);
    Click(*page, CAnalysisConditionsEditor::DosingButton);
    Click(*page, CAnalysisConditionsEditor::TerminationButton);
    EXPECT_EQ(container->GetChildCount(), 5);
    EXPECT_NE(ChildPage<CPreparationEditor>(1), nullptr);
    Click(*page, CAnalysisConditionsEditor::PreparationButton);
    EXPECT_EQ(container->GetChildCount(), 5);
}

TEST_F(ConditionsEditor, ClosingTheGasPageEnablesThePickerOnlyWhenItWasEnabled)
{
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        if (complete)
            sample->SetStatus(CSampleBase::StatusComplete);
        CAnalysisConditionsEditor* page = OpenPage();
        ASSERT_NE(page, nullptr);
        plat::Window* picker = page->GetGasPicker()->GetWnd();
        EXPECT_EQ(page->GasPickerWasEnabled(), !complete);
        EXPECT_EQ(picker->IsEnabled(), !complete);
        Click(*page, CAnalysisConditionsEditor::GasPageButton);
        ASSERT_NE(page->GetGasPage(), nullptr);
        EXPECT_FALSE(picker->IsEnabled());
        Click(*page, CAnalysisConditionsEditor::GasPageButton);
        EXPECT_EQ(container->GetChildCount(), 1);
        page->GetGasPage()->Destroy();
        Pump();
        EXPECT_EQ(page->GetGasPage(), nullptr);
        EXPECT_EQ(picker->IsEnabled(), !complete);
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

// Gas Data... shows each value of every library gas beside its own unit:
// the molecular cross-sectional area in nm² (nitrogen's 0.162, hydrogen's
// 0.144), the hard-sphere diameter in the length unit in use, the manifold pressure in the
// pressure unit in use, the molecular weight in g/mol and the thermal
// conductivity relative to nitrogen's.
TEST_F(ConditionsEditor, GasDataShowsEveryLibraryGasInItsOwnUnits)
{
    const GasLibrary library(folder.Path("gases/"));
    CAnalysisConditionsEditor* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CChemiAdsorptiveCombo* picker = page->GetGasPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_GE(picker->GetCount(), 9);
    const std::u16string pressure = GetBaseUnits().GetUnitsLabel(CUnitsList(GasPressure_T::Instance()), true).Text();
    const std::u16string length = GetBaseUnits().GetUnitsLabel(CUnitsList(SmallLength_T::Instance()), true).Text();
    ASSERT_FALSE(pressure.empty());
    ASSERT_TRUE(length == u"Å" || length == u"nm" || length == u"µm") << CStr(length).ToUtf8();
    // The value fields and the labels beside them.
    const struct {
        int value, unit;
        std::u16string text;
    } labelled[] = {{102, 104, u"nm²"}, {122, 124, length}, {111, 113, pressure}, {132, 134, u"g/mol"},
                    {153, 154, u"(N₂ = 1)"}};
    // The values as this locale writes them.
    const std::map<std::u16string, double> areas = {{u"Nitrogen", 0.162}, {u"Hydrogen", 0.144}};
    int seen = 0;
    for (int i = 0; i < picker->GetCount(); ++i) {
        const std::u16string gas = picker->GetItemText(i).Text();
        SCOPED_TRACE(CStr(gas).ToUtf8());
        picker->plat::ComboBox::SetCurSel(i);
        picker->OnReflect(plat::Notify::SelChange);
        Pump();
        if (Conditions().GetAnalysisGas().GetAdsorptiveName().IsEmpty())
            continue; // the picker's entry of no gas
        ++seen;
        Click(*page, CAnalysisConditionsEditor::GasPageButton);
        CContainer* gasPage = page->GetGasPage();
        ASSERT_NE(gasPage, nullptr);
        CMMBaseView* view = gasPage->GetCurrentView();
        ASSERT_NE(view, nullptr);
        plat::Window* window = view->GetWnd();
        ASSERT_NE(window, nullptr);
        for (const auto& l : labelled) {
            plat::Window* value = window->GetDlgItem(l.value);
            plat::Window* unit = window->GetDlgItem(l.unit);
            ASSERT_NE(value, nullptr) << l.value;
            ASSERT_NE(unit, nullptr) << l.unit;
            EXPECT_EQ(CStr(unit->GetText()).ToUtf8(), CStr(l.text).ToUtf8()) << l.unit;
            // The label stands right of its field, on its line.
            EXPECT_GE(unit->GetRect().left, value->GetRect().right) << l.unit;
            EXPECT_LT(unit->GetRect().top, value->GetRect().bottom) << l.unit;
        }
        if (const auto area = areas.find(gas); area != areas.end()) {
            EXPECT_EQ(CStr(window->GetDlgItem(102)->GetText()).Trim().ToUtf8(),
                      DAdsorbateCSArea(area->second).GetValueText().Trim().ToUtf8());
        }
        EXPECT_TRUE(plat::SaveScreenshot(*gasPage, plat::TempFolder() + "gas_data_units.png"));
        gasPage->Destroy();
        Pump();
        ASSERT_EQ(page->GetGasPage(), nullptr);
    }
    EXPECT_GE(seen, 9);
}

TEST_F(ConditionsEditor, AConditionsFileReadsIntoTheConditionsAndABadOneChangesNothing)
{
    // A conditions file of its own.
    {
        CAnalysisConditions stored(&Manager(), FileAt("good.ANC"), 4);
        stored.Description() = CStr(u"Stored conditions");
        stored.PretreatmentEvacuationTime() = DPreAnalysisEvacTime(3.5);
        ASSERT_TRUE(stored.WriteTo(CFileSpec()));
    }
    // The same file with its target table damaged: the read fails after
    // the description and the first time were read.
    {
        std::ifstream in(folder.Path("good.ANC"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::u16string marker = u"Stored conditions";
        const std::string wide(reinterpret_cast<const char*>(marker.data()), marker.size() * 2);
        const double time = 3.5;
        const std::string record = wide + std::string(2, '\0') + std::string(reinterpret_cast<const char*>(&time), 8);
        const size_t at = bytes.find(record);
        ASSERT_NE(at, std::string::npos);
        // After the text, its terminator and the f64 time: the table's version and counts.
        const size_t table = at + record.size();
        for (size_t i = table; i < table + 6 && i < bytes.size(); ++i)
            bytes[i] = char(0xFF);
        std::ofstream out(folder.Path("bad.ANC"), std::ios::binary);
        out << bytes;
    }
    Conditions().Description() = CStr(u"Edited");
    Conditions().PretreatmentEvacuationTime() = DPreAnalysisEvacTime(1.25);
    EXPECT_FALSE(LoadConditionsFromFile(Conditions(), FileAt("bad.ANC")));
    EXPECT_EQ(Conditions().GetName().Text(), u"Edited");
    EXPECT_EQ(Conditions().PretreatmentEvacuationTime().GetValue(), 1.25);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->shown[0].text.find(u"bad.ANC"), std::u16string::npos);
    EXPECT_TRUE(LoadConditionsFromFile(Conditions(), FileAt("good.ANC")));
    EXPECT_EQ(Conditions().GetName().Text(), u"Stored conditions");
    EXPECT_EQ(Conditions().PretreatmentEvacuationTime().GetValue(), 3.5);
}

// --- the preparation page ---

struct PreparationPage : ConditionsEditor {
    CPreparationEditor* page = nullptr;
    std::vector<int> dialogs;  // template ids of the modal dialogs run
    void Open()
    {
        CAnalysisConditionsEditor* conditions = OpenPage();
        ASSERT_NE(conditions, nullptr);
        Click(*conditions, CAnalysisConditionsEditor::PreparationButton);
        page = ChildPage<CPreparationEditor>(0);
        ASSERT_NE(page, nullptr);
    }
    // Every modal dialog: the selector picks the catalogue index, task
    // dialogs end with OK.
    void Answer(int catalogueIndex, bool accept = true)
    {
        plat::Dialog::SetModalHook([this, catalogueIndex, accept](plat::Dialog& d) {
            if (auto* selector = dynamic_cast<CTaskSelector*>(&d)) {
                dialogs.push_back(CTaskSelector::TemplateId);
                selector->GetList()->SetCurSel(catalogueIndex, true);
                selector->OnOK();
                return;
            }
            auto* task = dynamic_cast<CTaskBaseEditor*>(&d);
            ASSERT_NE(task, nullptr);
            dialogs.push_back(int(task->GetTask().GetTaskKind()));
            accept ? task->OnOK() : task->OnCancel();
        });
    }
    std::vector<uint16_t> Kinds()
    {
        std::vector<uint16_t> kinds;
        CTaskList& list = Conditions().GetPreparation().GetTaskList();
        for (uint16_t i = 0; i < list.GetCount(); ++i)
            kinds.push_back(list.GetAt(i)->GetTaskKind());
        return kinds;
    }
};

TEST_F(PreparationPage, ALeakTestIntoAnEmptyListGetsAnEvacuationBeforeIt)
{
    Conditions().GetPreparation().GetTaskList().SetDefaults();
    Open();
    ASSERT_EQ(page->GetList()->GetCount(), 1);  // the end row
    EXPECT_EQ(dynamic_cast<plat::ListBox*>(page->GetList()->GetWnd())->GetTabStopPixels().size(), 5u);
    Answer(2);  // evacuation, flow, leak test, soak
    Click(*page, CPreparationEditor::InsertButton);
    EXPECT_EQ(dialogs, (std::vector<int>{CTaskSelector::TemplateId, TaskLeak, TaskEvacuation}));
    EXPECT_EQ(Kinds(), (std::vector<uint16_t>{TaskEvacuation, TaskLeak}));
    EXPECT_EQ(page->GetList()->GetCount(), 3);
    EXPECT_TRUE(page->IsModified());
}

TEST_F(PreparationPage, DeletingTheEvacuationAnEvacuationNeedsIsRefused)
{
    CTaskList& list = Conditions().GetPreparation().GetTaskList();
    list.SetDefaults();
    list.Append(new EvacuationTask(&Conditions()));
    list.Append(new LeakTask(&Conditions()));
    Open();
    page->GetList()->SetCurSel(0, true);
    Click(*page, CPreparationEditor::DeleteButton);
    EXPECT_EQ(Kinds(), (std::vector<uint16_t>{TaskEvacuation, TaskLeak}));
    ASSERT_EQ(messages->shown.size(), 1u);
    CStr leakName;
    list.GetAt(1)->GetTaskName(leakName);
    EXPECT_NE(messages->shown[0].text.find(leakName.Text()), std::u16string::npos);
    // The end row deletes nothing; a full list takes no further task.
    page->GetList()->SetCurSel(2, true);
    Click(*page, CPreparationEditor::DeleteButton);
    EXPECT_EQ(list.GetCount(), 2);
    while (list.GetCount() < CPreparationEditor::MaxTasks)
        list.Append(new EvacuationTask(&Conditions()));
    page->RefreshList();
    Answer(0);
    Click(*page, CPreparationEditor::InsertButton);
    EXPECT_EQ(list.GetCount(), CPreparationEditor::MaxTasks);
    EXPECT_EQ(messages->shown.size(), 2u);
}

TEST_F(PreparationPage, ACompletedSampleOpensTaskDialogsReadOnly)
{
    CTaskList& list = Conditions().GetPreparation().GetTaskList();
    list.SetDefaults();
    list.Append(new EvacuationTask(&Conditions()));
    for (uint16_t status : {CSampleBase::StatusNoData, CSampleBase::StatusComplete, CSampleBase::StatusEnteredByHand}) {
        SCOPED_TRACE(status);
        sample->SetStatus(status);
        Open();
        bool editable = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* task = dynamic_cast<CTaskBaseEditor*>(&d);
            ASSERT_NE(task, nullptr);
            editable = task->IsEditable();
            task->OnCancel();
        });
        page->EditTask(0);
        EXPECT_EQ(editable, status == CSampleBase::StatusNoData);
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

// Deleting an evacuation between a flow and a soak: refused with error
// 13113 when their gases differ, done when they run under one gas.
TEST_F(PreparationPage, DeletingTheEvacuationBetweenTwoGasesIsRefused)
{
    struct Case {
        const char16_t* flowGas;
        const char16_t* soakGas;
        bool deleted;
    };
    for (const Case& c : {Case{u"Argon", u"Helium", false}, Case{u"Argon", u"Argon", true}}) {
        SCOPED_TRACE(CStr(c.soakGas).ToUtf8());
        CTaskList& list = Conditions().GetPreparation().GetTaskList();
        list.SetDefaults();
        auto* flow = new FlowTask(&Conditions());
        flow->Gas().SetDescription(CStr(c.flowGas));
        list.Append(flow);
        list.Append(new EvacuationTask(&Conditions()));
        auto* soak = new SoakTask(&Conditions());
        soak->Gas().SetDescription(CStr(c.soakGas));
        list.Append(soak);
        messages->shown.clear();
        Open();
        page->GetList()->SetCurSel(1, true);
        Click(*page, CPreparationEditor::DeleteButton);
        if (c.deleted) {
            EXPECT_EQ(Kinds(), (std::vector<uint16_t>{TaskFlow, TaskSoak}));
            EXPECT_TRUE(messages->shown.empty());
        } else {
            EXPECT_EQ(Kinds(), (std::vector<uint16_t>{TaskFlow, TaskEvacuation, TaskSoak}));
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, CStr(CPreparationEditor::ErrorGasesNeedEvacuation).Text());
        }
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

// A flow whose gas is changed in its dialog to another gas than the soak
// after it gets an evacuation between them once the dialog is accepted.
TEST_F(PreparationPage, AFlowGasEditedAwayFromTheNextSoakGetsAnEvacuationAfterIt)
{
    // The gas library the task dialog's picker lists, in a folder of its own.
    const GasLibrary library(folder.Path("gases/"));
    CTaskList& list = Conditions().GetPreparation().GetTaskList();
    list.SetDefaults();
    auto* flow = new FlowTask(&Conditions());
    flow->Gas().SetDescription(CStr(u"Argon"));
    list.Append(flow);
    auto* soak = new SoakTask(&Conditions());
    soak->Gas().SetDescription(CStr(u"Argon"));
    list.Append(soak);
    Open();
    // The dialog asks before it keeps a gas other than its neighbour's: yes.
    messages->answer = CUserMessage::AnswerYes;
    bool picked = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* task = dynamic_cast<CTaskBaseEditor*>(&d);
        ASSERT_NE(task, nullptr);
        dialogs.push_back(int(task->GetTask().GetTaskKind()));
        if (task->GetTask().GetTaskKind() == TaskFlow) {
            CTaskGasPicker* gas = task->GetGasPicker();
            ASSERT_NE(gas, nullptr);
            for (int i = 0; i < gas->GetCount() && !picked; ++i)
                if (gas->GetItemText(i).Text() == u"Helium") {
                    gas->plat::ComboBox::SetCurSel(i);
                    gas->OnReflect(plat::Notify::SelChange);
                    picked = true;
                }
        }
        task->OnOK();
    });
    page->GetList()->SetCurSel(0, true);
    Click(*page, CPreparationEditor::EditButton);
    ASSERT_TRUE(picked);
    EXPECT_EQ(list.GetAt(0)->Gas().GetDescription().Text(), u"Helium");
    // The flow's dialog, then the new evacuation's.
    EXPECT_EQ(dialogs, (std::vector<int>{TaskFlow, TaskEvacuation}));
    EXPECT_EQ(Kinds(), (std::vector<uint16_t>{TaskFlow, TaskEvacuation, TaskSoak}));
    EXPECT_EQ(page->GetList()->GetCount(), 4);
    EXPECT_TRUE(page->IsModified());
}

// Insert on the empty end row appends the chosen task.
TEST_F(PreparationPage, InsertOnTheEndRowAppends)
{
    CTaskList& list = Conditions().GetPreparation().GetTaskList();
    list.SetDefaults();
    list.Append(new EvacuationTask(&Conditions()));
    list.Append(new LeakTask(&Conditions()));
    Open();
    ASSERT_EQ(page->GetList()->GetCount(), 3);
    page->GetList()->SetCurSel(2, true);
    Answer(0); // an evacuation
    Click(*page, CPreparationEditor::InsertButton);
    EXPECT_EQ(dialogs, (std::vector<int>{CTaskSelector::TemplateId, TaskEvacuation}));
    EXPECT_EQ(Kinds(), (std::vector<uint16_t>{TaskEvacuation, TaskLeak, TaskEvacuation}));
    // The row behind the new task (the end row) is selected.
    EXPECT_EQ(page->GetList()->GetCurSel(), 3);
}

// A leak test inserted at the top gets its evacuation while the list has
// room; inserted as the twentieth task it stands alone.
TEST_F(PreparationPage, ALeakTestInsertedAsTheTwentiethTaskGetsNoEvacuation)
{
    for (int before : {18, 19}) {
        SCOPED_TRACE(before);
        CTaskList& list = Conditions().GetPreparation().GetTaskList();
        list.SetDefaults();
        for (int i = 0; i < before; ++i)
            list.Append(new EvacuationTask(&Conditions()));
        dialogs.clear();
        Open();
        page->GetList()->SetCurSel(0, true);
        Answer(2); // a leak test
        Click(*page, CPreparationEditor::InsertButton);
        ASSERT_EQ(list.GetCount(), CPreparationEditor::MaxTasks);
        if (before == 18) {
            EXPECT_EQ(dialogs, (std::vector<int>{CTaskSelector::TemplateId, TaskLeak, TaskEvacuation}));
            EXPECT_EQ(list.GetAt(0)->GetTaskKind(), TaskEvacuation);
            EXPECT_EQ(list.GetAt(1)->GetTaskKind(), TaskLeak);
        } else {
            EXPECT_EQ(dialogs, (std::vector<int>{CTaskSelector::TemplateId, TaskLeak}));
            EXPECT_EQ(list.GetAt(0)->GetTaskKind(), TaskLeak);
            EXPECT_EQ(list.GetAt(1)->GetTaskKind(), TaskEvacuation);
        }
        container->Destroy();
        container = nullptr;
        Pump();
    }
}

// A range typed as a user types it: 50 Tab 50 Tab 400 Enter sets start,
// increment and end; the dose and interval columns, hidden here, take no
// focus. Every column's hint names its unit.
TEST_F(ConditionsEditor, TabPassesTheHiddenColumnsAndEveryHintNamesItsUnit)
{
    CAnalysisConditionsEditor* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CPTable* table = page->GetGrid();
    ASSERT_NE(table, nullptr);
    CMMGridField& grid = *table->GetGrid();
    const int first = grid.GetFixedColumnCount();
    ASSERT_EQ(grid.GetColumnWidth(first + CPTable::DoseColumn), 0);
    ASSERT_EQ(grid.GetColumnWidth(first + CPTable::IntervalColumn), 0);
    grid.SetFocusCell(grid.GetFixedRowCount(), first + CPTable::StartColumn);
    grid.SetFocus();
    Pump();
    plat::TypeText(&grid, u"50");
    plat::SendKey(&grid, plat::Key::Tab);
    plat::TypeText(&grid, u"50");
    plat::SendKey(&grid, plat::Key::Tab);
    plat::TypeText(&grid, u"400");
    plat::SendKey(&grid, plat::Key::Return);
    Pump();
    const CPressureData& range = Conditions().GetTargets().GetAt(0);
    EXPECT_DOUBLE_EQ(range.m_startPressure, 0.05);
    EXPECT_DOUBLE_EQ(range.m_pressureIncrement.GetValue(), 0.05);
    EXPECT_DOUBLE_EQ(range.m_values[1], 0.4);

    for (int c = first; c < grid.GetColumnCount(); ++c) {
        CMMBaseColumnInfo* info = grid.FindColumnInfo(c);
        ASSERT_NE(info, nullptr) << c;
        const std::string hint = info->GetHint().ToUtf8();
        EXPECT_EQ(hint.find('%'), std::string::npos) << c << ": " << hint;
        EXPECT_NE(hint, "()") << c;
    }
    EXPECT_TRUE(plat::SaveScreenshot(*container, plat::TempFolder() + "chemi_conditions_grid.png"));
}

// Tab from "Gas Data..." reaches the target grid at its first target cell,
// where typing goes at once: a range typed with Tab between its numbers
// from there is the grid's first range. (The focus once came first to the
// grid's corner heading cell, where typed digits were lost.) Under a window
// manager, as a user's keys reach the focused control.
TEST_F(ConditionsEditor, TabFromGasDataReachesTheFirstTargetCellAndTakesTheRangeTyped)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    CAnalysisConditionsEditor* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CMMGridField& grid = *page->GetGrid()->GetGrid();
    plat::Window* gasData = page->GetWnd()->GetDlgItem(12672);
    ASSERT_NE(gasData, nullptr);
    ASSERT_TRUE(SettleUntil(
        [&] {
            gasData->SetFocus();
            return plat::Window::GetFocus() == gasData;
        },
        4000));
    auto press = [&](int key) {
        plat::Window* focus = plat::Window::GetFocus();
        ASSERT_NE(focus, nullptr);
        plat::SendKey(focus, key);
        SettleUntil([] { return false; }, 50);
    };
    auto type = [&](const std::u16string& text) {
        plat::Window* focus = plat::Window::GetFocus();
        ASSERT_NE(focus, nullptr);
        plat::TypeText(focus, text);
        SettleUntil([] { return false; }, 50);
    };
    press(plat::Key::Tab);
    EXPECT_EQ(plat::Window::GetFocus(), static_cast<plat::Window*>(&grid));
    const int first = grid.GetFixedColumnCount();
    EXPECT_EQ(grid.GetFocusRow(), grid.GetFixedRowCount());
    EXPECT_EQ(grid.GetFocusColumn(), first + CPTable::StartColumn);
    type(u"50");
    press(plat::Key::Tab);
    type(u"50");
    press(plat::Key::Tab);
    type(u"400");
    press(plat::Key::Return);
    const CPressureData& range = Conditions().GetTargets().GetAt(0);
    EXPECT_DOUBLE_EQ(range.m_startPressure, 0.05);
    EXPECT_DOUBLE_EQ(range.m_pressureIncrement.GetValue(), 0.05);
    EXPECT_DOUBLE_EQ(range.m_values[1], 0.4);
    // Shift+Tab from the control after the grid comes back to its last
    // target cell, not to a heading.
    plat::Window* insert = page->GetWnd()->GetDlgItem(2162);
    ASSERT_NE(insert, nullptr);
    insert->SetFocus();
    SettleUntil([&] { return plat::Window::GetFocus() == insert; }, 2000);
    plat::SendKey(insert, plat::Key::Tab, true);
    SettleUntil([&] { return plat::Window::GetFocus() == &grid; }, 2000);
    EXPECT_EQ(plat::Window::GetFocus(), static_cast<plat::Window*>(&grid));
    EXPECT_GE(grid.GetFocusRow(), grid.GetFixedRowCount());
    EXPECT_GE(grid.GetFocusColumn(), first);
}

// Each control of a conditions page has a mnemonic of its own: Alt and a
// letter reaches one control ("d" was both "Gas Data..." and "Delete", "m"
// both the evacuation time and "Temperature...").
TEST(ConditionsPages, EachMnemonicBelongsToOneControl)
{
    for (const int id : {13013, 13014, 13015}) {
        const plat::res::DialogTemplate* page = plat::res::Dialog(id);
        ASSERT_NE(page, nullptr) << id;
        std::map<char, std::string> seen;
        for (const plat::res::ControlTemplate& control : page->controls) {
            const std::string& text = control.text;
            if (const char m = MnemonicOf(text)) {
                auto [at, added] = seen.emplace(m, text);
                EXPECT_TRUE(added) << id << ": '" << m << "' " << at->second << " / " << text;
            }
        }
    }
}

} // namespace conditions_editor_test

namespace conditions_editor_test {

// The pretreatment evacuation on the preparation page: every value shown
// names its unit beside it (time, vacuum, rate and pressure, with or without
// the vacuum set point and the evacuation rate of the unit's options), each
// with its label, none over another and all inside the page.
TEST_F(PreparationPage, EveryEvacuationValueShowsItsUnitBesideIt)
{
    const std::vector<std::vector<int32_t>> optionSets = {
        {}, {NChemiOption::VacuumSetPoint}, {NChemiOption::VacuumSetPoint, NChemiOption::EvacuationRate}};
    for (const auto& options : optionSets) {
        SCOPED_TRACE(options.size());
        if (options.empty())
            chemitest::UseOptions({});
        else if (options.size() == 1)
            chemitest::UseOptions({options[0]});
        else
            chemitest::UseOptions({options[0], options[1]});
        if (container) {
            container->Destroy();
            container = nullptr;
            Pump();
        }
        sample = Sample("units.SMP");
        Open();
        plat::Window* wnd = page->GetWnd();
        ASSERT_NE(wnd, nullptr);
        const CEvacuationOptions& evacuation = Conditions().GetPreparation().GetEvacuation();
        const bool setPoint = !options.empty();
        struct Value {
            int edit, label, unit;
            CStr units;
        };
        const Value values[] = {
            {615, 616, 617, CStr()},
            {618, 619, 120, setPoint ? evacuation.GetSetPoint().GetUnitsText() : evacuation.GetVacuumLevel().GetUnitsText()},
            {121, 122, 123, evacuation.GetRate().GetUnitsText()},
            {112, 113, 614, evacuation.GetPressure().GetUnitsText()},
        };
        std::vector<plat::Rect> shown;
        for (const Value& v : values) {
            plat::Window* edit = wnd->GetDlgItem(v.edit);
            ASSERT_NE(edit, nullptr) << v.edit;
            if (!edit->IsVisible())
                continue;
            plat::Window* label = wnd->GetDlgItem(v.label);
            plat::Window* unit = wnd->GetDlgItem(v.unit);
            ASSERT_NE(label, nullptr) << v.label;
            ASSERT_NE(unit, nullptr) << v.unit;
            EXPECT_TRUE(label->IsVisible()) << v.label;
            EXPECT_TRUE(unit->IsVisible()) << v.unit;
            CStr text(unit->GetText());
            text.Trim();
            EXPECT_FALSE(text.IsEmpty()) << "unit of " << v.edit;
            if (!v.units.IsEmpty()) {
                CStr expected = v.units;
                expected.Trim();
                EXPECT_EQ(text.ToUtf8(), expected.ToUtf8()) << "unit of " << v.edit;
            }
            for (plat::Window* w : {label, edit, unit})
                shown.push_back(w->GetRect());
        }
        // The rate shows only with its option; the vacuum and the pressure always.
        EXPECT_EQ(wnd->GetDlgItem(121)->IsVisible(), options.size() == 2);
        EXPECT_TRUE(wnd->GetDlgItem(618)->IsVisible());
        if (plat::Window* flag = wnd->GetDlgItem(110); flag && flag->IsVisible())
            shown.push_back(flag->GetRect());
        const plat::Rect client = wnd->GetClientRect();
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown[i].left, 0) << i;
            EXPECT_LE(shown[i].right, client.right) << i;
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const bool apart = shown[i].right <= shown[j].left || shown[j].right <= shown[i].left ||
                                   shown[i].bottom <= shown[j].top || shown[j].bottom <= shown[i].top;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
        EXPECT_TRUE(plat::SaveScreenshot(*container->GetChildContainer(0),
                                         plat::TempFolder() + "chemi_preparation_units_" +
                                             std::to_string(options.size()) + ".png"));
    }
    chemitest::UseOptions({});
}

} // namespace conditions_editor_test
