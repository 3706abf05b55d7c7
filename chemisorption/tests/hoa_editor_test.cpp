// The heat-of-adsorption set-up: its sample list and grid, the state and
// set-up files, the quantity dialogs, the chemisorption dialog's isotherm
// choice and the chemisorption report, driven through real windows.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include "services/CDefaults.h"
#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "chemisorption/editors/CHOAGrid.h"
#include "chemisorption/editors/CHOAVolumeEditor.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMGridField.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "gasads/conditions/CPressureTable.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "reports/OpenReportFrame.h"
#include "platform/window/Dialog.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace hoa_editor_test {

using chemitest::MessageRecorder;
using chemitest::Text;

// Reads in binary mode, so that line ends are compared byte for byte. A file that can't be opened
// gives an empty string, not an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is on disk before the next call reads it.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Chemisorption samples on the report tests' file subsystem, the program's
// defaults in a folder of the test's own (the state file lies there), the
// program's messages recorded.
struct HOAEditor : chemitest::ReportFiles {
    // Held by pointer so that recording can begin after the base set-up and end before the base
    // tear-down.
    std::unique_ptr<MessageRecorder> messages;
    void SetUp() override
    {
        // The base comes first, because the folder and the file manager used below belong to it.
        ReportFiles::SetUp();
        messages = std::make_unique<MessageRecorder>();
        Manager().SetFamilyList({{0, CStr(u"7310Chemi"), 1}});
        CDefaults::Create(CFileSpec(CStr::FromUtf8(folder.Path("palisor"))));
        CHOAReportEditor::SetFileChooser(nullptr);
        messages->shown.clear(); // the defaults' note of a missing profile
    }
    void TearDown() override
    {
        // The hook and the chooser are static and may still hold lambdas that refer to locals of
        // the finished test, so they are cleared before anything else is taken down.
        plat::Dialog::SetModalHook(nullptr);
        CHOAReportEditor::SetFileChooser(nullptr);
        CDefaults::Destroy();
        messages.reset();
        ReportFiles::TearDown();
    }
    // Asks the editor for the path, so the tests write to the very file LoadStateOrDefaults reads.
    // It depends on the defaults folder chosen in SetUp.
    std::string StatePath() const { return CHOAReportEditor::StateFile().GetFullPath().ToUtf8(); }
    // A chemisorption sample at a temperature (°C) with first-isotherm
    // points (pressure, quantity), saved.
    CFileSpec ChemiSample(const std::string& name, double celsius, const std::vector<std::pair<double, double>>& first,
                          const std::vector<std::pair<double, double>>& repeat = {})
    {
        // The zeros fill the remaining arguments of a point, since the tests here depend on
        // pressure and quantity only.
        auto sample = Sample(name);
        for (const auto& [p, q] : first)
            sample->GetData()->AddFirstIsothermPoint(p, q, 0, 0, 0);
        for (const auto& [p, q] : repeat)
            sample->GetData()->AddRepeatIsothermPoint(p, q, 0, 0, 0);
        sample->GetData()->SetAnalysisTemperature(celsius);
        // The sample is written without naming a target; its own file spec is what the tests later
        // hand to the editor.
        EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        return sample->GetFileSpec();
    }
    // Shows the dialog modally, runs body on it, then closes it.
    template <class Dialog>
    void Show(Dialog& dialog, const std::function<void(Dialog&)>& body)
    {
        // Tells afterwards whether the hook was reached, and keeps the body from running twice.
        bool ran = false;
        // The hook is called for other modal dialogs too, such as those the body opens, so it
        // picks out its own dialog by address.
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (&d != &dialog || ran)
                return;
            // Set before the body runs, because the body can start further modal loops that come
            // back to this hook.
            ran = true;
            // Handles the messages queued while the window was created, so the body finds the
            // dialog in its settled state.
            plat::Application::ProcessPending();
            body(dialog);
            // The body may have closed the dialog itself. Otherwise it is cancelled here, as
            // RunModal would not return while it stays open.
            if (dialog.IsCreated())
                dialog.OnCancel();
        });
        dialog.RunModal();
        // The hook refers to this function's locals, so it must not outlive the call. The body may
        // also have put its own hook in place, which goes with it.
        plat::Dialog::SetModalHook(nullptr);
        // If the hook was never reached, none of the body's checks ran, and without this line the
        // test would pass unnoticed.
        EXPECT_TRUE(ran);
    }
};

TEST_F(HOAEditor, SamplesListByTemperatureAndAListedFileOnce)
{
    // The samples arrive as 320, 300, 320, so the sort has to move one past another, and the two
    // at 320 show whether it is stable.
    CHOAReportEditor editor(nullptr);
    editor.LoadStateOrDefaults();
    editor.AddSample(CFileSpec(CStr(u"/d/b.smp")), 320, CStr(u"1"), CStr());
    editor.AddSample(CFileSpec(CStr(u"/d/a.smp")), 300, CStr(u"1"), CStr());
    editor.AddSample(CFileSpec(CStr(u"/d/c.smp")), 320, CStr(u"0"), CStr());
    // The file a.smp is listed already. The second call must neither add a row nor change the
    // first one's temperature to 400.
    editor.AddSample(CFileSpec(CStr(u"/d/a.smp")), 400, CStr(u"0"), CStr());
    const auto& t = editor.Tables();
    ASSERT_EQ(t.files.size(), 3u);
    EXPECT_EQ(t.files[0].Text(), u"/d/a.smp");
    EXPECT_EQ(t.files[1].Text(), u"/d/b.smp"); // equal temperatures keep their order
    EXPECT_EQ(t.files[2].Text(), u"/d/c.smp");
    EXPECT_EQ(t.temperatures, (std::vector<double>{300, 320, 320}));
    // Files, temperatures and marks are parallel lists, so a sort that moved only some of them
    // would give a sample another one's marks.
    EXPECT_EQ(t.marks[2].Text(), u"0");
}

TEST_F(HOAEditor, SetupFileSavedAndLoadedGivesTheSameSetup)
{
    const std::string longHeader(2500, 'h');
    const std::string hoa = folder.Path("setup.HOA");
    {
        CHOAReportEditorChemStat editor(nullptr);
        editor.LoadStateOrDefaults();
        editor.Tables().quantities = {0.5, 1.25, 3};
        // The warmer sample is added first, so the colder one can lead in the file only if the
        // list was sorted.
        editor.AddSample(CFileSpec(CStr(u"/d/warm.smp")), 323.15, CStr(u"101"), CStr());
        // Marks hold one character per quantity: "011" leaves out 0.5 and uses 1.25 and 3.
        editor.AddSample(CFileSpec(CStr(u"/d/cold.smp")), 273.15, CStr(u"011"), CStr());
        // The values from here on are varied, so that two neighbouring fields exchanged on the way
        // would show.
        editor.ReportFlag(1) = 0;
        editor.HeaderTextFlag() = 0;
        editor.HeaderText() = CStr::FromUtf8(longHeader);
        editor.GraphicFlag() = 0;
        editor.GraphicFile() = CStr(u"/pictures/logo one.png");
        editor.BitmapHeight().SetValue(1.5);
        editor.BitmapWidth().SetValue(2.25);
        editor.Destination().SetKind(2);
        editor.UseFirstFlag() = 1;
        ASSERT_TRUE(editor.WriteStateTo(CFileSpec(CStr::FromUtf8(hoa))));
    }
    const std::string text = ReadAll(hoa);
    // The file begins with the number of quantities, then has one quantity a line, the number of
    // samples and the first sample's path. These 23 characters end inside that path.
    EXPECT_EQ(text.substr(0, 23), "3\n0.5\n1.25\n3\n2\n/d/cold.") << text.substr(0, 40);
    // The marks follow the temperature on its line as separate digits, so "011" becomes "0 1 1".
    EXPECT_NE(text.find("\n273.15 0 1 1\n"), std::string::npos);
    // Report flags, destination option and kind, the reserved zeros, then
    // the isotherm flags without a line break.
    const std::string tail = "\n1 0 1\n1 2\n0 0 0\n1 0 ";
    // Compared from the end, because the long header in the middle makes the offsets from the
    // start unwieldy.
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    CHOAReportEditorChemStat loaded(nullptr);
    // Starts from a set-up that is valid already, so the loaded quantities and samples have to
    // replace what is there.
    loaded.LoadStateOrDefaults();
    ASSERT_TRUE(loaded.LoadSetupFrom(CFileSpec(CStr::FromUtf8(hoa))));
    const auto& t = loaded.Tables();
    EXPECT_EQ(t.quantities, (std::vector<double>{0.5, 1.25, 3}));
    ASSERT_EQ(t.files.size(), 2u);
    EXPECT_EQ(t.files[0].Text(), u"/d/cold.smp");
    EXPECT_EQ(t.files[1].Text(), u"/d/warm.smp");
    EXPECT_EQ(t.temperatures, (std::vector<double>{273.15, 323.15}));
    EXPECT_EQ(t.marks[0].Text(), u"011");
    EXPECT_EQ(t.marks[1].Text(), u"101");
    EXPECT_EQ(loaded.ReportFlag(0), 1);
    EXPECT_EQ(loaded.ReportFlag(1), 0);
    EXPECT_EQ(loaded.ReportFlag(2), 1);
    EXPECT_EQ(loaded.HeaderTextFlag(), 0);
    EXPECT_EQ(loaded.HeaderText().ToUtf8(), longHeader); // a long line comes back whole
    EXPECT_EQ(loaded.GraphicFlag(), 0);
    // The path contains a space, so it comes back complete only if the reader takes the whole line
    // and does not stop at the first blank.
    EXPECT_EQ(loaded.GraphicFile().Text(), u"/pictures/logo one.png");
    // Exact comparison is possible because 1.5 and 2.25 have short decimal forms that lose nothing
    // in the text.
    EXPECT_EQ(loaded.BitmapHeight().GetValue(), 1.5);
    EXPECT_EQ(loaded.BitmapWidth().GetValue(), 2.25);
    EXPECT_EQ(loaded.Destination().GetKind(), 2);
    EXPECT_EQ(loaded.UseFirstFlag(), 1);
    EXPECT_EQ(loaded.UseRepeatFlag(), 0);
    // Neither writing nor loading may report anything when it succeeds.
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(HOAEditor, StateFilesOfEveryKind)
{
    // The texts follow the order of the file: number of quantities, the quantities, number of
    // samples, path and temperature with marks for each sample, then header, picture, report
    // flags, destination and reserved zeros. "first" and "repeat" are the isotherm flags expected
    // after loading.
    const struct {
        const char* what;
        std::string text;
        size_t samples;
        int16_t first, repeat;
        bool error;
    } cases[] = {
        // Written by the base dialog: no last line, both flags 0.
        {"base", "1\n2\n1\n/d/a.smp\n300 1\n1\nHOA\n1 1 1\nlogo\n1 1 1\n1 0\n0 0 0\n", 1, 0, 0, false},
        {"flags", "1\n2\n1\n/d/a.smp\n300 1\n1\nHOA\n1 1 1\nlogo\n1 1 1\n1 0\n0 0 0\n1 0 ", 1, 1, 0, false},
        // Quantity count 0: one default quantity; samples without marks.
        {"no quantities", "0\n1\n/d/a.smp\n300\n1\nHOA\n1 1 1\nlogo\n1 1 1\n1 0\n0 0 0\n", 1, 0, 0, false},
        // A damaged quantity: error 7194, nothing after it.
        {"damaged", "2\n2\nx\n1\n/d/a.smp\n300 1 1\n", 0, 0, 0, true},
        // A sample path longer than the platform takes is refused.
        {"long path", "1\n2\n1\n/" + std::string(5000, 'p') + "\n300 1\n", 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        // Messages collect over the whole test, so an error from one case would otherwise count
        // for the next.
        messages->shown.clear();
        // Puts the text where the editor looks for its state, so that the ordinary start-up path
        // reads it.
        WriteAll(StatePath(), c.text);
        CHOAReportEditorChemStat editor(nullptr);
        editor.LoadStateOrDefaults();
        EXPECT_EQ(editor.Tables().files.size(), c.samples) << c.what;
        EXPECT_EQ(editor.UseFirstFlag(), c.first) << c.what;
        EXPECT_EQ(editor.UseRepeatFlag(), c.repeat) << c.what;
        bool sawError = false;
        // Searches all the messages, as others may be shown besides the read error.
        for (const auto& m : messages->shown)
            sawError = sawError || m.text == Text(CHOAReportEditor::TextReadError);
        EXPECT_EQ(sawError, c.error) << c.what;
        // Holds for the damaged files as well: whatever the reader gives up on, at least one
        // quantity is left for the grid to show.
        EXPECT_FALSE(editor.Tables().quantities.empty()) << c.what;
    }
    // No state file: the defaults.
    std::remove(StatePath().c_str());
    CHOAReportEditor fresh(nullptr);
    fresh.LoadStateOrDefaults();
    EXPECT_EQ(fresh.Tables().quantities, (std::vector<double>{0.0001}));
    // Without a file the header comes from the program's texts.
    EXPECT_EQ(fresh.HeaderText().Text(), Text(7159));
}

TEST_F(HOAEditor, AFailedWriteLeavesTheOldFileAndNamesIt)
{
    const std::string hoa = folder.Path("kept.HOA");
    WriteAll(hoa, "old set-up\n");
    CHOAReportEditor editor(nullptr);
    editor.LoadStateOrDefaults();
    // Fifty lines of "1" and their count need over 100 bytes, far more than the limit of 8 set
    // below.
    editor.Tables().quantities.assign(50, 1.0);
    bool written = true;
    {
        // The file size limit stops the new file after a few bytes.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
        // Only the soft limit is lowered. The hard one stays, so the process may raise the soft
        // limit again afterwards. With the signal ignored, a write beyond the limit fails with an
        // error instead of ending the process.
        rlimit tight = old;
        tight.rlim_cur = 8;
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tight));
        written = editor.WriteStateTo(CFileSpec(CStr::FromUtf8(hoa)));
        // The limit holds for the whole process, so it is lifted before any check is made, and
        // before the signal gets its old handling back.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(written);
    // The old text can survive only if the new one is first written elsewhere and takes the file's
    // place after it is complete.
    EXPECT_EQ(ReadAll(hoa), "old set-up\n");
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->shown.back().text.find(CStr::FromUtf8(hoa).Text()), std::u16string::npos);
    // No temporary is left beside it.
    int files = 0;
    // A name counts if it contains "kept" or ".tmp", so the single match expected is kept.HOA
    // itself.
    for (const std::string& name : plat::ListFolder(folder.Path("")))
        files += name.find("kept") != std::string::npos || name.find(".tmp") != std::string::npos;
    EXPECT_EQ(files, 1);
}

TEST_F(HOAEditor, QuantityGridRangesAppendsInsertsAndDeletes)
{
    std::vector<double> quantities{CHOAVolumeGrid::DefaultQuantity()};
    // The dialog edits the vector it is given, so the results can be read from the local variable
    // while the dialog is open.
    CHOAVolumeEditor dialog(nullptr, quantities);
    Show<CHOAVolumeEditor>(dialog, [&](CHOAVolumeEditor& d) {
        CHOAVolumeGrid& grid = *d.GetGrid();
        // The arguments are the first value, the last value and how many there are: 1 to 10 in ten
        // values is a step of 1. The lone default quantity gives way to them.
        grid.FillRange(1, 10, 10);
        EXPECT_EQ(quantities, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(grid.GetDataRowCount(), 10);
        grid.FillRange(1, 10, 10); // equal texts are skipped
        EXPECT_EQ(quantities.size(), 10u);
        // Append: 2b - a; insert before the first: half of it.
        EXPECT_TRUE(grid.AppendRow());
        // The last two are 9 and 10, so the new one is 2 * 10 - 9 = 11.
        EXPECT_EQ(quantities.back(), 11);
        EXPECT_TRUE(grid.InsertRow(0));
        EXPECT_EQ(quantities.front(), 0.5);
        EXPECT_EQ(grid.GetCellText(0, 0).Text(), CHOAVolumeGrid::Shown(0.5).Text());
        // A cell must stay between its neighbours.
        EXPECT_FALSE(grid.CheckCellValue(2, 0, CHOAVolumeGrid::Shown(5)));
        // After the insertion the list starts 0.5, 1, 2, 3, so row 2 must stay between 1 and 3: 5
        // is refused and 1.5 passes.
        EXPECT_TRUE(grid.CheckCellValue(2, 0, CHOAVolumeGrid::Shown(1.5)));
        // Deleting every quantity leaves the default one.
        grid.ResetToDefault();
        // As the list may not become empty, deleting the lone default returns false and leaves it
        // in place.
        EXPECT_FALSE(grid.DeleteRow(0));
        EXPECT_EQ(quantities, (std::vector<double>{0.0001}));
        grid.FillRange(2, 4, 2);
        EXPECT_EQ(quantities, (std::vector<double>{2, 4})); // the lone default goes
        EXPECT_TRUE(grid.AppendRow());
        // Two values are enough for a step: 2 * 4 - 2 = 6.
        EXPECT_EQ(quantities.back(), 6);
    });
}

TEST_F(HOAEditor, QuantityFilesSaveAndLoad)
{
    const std::string qnt = folder.Path("list.QNT");
    ASSERT_TRUE(CHOAVolumeEditor::SaveQuantities({0.25, 1, 1234567}, CFileSpec(CStr::FromUtf8(qnt))));
    // Unlike the state file, this one has no leading count. Numbers are written with six
    // significant digits, so 1234567 is rounded to 1.23457e+06 and does not come back exactly.
    EXPECT_EQ(ReadAll(qnt), "0.25\n1\n1.23457e+06\n");
    WriteAll(qnt, "3\n1.5\nbad\n9\n");
    // The 7 is there to be replaced: it is missing from the result below.
    std::vector<double> quantities{7};
    CHOAVolumeEditor dialog(nullptr, quantities);
    Show<CHOAVolumeEditor>(dialog, [&](CHOAVolumeEditor& d) {
        // Returns false for the damaged line, yet keeps what was read up to it. Reading stops at
        // "bad", so the 9 is never reached, and 3 and 1.5 end up in rising order.
        EXPECT_FALSE(d.LoadQuantities(CFileSpec(CStr::FromUtf8(qnt))));
        // The numbers before the damaged one, beside the default quantity.
        EXPECT_EQ(quantities, (std::vector<double>{0.0001, 1.5, 3}));
        EXPECT_EQ(d.GetGrid()->GetDataRowCount(), 3);
    });
    ASSERT_FALSE(messages->shown.empty());
    // The message names the file: its path is filled into text 7193.
    EXPECT_EQ(messages->shown.front().text, CStr(wformat(CStr(7193)) % CStr::FromUtf8(qnt)).Text());
}

TEST_F(HOAEditor, TheQuantityDialogChangesTheSetupOnOkOnly)
{
    CHOAReportEditor editor(nullptr);
    editor.LoadStateOrDefaults();
    editor.Tables().quantities = {1, 2};
    Show<CHOAReportEditor>(editor, [&](CHOAReportEditor& d) {
        d.AddSample(CFileSpec(CStr(u"/d/a.smp")), 300, CStr(u"10"), CStr());
        // Fills the grid again after the sample was added directly to the dialog.
        d.GetGrid()->SetUp();
        // Cancel comes first, because it must leave 1 and 2 untouched as the starting point for
        // the OK pass.
        for (bool ok : {false, true}) {
            // EditQuantities does not return until its own dialog closes, so the hook has to work
            // on that dialog from inside the call.
            plat::Dialog::SetModalHook([ok](plat::Dialog& q) {
                auto* quantities = dynamic_cast<CHOAVolumeEditor*>(&q);
                if (!quantities)
                    return;
                // Adds 3 and 4 to the quantities already listed; only a lone default quantity
                // would be dropped.
                quantities->GetGrid()->FillRange(3, 4, 2);
                // One of the two must be called in either pass, as it is what ends the inner
                // dialog.
                ok ? quantities->OnOK() : quantities->OnCancel();
            });
            d.EditQuantities();
            const std::vector<double> expected = ok ? std::vector<double>{1, 2, 3, 4} : std::vector<double>{1, 2};
            EXPECT_EQ(d.Tables().quantities, expected) << ok;
            EXPECT_EQ(d.GetQuantityCount(), ok ? 4 : 2) << ok;
            // The sample's existing marks "10" stay as they are and the two new quantities start
            // out used, which gives "1011".
            EXPECT_EQ(d.Tables().marks[0].Text(), ok ? u"1011" : u"10") << ok;
        }
    });
}

TEST_F(HOAEditor, MarksFollowTheQuantityCount)
{
    CHOAReportEditor editor(nullptr);
    editor.LoadStateOrDefaults();
    editor.Tables().quantities = {1, 2};
    editor.AddSample(CFileSpec(CStr(u"/d/a.smp")), 300, CStr(u"10"), CStr());
    // Changes the quantities behind the dialog's back, so the marks are out of step until
    // AlignMarks is called with the former count, here 2.
    editor.Tables().quantities = {0.5, 1, 2, 3};
    editor.AlignMarks(2);
    // Marks go by position, not by value: 0.5 now stands first and takes over the mark that
    // belonged to 1.
    EXPECT_EQ(editor.Tables().marks[0].Text(), u"1011"); // positions stay, new ones set
    editor.Tables().quantities = {0.5};
    editor.AlignMarks(4);
    // With fewer quantities the surplus marks at the end are cut off, leaving the first of "1011".
    EXPECT_EQ(editor.Tables().marks[0].Text(), u"1");
}

TEST_F(HOAEditor, TheGridShowsSamplesAndItsChecksAreTheMarks)
{
    // A real file is needed, because AddSampleFiles reads the temperature from the sample, and the
    // kind of sample decides whether the isotherm choice appears.
    const CFileSpec cold = ChemiSample("cold.smp", 35, {{10, 1}, {40, 2}});
    CHOAReportEditorChemStat editor(nullptr);
    editor.LoadStateOrDefaults();
    editor.Tables().quantities = {1, 1.5};
    Show<CHOAReportEditorChemStat>(editor, [&](CHOAReportEditorChemStat& d) {
        EXPECT_FALSE(d.IsIsothermChoiceShown());
        // Set while the boxes are still hidden, to show below that the flag does not depend on
        // their being visible.
        d.UseRepeatFlag() = 1;
        // The same file is given twice in one call, and the second is dropped just like one that
        // was listed before.
        d.AddSampleFiles({cold, cold});
        ASSERT_EQ(d.Tables().files.size(), 1u);
        // 35 °C in single precision plus 273.15.
        EXPECT_EQ(d.Tables().temperatures[0], 308.1499938964844);
        CHOAGrid& grid = *d.GetGrid();
        EXPECT_EQ(grid.GetDataRowCount(), 1);
        EXPECT_EQ(grid.GetQuantityCount(), 2);
        EXPECT_EQ(grid.GetCellText(0, 0).Text(), u"cold.smp");
        // A newly added sample uses all the quantities until a check is cleared.
        EXPECT_TRUE(d.UsesQuantity(0, 0));
        EXPECT_TRUE(d.UsesQuantity(0, 1));
        // The quantity columns start at column 2, so the second quantity is in column 3. Clearing
        // the check changes the mark at once, with no separate step to store it.
        grid.SetCellCheck(0, 3, false); // the second quantity's check
        EXPECT_FALSE(d.UsesQuantity(0, 1));
        // A chemisorption sample shows the isotherm choice.
        EXPECT_TRUE(d.IsIsothermChoiceShown());
        // Removing it hides the boxes; the flags keep their values.
        grid.GetGrid()->SelectCell(1, 1);
        d.RemoveSelectedSample();
        EXPECT_TRUE(d.Tables().files.empty());
        EXPECT_FALSE(d.IsIsothermChoiceShown());
        EXPECT_EQ(d.UseRepeatFlag(), 1);
        // A long name is cut.
        EXPECT_EQ(CHOAGrid::ShownName(CStr(u"/d/" + std::u16string(37, u'n') + u".smp")).Text(),
                  std::u16string(30, u'n') + u"...");
    });
    // The state file was written on closing, with the flags last.
    EXPECT_EQ(ReadAll(StatePath()).substr(ReadAll(StatePath()).size() - 4), "0 1 ");
}

// --- the chemisorption report -------------------------------------------------------

struct MemoryChemSetup : CHOAChemSetup {
    // Files and temperatures are parallel and must have the same length. The getters use at(), so
    // a set-up filled only halfway throws instead of reading past the end.
    std::vector<CFileSpec> files;
    std::vector<double> temperatures;
    std::vector<double> quantities;
    // One flag for each of the three reports, indexed by kind from 0 to 2 without a check.
    bool flags[3] = {true, true, true};
    bool first = false, repeat = false, shown = false;
    CReportDest dest;
    int GetSampleCount() const override { return int(files.size()); }
    CFileSpec GetSampleFile(int i) const override { return files.at(size_t(i)); }
    double GetSampleTemperature(int i) const override { return temperatures.at(size_t(i)); }
    int GetQuantityCount() const override { return int(quantities.size()); }
    double GetQuantity(int j) const override { return quantities.at(size_t(j)); }
    // Every sample takes part at every quantity, so a missing isostere in these tests can't come
    // from an unchecked mark.
    bool UsesQuantity(int, int) const override { return true; }
    bool GetReportFlag(int kind) const override { return flags[kind]; }
    CHOAHeaderInfo GetHeaderInfo() const override { return CHOAHeaderInfo(); }
    // Hands out a reference to the member, so it is valid only as long as the set-up itself.
    const CReportDest& GetReportDest() const override { return dest; }
    bool UseFirstIsotherm() const override { return first; }
    bool UseRepeatIsotherm() const override { return repeat; }
    bool IsIsothermChoiceShown() const override { return shown; }
};

CPressureTable Table(const std::vector<std::pair<double, double>>& rows)
{
    CPressureTable table(nullptr);
    for (const auto& [p, v] : rows) {
        CPressureData row;
        // Columns 3 and 4 of a row are the pressure and the quantity, the same ones the last test
        // reads from the reduced isotherms.
        row.m_values[3] = p;
        row.m_values[4] = v;
        table.Append(row);
    }
    return table;
}

// Each quantity column is headed by its quantity whole ("2.0000"), not by
// a padded number cut to "0…".
TEST_F(HOAEditor, EveryQuantityHeadingShowsWhole)
{
    CHOAReportEditorChemStat editor(nullptr);
    editor.LoadStateOrDefaults();
    // The quantities run from a fraction to a number with four decimals, so the column has to fit
    // both short and long headings.
    editor.Tables().quantities = {0.1, 2, 25.5, 1234.5678};
    Show<CHOAReportEditorChemStat>(editor, [&](CHOAReportEditorChemStat& d) {
        CHOAGrid& grid = *d.GetGrid();
        grid.SetUp();
        CMMGridField& field = *grid.GetGrid();
        ASSERT_EQ(grid.GetQuantityCount(), 4);
        for (int j = 0; j < 4; ++j) {
            // The quantity columns are the last ones of the grid: with four of them, quantity j is
            // in column count - 4 + j.
            const int column = field.GetColumnCount() - 4 + j;
            const std::u16string heading = field.GetItemText(0, column);
            SCOPED_TRACE(CStr(heading).ToUtf8());
            ASSERT_FALSE(heading.empty());
            EXPECT_NE(heading.front(), u' ');
            // The expected text comes from the quantity's own formatting, so the check holds in
            // whatever unit and number of decimals are current.
            EXPECT_EQ(CStr(heading).ToUtf8(), DVolumeAds(d.Tables().quantities[size_t(j)]).GetValueText().Trim().ToUtf8());
            // The text must leave 8 pixels of the column free, or the grid would have to shorten
            // it.
            EXPECT_LE(field.GetTextExtent(heading).cx, field.GetColumnWidth(column) - 8);
        }
    });
}

TEST_F(HOAEditor, AMixedListGivesTheSameHeatsInEveryPressureUnit)
{
    const uint16_t saved = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    MemoryChemSetup setup;
    setup.files = {CFileSpec(CStr(u"/d/chemi.smp")), CFileSpec(CStr(u"/d/gas.smp"))};
    setup.temperatures = {300, 330};
    setup.quantities = {1, 2};
    std::vector<double> heats[2];
    for (int u = 0; u < 2; ++u) {
        // The unit is set before the report is built, and each pass has a report of its own, so
        // nothing computed in mmHg is carried over to the kPa pass.
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), u == 0 ? 34 : 32); // mmHg, kPa
        CHOAReportChemStat report(setup);
        // The first sample goes in by the chemisorption route and the second by the gas adsorption
        // route. Heat depends on the ratio of their pressures, so a conversion applied on one
        // route only would change the result in one of the units.
        EXPECT_EQ(report.AddChemiIsotherm(report.GetIsosteres(), Table({{1, 0.5}, {4, 2.5}}), 0), 0);
        EXPECT_EQ(report.BuildIsosteres(report.GetIsosteres(), Table({{3, 0.5}, {12, 2.5}}), 1, 2), 0);
        NHOA::FitIsosteres(report.GetIsosteres());
        for (uint16_t s = 0; s < report.GetIsosteres().GetCount(); ++s)
            heats[u].push_back(report.GetIsosteres()[s].GetHeat());
    }
    // Put back before the first assertion, so that a failure below doesn't leave the other tests
    // in kPa.
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved);
    ASSERT_EQ(heats[0].size(), 2u);
    // Each isostere: ln 3 over (1/300 - 1/330) K, times R.
    const double expected = std::log(3.0) / (1.0 / 300 - 1.0 / 330) * CHOAIsostere::GasConstant;
    for (size_t s = 0; s < 2; ++s) {
        EXPECT_NEAR(heats[0][s], expected, 1e-4 * expected) << s;
        // The two units must agree far more closely with each other than either does with the
        // expected value, since the same calculation is made twice.
        EXPECT_NEAR(heats[1][s], heats[0][s], 1e-9 * expected) << s;
    }
}

TEST_F(HOAEditor, GasAdsorptionOnlyGivesOneTableAndCurvesTitledFirst)
{
    MemoryChemSetup setup;
    setup.files = {CFileSpec(CStr(u"/d/a.smp")), CFileSpec(CStr(u"/d/b.smp"))};
    setup.temperatures = {300, 330};
    setup.quantities = {1, 2};
    CHOAReportChemStat report(setup);
    // Both samples go in by the gas adsorption route, at positions 0 and 1 of 2, so the report has
    // no chemisorption isotherm to give a section to.
    report.BuildIsosteres(report.GetIsosteres(), Table({{1, 0.5}, {4, 2.5}}), 0, 2);
    report.BuildIsosteres(report.GetIsosteres(), Table({{3, 0.5}, {12, 2.5}}), 1, 2);
    NHOA::FitIsosteres(report.GetIsosteres());
    auto model = report.BuildModel();
    // One report for each of the three flags, which the set-up has all switched on.
    ASSERT_EQ(model->GetReportCount(), 3);
    // A report mixes items of several kinds, so the tables are picked out by type and not by
    // position.
    std::vector<CReportTableData*> tables;
    for (int i = 0; i < model->GetReport(0)->GetItemCount(); ++i)
        if (auto* t = dynamic_cast<CReportTableData*>(model->GetReport(0)->GetItem(i)))
            tables.push_back(t);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetTitle().Text(), Text(7160));
    for (int r : {1, 2}) {
        // The search stops at the first graph in the report; if there is none, the pointer stays
        // null and the assertion ends the test.
        CReportGraphData* graph = nullptr;
        for (int i = 0; i < model->GetReport(r)->GetItemCount() && !graph; ++i)
            graph = dynamic_cast<CReportGraphData*>(model->GetReport(r)->GetItem(i));
        ASSERT_NE(graph, nullptr);
        ASSERT_FALSE(graph->GetCurves().empty());
        // Text 13368 titles the first curve here, and in the chemisorption report further down it
        // is the title of the table.
        EXPECT_EQ(graph->GetCurves()[0]->GetTitle().Text(), Text(13368)) << r;
    }
}

TEST_F(HOAEditor, ASingleChemisorptionFileMakesNoIsostere)
{
    // One temperature gives one point per quantity, and a heat needs the slope between at least
    // two. The quantity 1.5 asked for below lies within the first isotherm's range of 1 to 2, so
    // it is the lack of a second sample that matters.
    const CFileSpec only = ChemiSample("only.smp", 35, {{10, 1}, {40, 2}}, {{10, 0.5}, {40, 1}});
    for (bool repeat : {false, true}) {
        messages->shown.clear();
        MemoryChemSetup setup;
        setup.files = {only};
        setup.temperatures = {308.15};
        setup.quantities = {1.5};
        setup.first = true;
        setup.repeat = repeat;
        setup.shown = true;
        CHOAReportChemStat report(setup);
        EXPECT_FALSE(report.GatherIsotherms());
        ASSERT_FALSE(messages->shown.empty());
        const std::u16string last = messages->shown.back().text;
        EXPECT_NE(last.find(Text(13389)), std::u16string::npos) << repeat;
        // The message names the isotherms that were asked for: the first one in both passes, the
        // repeat one only when its flag is set.
        EXPECT_EQ(last.find(Text(13390)) != std::u16string::npos, repeat);
    }
}

TEST_F(HOAEditor, TwoChemisorptionSamplesGiveTheirHeat)
{
    // Quantity 1 is reached at 10 mmHg at 35 °C and at 30 mmHg at 60 °C.
    const CFileSpec cold = ChemiSample("c35.smp", 35, {{5, 0.5}, {10, 1}, {20, 2}});
    const CFileSpec warm = ChemiSample("c60.smp", 60, {{15, 0.5}, {30, 1}, {60, 2}});
    CHOAReportEditorChemStat editor(nullptr);
    editor.LoadStateOrDefaults();
    editor.Tables().quantities = {1};
    editor.UseFirstFlag() = 1;
    std::shared_ptr<CReportModel> shown;
    // The observer receives the finished model in place of the user looking at a window, and the
    // shared pointer keeps the model alive after the dialog has gone.
    GetOpenReportFrameObserver() = [&](const std::shared_ptr<CReportModel>& model, const CReportDest*,
                                       const CFileSpec&) { shown = model; };
    // Stands in for the file dialog. The warm sample is chosen first, so the order checked after
    // OnAdd comes from the sort by temperature. Returning true means the user confirmed the
    // choice.
    CHOAReportEditor::SetFileChooser([&](CHOAReportEditor::Purpose purpose, std::vector<CStr>& chosen) {
        if (purpose == CHOAReportEditor::ChooseSamples)
            chosen = {warm.GetFullPath(), cold.GetFullPath()};
        return true;
    });
    Show<CHOAReportEditorChemStat>(editor, [&](CHOAReportEditorChemStat& d) {
        d.OnAdd(nullptr);
        ASSERT_EQ(d.Tables().files.size(), 2u);
        EXPECT_EQ(d.Tables().files[0].Text(), cold.GetFullPath().Text());
        // Gathers the isotherms, fits them and opens the report, which ends in the observer above.
        d.OnRun(nullptr);
    });
    // The observer refers to a local variable, so it has to be removed before the test returns.
    GetOpenReportFrameObserver() = nullptr;
    ASSERT_TRUE(shown);
    CReportTableData* table = nullptr;
    for (int i = 0; i < shown->GetReport(0)->GetItemCount() && !table; ++i)
        table = dynamic_cast<CReportTableData*>(shown->GetReport(0)->GetItem(i));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitle().Text(), Text(13368));
    // The pressure at quantity 1 on each sample's reduced first isotherm.
    auto pressureAt = [&](const CFileSpec& file) {
        // Opens the saved file again and reduces it through FillCAD, so the expected pressure
        // comes from reduced data like the report's and not from the raw points passed to
        // ChemiSample.
        auto sample = Sample(file.GetFileName().ToUtf8(), 3);
        CAD cad(sample.get());
        EXPECT_EQ(sample->GetData()->FillCAD(cad), CAD::Ok);
        std::vector<double> P, V;
        const CChemStatPressureTable& first = cad.GetTable(CAD::FirstTable);
        for (uint16_t i = 0; i < first.GetCount(); ++i) {
            P.push_back(first.GetAt(i).m_values[3]);
            V.push_back(first.GetAt(i).m_values[4]);
        }
        const double q = 1;
        double p = 0;
        // Looks up a single quantity; the return value 1 is the number of pressures found.
        EXPECT_EQ(NHOA::FindPressureAtQuantity(int(P.size()), P.data(), V.data(), 1, &q, &p), 1);
        return p;
    };
    const double k = CHOAReportEditorChemStat::CelsiusOffset;
    // The heat is ln(p warm / p cold) over (1/T cold - 1/T warm), times the gas constant, with
    // temperatures in kelvin. With the raw points this would be ln 3 over 0.0002435, about 4511 K,
    // before the gas constant is applied.
    const double expected = std::log(pressureAt(warm) / pressureAt(cold)) / (1.0 / (35 + k) - 1.0 / (60 + k)) *
                            CHOAIsostere::GasConstant;
    // Guards the comparison below: if both pressures came out equal, the expected heat would be 0,
    // and a report with 0 would pass.
    EXPECT_GT(expected, 10);
    // Column 3 holds the heats, one for each quantity, and the set-up has a single quantity.
    ASSERT_EQ(table->GetColumnInfo(3)->column->GetNumbers().size(), 1u);
    EXPECT_NEAR(table->GetColumnInfo(3)->column->GetNumbers()[0], expected, 1e-9 * expected);
}

} // namespace hoa_editor_test
