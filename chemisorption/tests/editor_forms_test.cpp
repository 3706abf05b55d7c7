// The basic forms of the chemisorption documents, the report-options form,
// the metal table editor, the stoichiometry dialog and the point-pair
// grids, run for real offscreen.

#include <gtest/gtest.h>
#include <fstream>
#include <list>
#include <map>
#include <memory>

#include "chemisorption/editors/CChemPTable.h"
#include "chemisorption/editors/CChemStatBasicEditors.h"
#include "chemisorption/documents/CChemStatDefaultSample.h"
#include "chemisorption/editors/CChemStatROEditor.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/MetalSubset.h"
#include "chemisorption/ChemiEditorServices.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/editors/MetalTableEditor.h"
#include "chemisorption/editors/StoParamEditor.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CContainer.h"
#include "foundation/CLogger.h"
#include "platform/window/Controls.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMGridField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/tests/FormsFixture.h"
#include "platform/grid/Grid.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"

namespace editor_forms_test {

using chemitest::SampleFiles;
using chemitest::UseOptions;
using formstest::Pump;

struct EditorForms : SampleFiles {
    std::vector<CContainer*> windows;
    // Samples live until their windows are gone: a closing page still
    // reaches its data.
    std::list<std::unique_ptr<CChemStatSample>> kept;
    std::unique_ptr<CChemStatSample>& Keep(std::unique_ptr<CChemStatSample> sample)
    {
        kept.push_back(std::move(sample));
        return kept.back();
    }
    void SetUp() override
    {
        SampleFiles::SetUp();
        formstest::MainFrame();
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        for (CContainer* w : windows)
            w->Destroy();
        Pump();
        kept.clear();
        SampleFiles::TearDown();
    }
    CContainer* Open(CCoordSubset* document, int mode = 0)
    {
        auto* c = new CContainer(document, false);
        c->SetViewMode(mode);
        EXPECT_TRUE(c->CreateFrame({0, 0, 700, 600}));
        windows.push_back(c);
        Pump();
        return c;
    }
    static bool Shown(Editor* page, int id)
    {
        plat::Window* w = page ? page->GetDlgItem(id) : nullptr;
        return w && w->IsShownFlag();
    }
};

TEST_F(EditorForms, TheDegasSelectorIsShownOnlyWithOption4096AndTheProgramSwitch)
{
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        if (option)
            UseOptions({NChemiOption::DegasInSample});
        auto& sample = Keep(Sample(option ? "with.SMP" : "without.SMP"));
        auto method = std::make_unique<CChemStatMethod>(&Manager(), FileAt(option ? "w.MTH" : "wo.MTH"), 4);
        method->FinishConstruction(false);
        CChemStatDefaultSample defaults(&Manager(), FileAt(option ? "d1.SMP" : "d0.SMP"), 4);
        defaults.FinishConstruction(true);
        for (CCoordSubset* document : {static_cast<CCoordSubset*>(sample.get()),
                                       static_cast<CCoordSubset*>(method.get()),
                                       static_cast<CCoordSubset*>(&defaults)}) {
            Editor* page = Open(document)->GetCurrentView();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(Shown(page, 10002), option);
            EXPECT_EQ(Shown(page, 10003), option);
            EXPECT_TRUE(Shown(page, 10005));
            EXPECT_TRUE(Shown(page, 10009));
        }
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        Pump();
    }
}

// A method chosen in the sample form's picker gives the sample its
// settings: the labels show the method's prompts and the form is modified;
// a file that is no method changes nothing and is reported.
TEST_F(EditorForms, AMethodChosenInTheSampleFormLabelsItsPromptsOrIsReported)
{
    UseOptions({});
    // The method folder as the file manager lists it: both files, of the
    // sample information's kind.
    struct MethodRows : CFolderAttrCacheBase {
        CStr folder, typeName;
        const CStr& GetFolder() const override { return folder; }
        bool IsValid() const override { return true; }
        int ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>&,
                      const std::vector<FileAttrValue>&) override
        {
            for (const char16_t* name : {u"bet.MTH", u"broken.MTH"}) {
                FileListRow row;
                row.fileName = CStr(name);
                row.description = CStr(name);
                row.typeName = typeName;
                out.push_back(row);
            }
            return 0;
        }
        void GetFileAttributes(const CFileSpec&, std::vector<FileAttrValue>&) override {}
        CStr GetFileAttribute(const CFileSpec&, uint16_t) override { return CStr(); }
        int64_t GetCachedFileTime(const CFileSpec&) override { return 0; }
        bool SetFileAttribute(const CFileSpec&, const FileAttrValue&) override { return false; }
    };
    Manager().SetAttributeCacheFactory([this](const CStr& f, const std::vector<FileAttrValue>&) {
        auto rows = std::make_unique<MethodRows>();
        rows->folder = f;
        rows->typeName = Manager().GetTypeName(CChemStatSampleInfo::SubsetId);
        return rows;
    });
    {
        CChemStatMethod method(&Manager(), FileAt("bet.MTH"), 4);
        method.FinishConstruction(false);
        method.GetInfo()->SetPrompt(1, CStr(u"Catalyst"));
        method.GetInfo()->SetPrompt(2, CStr(u"Operator"));
        method.GetInfo()->SetPromptOff(2, false);
        ASSERT_TRUE(method.WriteTo(CFileSpec()));
    }
    std::ofstream(folder.Path("broken.MTH")) << "not a method";
    files->FindDirectoryInfo(2)->folder = FileAt("x.MTH"); // the methods' folder
    auto& sample = Keep(Sample("chosen.SMP"));
    sample->GetInfo()->SetPrompt(1, CStr(u"Sample"));
    auto* page = dynamic_cast<CChemStatBasicSampleEditor*>(Open(sample.get())->GetCurrentView());
    ASSERT_NE(page, nullptr);
    CMethodCombo* picker = page->GetMethodPicker();
    ASSERT_NE(picker, nullptr);
    auto choose = [&](const char16_t* name) {
        for (int i = 0; i < picker->GetCount(); ++i)
            if (picker->GetItemText(i).Text() == name) {
                picker->plat::ComboBox::SetCurSel(i);
                picker->OnReflect(plat::Notify::SelChange);
                return true;
            }
        return false;
    };
    EXPECT_EQ(page->GetDlgItem(1000)->GetText(), u"Sample");
    page->SetModified(false);
    ASSERT_TRUE(choose(u"broken.MTH"));
    EXPECT_EQ(page->GetDlgItem(1000)->GetText(), u"Sample");
    EXPECT_FALSE(page->IsModified());
    bool named = false;
    for (const auto& m : CLogger::Get().GetQueue())
        named = named || m.text.Text().find(u"broken.MTH") != std::u16string::npos;
    EXPECT_TRUE(named);
    ASSERT_TRUE(choose(u"bet.MTH"));
    EXPECT_EQ(page->GetDlgItem(1000)->GetText(), u"Catalyst");
    EXPECT_EQ(page->GetDlgItem(1031)->GetText(), u"Operator");
    EXPECT_EQ(sample->GetInfo()->GetPrompt(1).Text(), u"Catalyst");
    EXPECT_TRUE(page->IsModified());
}

TEST_F(EditorForms, TheFillerRodFieldsFollowOption4099AndTheirSwitch)
{
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        UseOptions(option ? std::initializer_list<int32_t>{4099} : std::initializer_list<int32_t>{});
        auto& sample = Keep(Sample(option ? "r1.SMP" : "r0.SMP"));
        CChemStatReportOptions& options = *sample->GetReportOptions();
        options.UseFillerRod() = 1;
        auto* c = new CContainer(sample.get(), false);
        windows.push_back(c);
        c->SetViewMode(0);
        ASSERT_TRUE(c->CreateFrame({0, 0, 700, 600}));
        ASSERT_TRUE(OpenChemStatROEditor(options, c));
        auto* page = dynamic_cast<CChemStatROEditor*>(c->Pages().back());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(page, 11160), option);
        EXPECT_EQ(Shown(page, 11163), option);
        options.UseFillerRod() = 0;
        page->UpdateAllFields();
        EXPECT_FALSE(Shown(page, 11163));
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        Pump();
    }
}

// The report-options picker of the basic sample form (10009) reads a chosen
// options file into the sample's report options; a browse that chooses no
// file changes nothing, and a file that cannot be read is reported with its
// path.
TEST_F(EditorForms, TheReportOptionsPickerReadsTheChosenFileIntoTheSample)
{
    chemitest::MessageRecorder messages;
    const CReportListBase* list = files->GetReportList(501);
    ASSERT_NE(list, nullptr);
    {
        CChemStatReportOptions stored(&Manager(), FileAt("stored.RPO"), 4, *list);
        stored.Description() = CStr(u"Stored options");
        stored.ClearSelection();
        stored.SelectReport(1002);
        stored.SelectReport(1005);
        stored.UseFillerRod() = 0;
        ASSERT_TRUE(stored.WriteTo(CFileSpec()));
    }
    std::ofstream(folder.Path("broken.RPO"), std::ios::binary) << "no report options in here";
    auto& sample = Keep(Sample("picked.SMP"));
    CChemStatReportOptions& options = *sample->GetReportOptions();
    options.Description() = CStr(u"Edited options");
    options.ClearSelection();
    options.SelectReport(1001);
    options.UseFillerRod() = 1;
    auto* page = dynamic_cast<CChemStatBasicSampleEditor*>(Open(sample.get())->GetCurrentView());
    ASSERT_NE(page, nullptr);
    auto* picker = dynamic_cast<CFileSelectComboField*>(page->GetDlgItem(10009));
    ASSERT_NE(picker, nullptr);
    CStr answer;
    bool chosen = false;
    CComboAddBrowseCtrl::SetBrowseRunner([&](const SComboBrowseRequest& request, CStr& out) {
        EXPECT_TRUE(CFileSpec(CStr(u"x.RPO")).HasExtensionOf(request.pattern)) << request.pattern.ToUtf8();
        out = answer;
        return chosen;
    });
    auto browse = [&](bool ok, const std::string& name) {
        chosen = ok;
        answer = name.empty() ? CStr() : FileAt(name).GetFullPath();
        for (int i = 0; i < picker->GetCount(); ++i)
            if (picker->GetItemText(i).Text().find(CStr(CComboAddBrowseCtrl::BrowseTextId).Text()) !=
                std::u16string::npos) {
                picker->plat::ComboBox::SetCurSel(i);
                picker->OnReflect(plat::Notify::SelChange);
                return true;
            }
        return false;
    };
    auto selected = [&options] {
        std::vector<uint16_t> kinds;
        for (uint16_t kind = 1000; kind <= 1030; ++kind)
            if (options.IsReportSelected(kind))
                kinds.push_back(kind);
        return kinds;
    };

    // Cancelled: no file, nothing changes.
    page->SetModified(false);
    ASSERT_TRUE(browse(false, ""));
    EXPECT_EQ(selected(), (std::vector<uint16_t>{1001}));
    EXPECT_EQ(options.GetDescription().Text(), u"Edited options");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(page->IsModified());

    // A file that holds no report options: the file error with its path.
    ASSERT_TRUE(browse(true, "broken.RPO"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(u"broken.RPO"), std::u16string::npos)
        << CStr(messages.shown[0].text).ToUtf8();

    // A stored options file: its selection, description and filler-rod flag.
    ASSERT_TRUE(browse(true, "stored.RPO"));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(selected(), (std::vector<uint16_t>{1002, 1005}));
    EXPECT_EQ(options.GetDescription().Text(), u"Stored options");
    EXPECT_EQ(options.UseFillerRod(), 0);
    EXPECT_TRUE(page->IsModified());
    CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
}

// --- metals ---

struct MetalEditors : EditorForms {
    std::unique_ptr<MetalSubset> library;
    CContainer* sampleWindow = nullptr;
    MetalTableEditor* libraryPage = nullptr;
    MetalTableEditor* samplePage = nullptr;
    void TearDown() override
    {
        // The library's window goes with the library, before the samples.
        library.reset();
        EditorForms::TearDown();
    }
    // The metals library's page and a sample's metal page, each in a window
    // of its own.
    void OpenLibraryAndSamplePages()
    {
        auto& sample = Keep(Sample("s.SMP"));
        library = std::make_unique<MetalSubset>(sample.get());
        ASSERT_TRUE(library->OpenWindow());
        libraryPage = dynamic_cast<MetalTableEditor*>(library->GetWindow()->GetCurrentView());
        ASSERT_NE(libraryPage, nullptr);
        sampleWindow = new CContainer(sample.get(), false);
        windows.push_back(sampleWindow);
        ASSERT_TRUE(sampleWindow->CreateFrame({0, 0, 700, 600}));
        samplePage = new MetalTableEditor(MetalTableEditor::SampleTemplateId, sampleWindow,
                                          sample->GetInfo()->GetMetalTable());
        formstest::Pump();
    }
};

TEST_F(MetalEditors, TheLibraryFillsAnEmptyTableAndRefusesADuplicateName)
{
    auto& sample = Keep(Sample("s.SMP"));
    MetalSubset library(sample.get());
    library.GetTable().Clear();
    ASSERT_TRUE(library.OpenWindow());
    windows.push_back(library.GetWindow());
    auto* page = dynamic_cast<MetalTableEditor*>(library.GetWindow()->GetCurrentView());
    ASSERT_NE(page, nullptr);
    MetalGrid* grid = page->GetGrid();
    EXPECT_EQ(library.GetTable().GetCount(), 10);
    EXPECT_EQ(grid->GetDataRowCount(), 10);
    EXPECT_EQ(grid->GetDataColumnCount(), 4);
    const std::u16string first = library.GetTable().GetRow(0).GetName().Text();
    std::u16string upper;
    for (char16_t ch : first)
        upper.push_back(ch >= u'a' && ch <= u'z' ? char16_t(ch - 32) : ch);
    EXPECT_FALSE(grid->ValidateCell(1, 0, CStr(upper)));
    EXPECT_FALSE(grid->ValidateCell(1, 0, CStr(u"  ")));
    EXPECT_TRUE(grid->ValidateCell(1, 0, CStr(u"Gold")));
    EXPECT_EQ(library.GetTable().GetRow(1).GetName().Text(), u"Gold");
    // The window comes to the front again rather than twice.
    EXPECT_EQ(library.OpenWindow(), library.GetWindow());
    grid->DeleteAllRows();
    EXPECT_EQ(library.GetTable().GetCount(), 1);
    EXPECT_FALSE(grid->DeleteRow(0));
    while (library.GetTable().GetCount() < MetalGrid::MaxRows)
        ASSERT_TRUE(grid->AppendRow());
    EXPECT_FALSE(grid->InsertRow(0));
    windows.clear();
}

// Each heading of the metal grids fits the heading row whole in its column's
// width, wrapped to lines as the grid wraps it ("Cross-sectional area" on
// three lines, not cut after two), in the library and in a sample's table.
TEST_F(MetalEditors, EveryHeadingShowsWholeInTheHeadingRow)
{
    OpenLibraryAndSamplePages();
    for (MetalTableEditor* page : {libraryPage, samplePage}) {
        CMMGridField& grid = *page->GetGrid()->GetGrid();
        const int lineHeight = grid.GetTextExtent(u"Xg").cy;
        for (int column = 1; column < grid.GetColumnCount(); ++column) {
            const std::u16string heading = grid.GetItemText(0, column);
            SCOPED_TRACE(CStr(heading).ToUtf8());
            const int width = grid.GetColumnWidth(column) - 8;
            // The lines the heading wraps to at its breaks: after a space
            // and after a hyphen.
            int lines = 0;
            std::u16string line, word;
            bool spaced = false;
            auto put = [&](const std::u16string& w, bool space) {
                if (w.empty())
                    return;
                const std::u16string joined = line.empty() ? w : line + (spaced ? u" " : u"") + w;
                if (!line.empty() && grid.GetTextExtent(joined).cx > width) {
                    ++lines;
                    line = w;
                } else
                    line = joined;
                spaced = space;
            };
            for (char16_t ch : heading + u" ") {
                if (ch == u' ') {
                    put(word, true);
                    word.clear();
                } else if (ch == u'-') {
                    word.push_back(ch);
                    put(word, false);
                    word.clear();
                } else
                    word.push_back(ch);
            }
            if (!line.empty())
                ++lines;
            EXPECT_LE(lines * lineHeight, grid.GetRowHeight(0)) << lines;
        }
    }
}

// Each number column of the metal grids names its quantity's own unit in
// its hint (the cross-sectional area per surface atom in nm², the density in
// g/cm³, the percentages in %), and the counts none, in the library and in a
// sample's table.
TEST_F(MetalEditors, EveryNumberColumnNamesItsOwnUnit)
{
    OpenLibraryAndSamplePages();
    // By data column: the unit the hint names first ("" for none).
    const std::map<int, std::u16string> units = {{1, u""},    {2, u"(nm²) "},   {3, u"(g/cm³) "},
                                                 {4, u"(%) "}, {5, u"(%) "}, {6, u""}, {7, u""}};
    for (MetalTableEditor* page : {libraryPage, samplePage}) {
        CMMGridField& grid = *page->GetGrid()->GetGrid();
        const int columns = page == libraryPage ? 4 : 8;
        ASSERT_EQ(grid.GetColumnCount(), columns + 1);
        for (int column = 2; column <= columns; ++column) {
            CMMBaseColumnInfo* info = grid.FindColumnInfo(column);
            ASSERT_NE(info, nullptr) << column;
            const std::u16string hint = info->GetHint().Text();
            const std::u16string& unit = units.at(column - 1);
            SCOPED_TRACE(CStr(hint).ToUtf8());
            if (unit.empty()) {
                ASSERT_FALSE(hint.empty());
                EXPECT_NE(hint.front(), u'(') << column;
            } else {
                EXPECT_EQ(hint.substr(0, unit.size()), unit) << column;
            }
            // A density of 0 is kept as "no density known" (the reports leave
            // its cell empty): the status line says so where 0 is typed.
            if (column - 1 == 3) {
                EXPECT_NE(CStr(hint).ToUtf8().find("0: no density known"), std::string::npos);
            }
        }
    }
}

// A maximised metals window shows more of its grid: the grid takes the room
// the view gets, the row buttons stay below it and the stoichiometry button
// at its right edge; a view smaller than the layout keeps the layout.
TEST_F(MetalEditors, TheGridGrowsWithItsWindowAndTheButtonsStayBelowIt)
{
    OpenLibraryAndSamplePages();
    // A sample's active metals as its form opens them: a window of their own
    // under the sample's window.
    auto* sampleDocument = dynamic_cast<CChemStatSample*>(sampleWindow->GetSubset());
    ASSERT_NE(sampleDocument, nullptr);
    OpenSampleMetalTable(*sampleDocument->GetInfo(), sampleWindow);
    formstest::Pump();
    const int child = sampleWindow->FindChild(MetalTableEditor::SampleTemplateId);
    ASSERT_GE(child, 0);
    CContainer* metalsWindow = sampleWindow->GetChildContainer(child);
    ASSERT_NE(metalsWindow, nullptr);
    auto* metalsPage = dynamic_cast<MetalTableEditor*>(metalsWindow->GetCurrentView());
    ASSERT_NE(metalsPage, nullptr);
    for (const bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "a sample's active metals" : "the metals library");
        MetalTableEditor* page = sample ? metalsPage : libraryPage;
        CContainer* frame = sample ? metalsWindow : library->GetWindow();
        auto rectOf = [&](int id) { return page->GetDlgItem(id)->GetRect(); };
        frame->Move({0, 0, 500, 300});
        formstest::Pump();
        const plat::Rect small = rectOf(int(MetalGrid::GridId));
        frame->Move({0, 0, 1500, 1000});
        formstest::Pump();
        const plat::Rect grid = rectOf(int(MetalGrid::GridId));
        const plat::Rect view = page->GetClientRect();
        // The grid fills the view but for the layout's margin; the buttons
        // stand below it, at the view's lower edge.
        EXPECT_GT(grid.Width(), small.Width());
        EXPECT_GT(grid.Height(), small.Height());
        EXPECT_NEAR(grid.right, view.right - grid.left, 1);
        for (int id : {2162, 2164, 2163, 2160, int(MetalTableEditor::StoichiometryButton)}) {
            const plat::Rect button = rectOf(id);
            EXPECT_GE(button.top, grid.bottom) << id;
            EXPECT_NEAR(button.bottom, view.bottom - grid.left, 1) << id;
        }
        EXPECT_NEAR(rectOf(int(MetalTableEditor::StoichiometryButton)).right, grid.right, 1);
        frame->Move({0, 0, 300, 200});
        formstest::Pump();
        EXPECT_EQ(rectOf(int(MetalGrid::GridId)), small);
    }
}
TEST_F(MetalEditors, ASampleRowNamedAfterALibraryMetalTakesItsValues)
{
    auto& sample = Keep(Sample("s.SMP"));
    MetalTable library;
    library.SetDefaults();
    Metal& known = library.GetRow(2);
    known.SetAtomicWeight(63.5);
    known.SetDensity(8.9);
    known.Stoichiometry().GetItem(0).SetFactor(2.5);
    MetalTable& metals = sample->GetInfo()->GetMetalTable();
    // The sample's own row of that name goes by another.
    metals.GetRow(2).SetName(CStr(u"Other"));
    auto* c = new CContainer(sample.get(), false);
    windows.push_back(c);
    ASSERT_TRUE(c->CreateFrame({0, 0, 700, 600}));
    auto* page = new MetalTableEditor(MetalTableEditor::SampleTemplateId, c, metals);
    MetalGrid* grid = page->GetGrid();
    grid->SetLibrary(&library);
    EXPECT_EQ(grid->GetDataColumnCount(), 8);
    EXPECT_EQ(grid->FillChoices(0, 0).size(), 10u);
    ASSERT_TRUE(grid->ValidateCell(0, 0, known.GetName()));
    EXPECT_EQ(metals.GetRow(0).GetAtomicWeight().GetValue(), 63.5);
    EXPECT_EQ(metals.GetRow(0).GetDensity().GetValue(), 8.9);
    EXPECT_EQ(metals.GetRow(0).Stoichiometry().GetItem(0).GetFactor(), 2.5);
    ASSERT_TRUE(grid->ValidateCell(0, 0, CStr(u"Unobtainium")));
    EXPECT_EQ(metals.GetRow(0).GetName().Text(), u"Unobtainium");
    EXPECT_EQ(metals.GetRow(0).GetAtomicWeight().GetValue(), Metal().GetAtomicWeight().GetValue());
}

TEST_F(MetalEditors, CancelRestoresTheStoichiometryAndOkWritesEveryEntry)
{
    auto& sample = Keep(Sample("s.SMP"));
    MetalTable& metals = sample->GetInfo()->GetMetalTable();
    auto* c = new CContainer(sample.get(), false);
    windows.push_back(c);
    ASSERT_TRUE(c->CreateFrame({0, 0, 700, 600}));
    auto* page = new MetalTableEditor(MetalTableEditor::SampleTemplateId, c, metals);
    const std::string before = chemitest::Bytes(metals.GetRow(0).Stoichiometry());
    for (bool ok : {false, true}) {
        int runs = 0;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* dialog = dynamic_cast<StoParamEditor*>(&d);
            ASSERT_NE(dialog, nullptr);
            ++runs;
            // One metal: no picker, the title names it.
            EXPECT_FALSE(dialog->GetDlgItem(113)->IsShownFlag());
            EXPECT_NE(dialog->GetText().find(metals.GetRow(0).GetName().Text()), std::u16string::npos);
            dialog->WorkingFactor(0) = 7.25;
            dialog->WorkingFactor(11) = 0.5;
            dialog->WorkingGas(11).SetDescription(CStr(u"Carbon Monoxide"));
            dialog->UpdateAllFields();
            ok ? dialog->OnOK() : dialog->OnCancel();
        });
        page->OnEditStoichiometry(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_EQ(runs, 1);
        const StoParameters& sto = metals.GetRow(0).Stoichiometry();
        if (!ok) {
            EXPECT_EQ(chemitest::Bytes(sto), before);
        } else {
            EXPECT_EQ(sto.GetItem(0).GetFactor(), 7.25);
            EXPECT_EQ(sto.GetItem(11).GetFactor(), 0.5);
            EXPECT_EQ(sto.GetItem(11).Gas().GetDescription().Text(), u"Carbon Monoxide");
        }
    }
}

// OK in the stoichiometry dialog: without a change the metals' page stays
// unchanged (nothing to save); a factor typed into its box and OK pressed
// without leaving the box (Enter) is taken.
TEST_F(MetalEditors, OkTakesAFactorStillBeingTypedAndWithoutAChangeMarksNothing)
{
    auto& sample = Keep(Sample("s.SMP"));
    MetalTable& metals = sample->GetInfo()->GetMetalTable();
    auto* c = new CContainer(sample.get(), false);
    windows.push_back(c);
    ASSERT_TRUE(c->CreateFrame({0, 0, 700, 600}));
    auto* page = new MetalTableEditor(MetalTableEditor::SampleTemplateId, c, metals);
    const std::string before = chemitest::Bytes(metals.GetRow(0).Stoichiometry());
    // 3.5 as this locale writes it.
    CStr threeAndAHalf = DStoichiometryFactor(3.5).GetValueText();
    const std::u16string factor = threeAndAHalf.Trim().Text();
    for (const char16_t* typed : {static_cast<const char16_t*>(nullptr), factor.c_str()}) {
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* dialog = dynamic_cast<StoParamEditor*>(&d);
            ASSERT_NE(dialog, nullptr);
            if (typed) {
                plat::Window* edit = dialog->GetDlgItem(int(StoParamEditor::FirstFactor));
                ASSERT_NE(edit, nullptr);
                edit->SetFocus();
                plat::SendKey(edit, 'A', false, true);
                plat::TypeText(edit, typed);
            }
            dialog->OnOK();
        });
        page->SetModified(false);
        page->OnEditStoichiometry(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        if (!typed) {
            EXPECT_FALSE(page->IsModified());
            EXPECT_EQ(chemitest::Bytes(metals.GetRow(0).Stoichiometry()), before);
        } else {
            EXPECT_TRUE(page->IsModified());
            EXPECT_EQ(metals.GetRow(0).Stoichiometry().GetItem(0).GetFactor(), 3.5);
        }
    }
}

// --- point pairs ---

TEST_F(EditorForms, PointPairGridsShowTheirRowsAndTheCurrentReportsChecks)
{
    CReportListBase list;
    list.SetOwnsItems(true);
    for (uint16_t kind = 1000; kind <= 1002; ++kind)
        list.Add(new chemitest::TestChemReport(nullptr, kind));
    auto check = [](CChemPTable& grid, int row, int column) { return grid.IsCellChecked(row, column); };

    auto* c = new CContainer(Sample("p.SMP").release(), true);
    windows.push_back(c);
    ASSERT_TRUE(c->CreateFrame({0, 0, 700, 600}));
    // Without pairs: one empty row.
    auto* page = new Editor(13076, c, nullptr);
    CChemStatCollDataGrid empty(page, {}, list, 1001);
    page->AttachFields();
    EXPECT_EQ(empty.GetDataRowCount(), 1);
    EXPECT_TRUE(empty.GetCellText(0, 0).IsEmpty());

    // A pair without a first row shows the repeat row's checks; setting
    // the report on every point leaves blank rows as they are.
    CPressureData first(10, 0, 0.5, 1, 0), repeat(11, 0, 0.4, 1, 0), blank;
    repeat.SetReport(1, true);
    std::vector<CAD::PointPair> pairs = {{&first, nullptr}, {nullptr, &repeat}, {&blank, nullptr}};
    auto* page2 = new Editor(13076, c, nullptr);
    CChemStatCollDataGrid grid(page2, pairs, list, 1001);
    page2->AttachFields();
    ASSERT_EQ(grid.GetDataRowCount(), 3);
    EXPECT_FALSE(check(grid, 0, 5));
    EXPECT_TRUE(check(grid, 1, 5));
    grid.SetAll(true);
    EXPECT_TRUE(first.HasReport(1));
    EXPECT_FALSE(blank.HasReport(1));
    grid.OnCellChanged(0, 5, CStr(u"0"));
    EXPECT_FALSE(first.HasReport(1));

    // A grid of a sample that may not be edited shows its column read-only
    // and changes no point.
    auto* page3 = new Editor(13076, c, nullptr);
    CChemStatCollDataGrid shown(page3, pairs, list, 1001);
    shown.SetEditable(false);
    page3->AttachFields();
    EXPECT_NE(shown.GetGrid()->GetItemState(1, 1 + 5) & plat::Grid::StateReadOnly, 0u);
    shown.SetAll(false);
    EXPECT_TRUE(repeat.HasReport(1));
    shown.OnCellChanged(1, 5, CStr(u"0"));
    EXPECT_TRUE(repeat.HasReport(1));
    EXPECT_EQ(grid.GetGrid()->GetItemState(1, 1 + 5) & plat::Grid::StateReadOnly, 0u);
}

// The dialog of a report whose sample may not be edited shows both ranges
// and the point buttons disabled; otherwise they are usable.
TEST_F(EditorForms, TheReportPressuresDialogIsReadOnlyWhenTheSampleMayNotBeEdited)
{
    CChemStatPressureRange first, second;
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        std::map<int, bool> enabled;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            for (int id : {12921, 12923, 12925, 12928, 11432, 11433})
                if (plat::Window* w = d.GetDlgItem(id))
                    enabled[id] = w->IsEnabled();
            static_cast<CMMFormDialog&>(d).OnCancel();
        });
        CChemStatReportPressuresDialog::Request request;
        request.first = &first;
        request.second = &second;
        request.editable = editable;
        EXPECT_TRUE(RunReportPressuresDialog(request));
        ASSERT_EQ(enabled.size(), 6u);
        for (int id : {12921, 12923, 12925, 12928})
            EXPECT_EQ(enabled[id], editable) << id;
        // Without a record there are no points to set.
        EXPECT_FALSE(enabled[11432]);
        EXPECT_FALSE(enabled[11433]);
    }
}

TEST_F(EditorForms, TheReportPressuresDialogHidesTheSecondRangeItHasNot)
{
    CChemStatPressureRange range;
    int runs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++runs;
        for (int id = 12925; id <= 12931; ++id)
            if (plat::Window* w = d.GetDlgItem(id)) {
                EXPECT_FALSE(w->IsShownFlag()) << id;
            }
        EXPECT_TRUE(d.GetDlgItem(12921)->IsShownFlag());
        // Without a record there is no point grid.
        EXPECT_FALSE(d.GetDlgItem(12920)->IsEnabled());
        static_cast<CMMFormDialog&>(d).OnCancel();
    });
    CChemStatReportPressuresDialog::Request request;
    request.first = &range;
    request.displayName = CStr(u"Langmuir");
    EXPECT_TRUE(RunReportPressuresDialog(request));
    EXPECT_EQ(runs, 1);
}

} // namespace editor_forms_test
