// The heat-of-adsorption state file and set-up files under a long seeded
// run of changes to the set-up: samples added and removed, quantities
// replaced, marks, flags, texts, picture size and destination changed, the
// state written and read back by a new dialog of either kind, set-up files
// saved and loaded, and now and then the dialog shown for real with its
// grid checks changed, each time compared with a plain model of the set-up.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "services/CDefaults.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "platform/app/Application.h"
#include "platform/window/Dialog.h"

namespace hoa_state_stress_test {

using chemitest::MessageRecorder;

// Drives a heat-of-adsorption dialog object and a plain SetupModel through the same random
// operations, then compares them field by field after each step. The model changes by its own
// simple rules (AddToModel for the sample order, AsStored for what a write and a read do to the
// values), so a difference points to the dialog or its file. The fixture owns the random
// generator, the message recorder and the default values that AsStored needs. A step first changes
// both sides, then calls Compare, and whatever writes the state must pass the model through
// AsStored before the next comparison.
struct SampleModel {
    std::string path;
    double temperature = 0;
    std::string marks;
};

// The set-up as the operator made it.
struct SetupModel {
    std::vector<double> quantities;
    std::vector<SampleModel> samples;
    int16_t reportFlags[3] = {1, 1, 1};
    int16_t headerFlag = 1;
    std::string header;
    int16_t graphicFlag = 1;
    std::string graphic;
    double width = 0, height = 0;
    int16_t option = 1;
    uint16_t kind = 0;
    // Present only in the CHOAReportEditorChemStat kind of dialog. The model carries them all the
    // time, but Compare looks at them only when the dialog has them.
    int16_t first = 0, repeat = 0;
};

// A number as the file keeps it: 12 significant digits.
double Kept(double v)
{
    // For example 308.1499938964844 becomes 308.149993896. Applying this twice gives the same
    // number as once, so a set-up may be stored again and again without drifting.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", v);
    return std::strtod(buffer, nullptr);
}

std::string Utf8(const CStr& s) { return s.ToUtf8(); }

struct HOAStateStress : chemitest::ReportFiles {
    std::unique_ptr<MessageRecorder> messages;
    // The seed is fixed, so a failing step number can be reached again by another run with the
    // same library. Adding, removing or reordering a draw changes everything after it.
    std::mt19937 random{151226};
    double defaultQuantity = 0;
    std::string defaultGraphic;

    void SetUp() override
    {
        ReportFiles::SetUp();
        messages = std::make_unique<MessageRecorder>();
        Manager().SetFamilyList({{0, CStr(u"7310Chemi"), 1}});
        CDefaults::Create(CFileSpec(CStr::FromUtf8(folder.Path("palisor"))));
        CHOAReportEditor::SetFileChooser(nullptr);
        defaultQuantity = GetDVolumeAdsFormatter().GetDefaultValue();
        defaultGraphic = Utf8(CStr(CHOAReportEditor::DefaultGraphic));
        // Messages shown while setting up are dropped, because the test ends by treating each
        // recorded message as a failure.
        messages->shown.clear();
    }
    void TearDown() override
    {
        // The hook set by the test captures its local variables by reference, so it must not
        // outlive the test body, even when that is left early.
        plat::Dialog::SetModalHook(nullptr);
        CHOAReportEditor::SetFileChooser(nullptr);
        CDefaults::Destroy();
        messages.reset();
        ReportFiles::TearDown();
    }

    // Gives 0 to n - 1. n must be at least 1, so callers check that a list is not empty before
    // they pick from it.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }

    std::string RandomPath()
    {
        // Twelve names only, so a long run often draws a path that is already listed and exercises
        // the rule for duplicates. The spaces, tab, separators, percent signs and accented letters
        // test how the file quotes and reads a path.
        static const char* const names[] = {"/d/a.smp",         "/d/b.smp",          "/d/with space.smp",
                                            "/d/trailing .smp ", "/d/\xc3\xa9t\xc3\xa9.smp", "/d/123 456.smp",
                                            "/other/a.smp",     "/d/A.smp",          "/d/x\ty.smp",
                                            "/d/deep/er/c.SMP", "/d/#1;2,3.smp",     "/d/%d %s.smp"};
        // The path as the program's file names give it.
        return Utf8(CFileSpec(CStr::FromUtf8(names[Pick(int(std::size(names)))])).GetFullPath());
    }
    double RandomTemperature()
    {
        static const double common[] = {77.35, 273.15, 300, 308.1499938964844, 0, 323.15};
        switch (Pick(3)) {
        case 0: return common[Pick(int(std::size(common)))];
        case 1: return Uniform(50, 800);
        // Gives 300, or a neighbour about 1e-13 or 2e-13 above it. They are different numbers in
        // memory, but Kept turns each into 300, so samples ordered by temperature become ties when
        // read back.
        default: return 300 + Pick(3) * 1e-13; // equal once kept
        }
    }
    std::vector<double> RandomQuantities()
    {
        std::vector<double> q;
        // One list in twenty is empty; the others hold 1 to 8 quantities.
        const int n = Pick(20) == 0 ? 0 : 1 + Pick(8);
        double v = Pick(2) ? Uniform(1e-6, 1) : double(1 + Pick(5));
        for (int j = 0; j < n; ++j) {
            q.push_back(v);
            // Each increment is above zero, so the list is strictly ascending: a start of 2 with
            // steps 0.25 and 0.75 gives 2, 2.25, 3.
            v += Pick(2) ? Uniform(1e-9, 10) : double(1 + Pick(3)) * 0.25;
        }
        return q;
    }
    std::string RandomMarks(size_t n)
    {
        // The odd lengths run from 0 to n + 2, so with three quantities the marks may have 0 to 5
        // characters.
        std::string m;
        // Now and then shorter or longer than the quantities.
        const size_t length = Pick(6) == 0 ? size_t(Pick(int(n) + 3)) : n;
        for (size_t j = 0; j < length; ++j)
            m += Pick(3) ? '1' : '0';
        return m;
    }
    std::string RandomText(size_t longest)
    {
        static const char* const pieces[] = {"Heat", " ", "  ", "of", "adsorption", "\xc2\xb0" "C", "12",
                                             "3.5",  "-", "%s", "\xe2\x80\x94",        "\t",  "#"};
        if (Pick(8) == 0)
            return "";
        std::string t;
        const int parts = 1 + Pick(8);
        for (int i = 0; i < parts; ++i)
            t += pieces[Pick(int(std::size(pieces)))];
        // The limit counts the units of the converted text, while pop_back removes one byte of
        // UTF-8, so a cut may fall inside a character.
        while (CStr::FromUtf8(t).Text().size() > longest)
            t.pop_back();
        // No partial character left at the end.
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80)
            t.pop_back();
        // The loop above removed continuation bytes; this removes the lead byte they belonged to.
        // A complete dash at the very end goes the same way, so "12" followed by a dash becomes
        // "12", and what remains is still valid UTF-8.
        if (!t.empty() && static_cast<unsigned char>(t.back()) >= 0xC0)
            t.pop_back();
        return t;
    }

    // The model's samples after AddSample: listed once, kept in temperature
    // order, equal temperatures after the listed ones.
    static void AddToModel(SetupModel& m, const SampleModel& s)
    {
        // The first entry for a path wins: adding it again with another temperature or other marks
        // changes nothing.
        for (const SampleModel& listed : m.samples)
            if (listed.path == s.path)
                return;
        size_t at = 0;
        // Stops at the first strictly higher temperature. Adding 300 to 77.35, 300, 323.15 gives
        // position 2, after the 300 already there.
        while (at < m.samples.size() && !(m.samples[at].temperature > s.temperature))
            ++at;
        m.samples.insert(m.samples.begin() + std::ptrdiff_t(at), s);
    }
    // What a written file gives back when read by a new dialog.
    SetupModel AsStored(const SetupModel& m, bool flagsWritten) const
    {
        SetupModel s = m;
        // The count before the default is put in below. With no quantities the samples therefore
        // read back with empty marks, although the list then holds one quantity.
        const size_t n = m.quantities.size();
        for (double& q : s.quantities)
            q = Kept(q);
        if (n == 0)
            s.quantities = {defaultQuantity};
        // The samples are added again one by one with rounded temperatures. Rounding never swaps
        // two values and ties go last, so the order stays as it was.
        s.samples.clear();
        for (SampleModel sample : m.samples) {
            sample.temperature = Kept(sample.temperature);
            std::string marks;
            // Marks are cut or filled with '0' to one for each quantity: with three quantities "1"
            // becomes "100" and "11011" becomes "110".
            for (size_t j = 0; j < n; ++j)
                marks += j < sample.marks.size() && sample.marks[j] == '1' ? '1' : '0';
            sample.marks = marks;
            AddToModel(s, sample);
        }
        if (s.header.empty())
            s.header = Utf8(CStr(CHOAReport::TextModelTitle));
        if (s.graphic.empty())
            s.graphic = defaultGraphic;
        s.width = Kept(m.width);
        s.height = Kept(m.height);
        // A file written by the plain dialog has no such flags, so a new dialog reading it starts
        // with both at 0. A dialog already in use keeps its own, which the caller has to restore.
        if (!flagsWritten)
            s.first = s.repeat = 0;
        return s;
    }

    // The model's flags, texts, sizes and destination put into a dialog
    // that has no window (the tables change through their own operations).
    static void ApplyFields(const SetupModel& m, CHOAReportEditor& e)
    {
        for (int k = 0; k < 3; ++k)
            e.ReportFlag(k) = m.reportFlags[k];
        e.HeaderTextFlag() = m.headerFlag;
        e.HeaderText() = CStr::FromUtf8(m.header);
        e.GraphicFlag() = m.graphicFlag;
        e.GraphicFile() = CStr::FromUtf8(m.graphic);
        e.BitmapWidth().SetValue(m.width);
        e.BitmapHeight().SetValue(m.height);
        e.Destination().m_output = m.option;
        e.Destination().SetKind(m.kind);
        // The plain dialog has no place for these two flags, so for it the model's values are
        // passed over.
        if (auto* chem = dynamic_cast<CHOAReportEditorChemStat*>(&e)) {
            chem->UseFirstFlag() = m.first;
            chem->UseRepeatFlag() = m.repeat;
        }
    }

    // The ASSERT macros leave only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the run. Numbers are compared exactly, since the model has already been rounded
    // wherever a file was involved.
    static void Compare(const SetupModel& expected, CHOAReportEditor& e, int step, const char* when)
    {
        SCOPED_TRACE(std::string(when) + ", step " + std::to_string(step));
        const CHOATables& t = e.Tables();
        ASSERT_EQ(t.quantities, expected.quantities);
        // The three lists run in parallel, one entry for each sample, and their sizes must agree
        // before the loop indexes them.
        ASSERT_EQ(t.files.size(), expected.samples.size());
        ASSERT_EQ(t.temperatures.size(), expected.samples.size());
        ASSERT_EQ(t.marks.size(), expected.samples.size());
        for (size_t i = 0; i < expected.samples.size(); ++i) {
            ASSERT_EQ(Utf8(t.files[i]), expected.samples[i].path) << i;
            ASSERT_EQ(t.temperatures[i], expected.samples[i].temperature) << i;
            ASSERT_EQ(Utf8(t.marks[i]), expected.samples[i].marks) << i;
        }
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(e.ReportFlag(k), expected.reportFlags[k]) << k;
        ASSERT_EQ(e.HeaderTextFlag(), expected.headerFlag);
        ASSERT_EQ(Utf8(e.HeaderText()), expected.header);
        ASSERT_EQ(e.GraphicFlag(), expected.graphicFlag);
        ASSERT_EQ(Utf8(e.GraphicFile()), expected.graphic);
        ASSERT_EQ(e.BitmapWidth().GetValue(), expected.width);
        ASSERT_EQ(e.BitmapHeight().GetValue(), expected.height);
        ASSERT_EQ(e.Destination().GetOption1(), expected.option);
        ASSERT_EQ(e.Destination().GetKind(), expected.kind);
        if (auto* chem = dynamic_cast<CHOAReportEditorChemStat*>(&e)) {
            ASSERT_EQ(chem->UseFirstFlag(), expected.first);
            ASSERT_EQ(chem->UseRepeatFlag(), expected.repeat);
        }
    }

    static std::unique_ptr<CHOAReportEditor> NewEditor(bool chem)
    {
        std::unique_ptr<CHOAReportEditor> e;
        if (chem)
            e = std::make_unique<CHOAReportEditorChemStat>(nullptr);
        else
            e = std::make_unique<CHOAReportEditor>(nullptr);
        // Reading the state is a separate step after construction; without it the dialog would not
        // pick up the file just written.
        e->LoadStateOrDefaults();
        return e;
    }
};

TEST_F(HOAStateStress, TheSetupFollowsAModelThroughWritesReadsAndTheDialog)
{
    bool chem = true;
    std::unique_ptr<CHOAReportEditor> editor = NewEditor(chem);
    // What the dialog starts with when there is no state file.
    SetupModel current;
    current.quantities = {defaultQuantity};
    current.header = Utf8(CStr(CHOAReport::TextModelTitle));
    // From here down the starting values are taken from the dialog itself, so the first comparison
    // really tests the quantities, the empty sample list, the header and the flags.
    current.graphic = Utf8(editor->GraphicFile());
    current.width = editor->BitmapWidth().GetValue();
    current.height = editor->BitmapHeight().GetValue();
    current.option = editor->Destination().GetOption1();
    current.kind = editor->Destination().GetKind();
    ASSERT_NO_FATAL_FAILURE(Compare(current, *editor, -1, "defaults"));

    const std::string setupFile = folder.Path("stress.HOA");
    const CFileSpec state = CHOAReportEditor::StateFile();
    bool haveSetup = false;
    SetupModel savedSetup;
    bool savedByChem = false;
    int reads = 0, shown = 0, loads = 0;
    const int steps = 20000;
    for (int step = 0; step < steps; ++step) {
        // One draw picks the operation, and the limits below are cumulative: 200 in 1000 steps add
        // a sample, 80 remove one, 4 show the dialog. From 959 on nothing changes and the step
        // only compares.
        const int r = Pick(1000);
        if (r < 200) {
            // Braces evaluate their values from left to right, which fixes the order of the random
            // draws; function arguments would not promise that.
            SampleModel s{RandomPath(), RandomTemperature(), RandomMarks(current.quantities.size())};
            editor->AddSample(CFileSpec(CStr::FromUtf8(s.path)), s.temperature, CStr::FromUtf8(s.marks), CStr());
            AddToModel(current, s);
        } else if (r < 280) {
            if (!current.samples.empty()) {
                const size_t i = size_t(Pick(int(current.samples.size())));
                CHOATables& t = editor->Tables();
                // The same index must leave all three lists, or later samples would get each
                // other's temperature and marks.
                t.files.erase(t.files.begin() + std::ptrdiff_t(i));
                t.temperatures.erase(t.temperatures.begin() + std::ptrdiff_t(i));
                t.marks.erase(t.marks.begin() + std::ptrdiff_t(i));
                current.samples.erase(current.samples.begin() + std::ptrdiff_t(i));
            }
        } else if (r < 340) {
            // New quantities, the marks brought to their count.
            const size_t before = current.quantities.size();
            current.quantities = RandomQuantities();
            editor->Tables().quantities = current.quantities;
            editor->AlignMarks(before);
            const size_t now = current.quantities.size();
            for (SampleModel& s : current.samples) {
                if (now > before) {
                    // Missing old marks count as unchecked and added quantities as checked: going
                    // from 3 to 5 quantities, "1" becomes "100" and then "10011".
                    s.marks.resize(std::max(s.marks.size(), before), '0');
                    s.marks.resize(now, '1');
                } else {
                    // Marks are only cut here, never filled, so a string that was already short
                    // stays short.
                    s.marks.resize(std::min(s.marks.size(), now));
                }
            }
        } else if (r < 480) {
            if (!current.samples.empty() && !current.quantities.empty()) {
                const size_t i = size_t(Pick(int(current.samples.size())));
                const size_t j = size_t(Pick(int(current.quantities.size())));
                std::string& m = current.samples[i].marks;
                // Marks may be shorter than the quantities; a position beyond their end is left
                // alone.
                if (j < m.size()) {
                    m[j] = m[j] == '1' ? '0' : '1';
                    editor->Tables().marks[i] = CStr::FromUtf8(m);
                }
            }
        } else if (r < 880) {
            switch (Pick(9)) {
            case 0: current.reportFlags[Pick(3)] = int16_t(Pick(2)); break;
            case 1: current.headerFlag = int16_t(Pick(2)); break;
            case 2: current.header = RandomText(51); break;
            case 3: current.graphicFlag = int16_t(Pick(2)); break;
            case 4: current.graphic = Pick(4) ? RandomPath() : RandomText(256); break;
            case 5: current.width = Pick(2) ? Uniform(0.1, 7.5) : 0.1 * (1 + Pick(75)); break;
            case 6: current.height = Pick(2) ? Uniform(0.1, 7.5) : 0.1 * (1 + Pick(75)); break;
            case 7:
                // Mostly 0 to 2, but one time in four any 16-bit value from -32768 to 32767, to
                // show that unusual numbers survive the file too.
                current.option = int16_t(Pick(4) ? Pick(3) : int(uint16_t(random())) - 32768);
                current.kind = uint16_t(Pick(4));
                break;
            default:
                current.first = int16_t(Pick(2));
                current.repeat = int16_t(Pick(2));
                break;
            }
            ApplyFields(current, *editor);
        } else if (r < 910) {
            // The state written; a new dialog of either kind reads it.
            ASSERT_TRUE(editor->WriteStateTo(state)) << "step " << step;
            // The kind that wrote the file decides whether the two extra flags are in it, so it is
            // noted before the reader's kind is drawn.
            const bool written = chem;
            chem = Pick(4) != 0;
            editor = NewEditor(chem);
            current = AsStored(current, written);
            ++reads;
            ASSERT_NO_FATAL_FAILURE(Compare(current, *editor, step, "state read back"));
            ASSERT_FALSE(editor->IsStateUnreadable()) << "step " << step;
        } else if (r < 925) {
            ASSERT_TRUE(editor->WriteStateTo(CFileSpec(CStr::FromUtf8(setupFile)))) << "step " << step;
            haveSetup = true;
            // The model is stored unrounded because saving leaves the dialog's own values alone;
            // AsStored is applied when the file is loaded.
            savedSetup = current;
            savedByChem = chem;
        } else if (r < 955) {
            if (haveSetup) {
                // A set-up file loaded into the dialog in use: its samples
                // replace the listed ones; flags it lacks stay as they were.
                ASSERT_TRUE(editor->LoadSetupFrom(CFileSpec(CStr::FromUtf8(setupFile)))) << "step " << step;
                // Noted before the model is replaced, since AsStored sets both to 0 for a file
                // without them.
                const int16_t first = current.first, repeat = current.repeat;
                current = AsStored(savedSetup, savedByChem);
                if (!savedByChem) {
                    current.first = first;
                    current.repeat = repeat;
                }
                ++loads;
                ASSERT_NO_FATAL_FAILURE(Compare(current, *editor, step, "set-up loaded"));
            }
        } else if (r < 959) {
            // The dialog shown for real over the written state: the grid's
            // checks are the marks; some are changed, then Cancel writes
            // the state again.
            ASSERT_TRUE(editor->WriteStateTo(state)) << "step " << step;
            // Must come before chem is set to true, as the file was written by the dialog of the
            // old kind.
            current = AsStored(current, chem);
            chem = true;
            auto dialog = std::make_unique<CHOAReportEditorChemStat>(nullptr);
            dialog->LoadStateOrDefaults();
            bool ran = false;
            plat::Dialog::SetModalHook([&](plat::Dialog& d) {
                // The hook may be called for another dialog or more than once; only the first call
                // for this dialog does the work.
                if (&d != dialog.get() || ran)
                    return;
                ran = true;
                plat::Application::ProcessPending();
                // A failed ASSERT returns from this inner lambda only, so the code after it still
                // closes the dialog and RunModal can end.
                [&] {
                CHOAGrid& grid = *dialog->GetGrid();
                // A set-up read without quantities has marks of none; the
                // grid shows those unchecked.
                for (SampleModel& s : current.samples)
                    s.marks.resize(current.quantities.size(), '0');
                ASSERT_EQ(grid.GetDataRowCount(), int(current.samples.size()));
                ASSERT_EQ(grid.GetQuantityCount(), int(current.quantities.size()));
                for (size_t i = 0; i < current.samples.size(); ++i)
                    for (size_t j = 0; j < current.quantities.size(); ++j)
                        ASSERT_EQ(dialog->UsesQuantity(int(i), int(j)), current.samples[i].marks[j] == '1')
                            << i << " " << j;
                // Up to three changes, possibly to the same mark twice. AsStored never leaves the
                // quantities empty, so the draw of j has a valid range.
                for (int k = Pick(4); k > 0 && !current.samples.empty(); --k) {
                    const size_t i = size_t(Pick(int(current.samples.size())));
                    const size_t j = size_t(Pick(int(current.quantities.size())));
                    char& mark = current.samples[i].marks[j];
                    mark = mark == '1' ? '0' : '1';
                    grid.SetCellCheck(int(i), CHOAGrid::FixedColumns - 1 + int(j), mark == '1'); // data columns: name first
                }
                }();
                if (dialog->IsCreated())
                    dialog->OnCancel();
            });
            dialog->RunModal();
            plat::Dialog::SetModalHook(nullptr);
            // Without this, a hook that was never called would let the step pass with no grid
            // examined.
            ASSERT_TRUE(ran) << "step " << step;
            dialog.reset();
            // Created only after the dialog has closed, so that it reads the state written by
            // Cancel.
            editor = NewEditor(chem);
            current = AsStored(current, chem);
            ++shown;
            ASSERT_NO_FATAL_FAILURE(Compare(current, *editor, step, "after the dialog"));
        }
        ASSERT_NO_FATAL_FAILURE(Compare(current, *editor, step, "after a change"));
    }
    // No reading reported an error.
    for (const auto& m : messages->shown)
        ADD_FAILURE() << CStr(m.text).ToUtf8();
    // The limits lie well below the expected counts, about 600 reads, 600 loads and 80 showings in
    // 20000 steps, and catch a run that hardly reaches these branches.
    EXPECT_GT(reads, 400);
    EXPECT_GT(loads, 300);
    EXPECT_GT(shown, 40);
}

} // namespace hoa_state_stress_test
