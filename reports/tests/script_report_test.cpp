/*
 * Checks how the results of a script run become report titles and a report frame. A fake script
 * type supplies the result sets and records how it was run; OpenScriptReportResults runs it and
 * opens a frame on the main window with one report per set. The frame test continues with a
 * second, empty run on the same main window, so the first frame has to be gone before that run
 * starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "app/CMainFrameBase.h"
#include "foundation/CLogger.h"
#include "platform/app/Application.h"
#include "reports/CReportFrame.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenScriptReport.h"

namespace script_report_test {

namespace {

// Stands in for a script: results come from the sets vector instead of a job, and counters show
// how the caller used it. Kind 1 reads as Table, any other kind as Graph.
struct FakeScriptType : IScriptReportType {
    struct Set {
        const char16_t* name;
        int kind;
    };
    // The index passed to the result set methods is a position in this vector; at() throws for an
    // index outside it.
    std::vector<Set> sets;
    bool ran = true;
    int runs = 0;
    // RunJob copies the running flag at the moment it is called. The test can thus tell that the
    // flag was up during the run and down again afterwards.
    bool runningDuringRun = false, running = false;
    CFileSpec GetFileSpec() const override { return CFileSpec(CStr(u"/data/chem/pulse.udr")); }
    void ResetJob() override {}
    void RunJob() override
    {
        ++runs;
        runningDuringRun = running;
    }
    bool JobRan() const override { return ran; }
    void SetRunning(bool on) override { running = on; }
    int GetResultSetCount() const override { return int(sets.size()); }
    CStr GetResultSetName(int i) const override { return CStr(sets.at(size_t(i)).name); }
    int GetResultSetKind(int i) const override { return sets.at(size_t(i)).kind; }
    CStr GetKindText(int kind) const override { return CStr(kind == 1 ? u"Table" : u"Graph"); }
    // Adds one text item and no header, so a header found in the report was not put there by the
    // script type.
    void GenerateResultSet(int i, CReportModel&, CReportTypeData& type) override
    {
        type.AddTextItem()->SetText(CStr(sets.at(size_t(i)).name));
    }
    CStr GetHeaderText() const override { return CStr(u"Lab header"); }
    bool IsHeaderTextShown() const override { return true; }
    CStr GetLogoFile() const override { return CStr(); }
    bool IsLogoShown() const override { return false; }
    double GetLogoWidth() const override { return 1.0; }
    double GetLogoHeight() const override { return 0.5; }
};

} // namespace

TEST(ScriptReportResults, NamesTellSetsOfOneNameApart)
{
    FakeScriptType type;
    type.sets = {{u"Uptake", 1}, {u"Uptake", 2}, {u"Peaks", 1}, {u"Peaks", 1}, {u"Summary", 1}};
    // A name used once stays bare. A shared name gets its kind, and where name and kind both
    // repeat, a number counted from 1: two Peaks tables become Table 1 and Table 2.
    const std::vector<std::u16string> expected = {u"Uptake (Table)", u"Uptake (Graph)", u"Peaks (Table 1)",
                                                  u"Peaks (Table 2)", u"Summary"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ScriptResultReportName(type, i).Text(), expected[size_t(i)]) << i;
}

TEST(ScriptReportResults, RunOpensAFrameWithAHeaderPerResultSet)
{
    CMainFrameBase main(201, nullptr);
    ASSERT_TRUE(main.LoadFrame(128, u"Palisor"));
    FakeScriptType type;
    type.sets = {{u"Uptake", 1}, {u"Uptake", 2}};
    OpenScriptReportResults(&main, type);
    EXPECT_EQ(type.runs, 1);
    EXPECT_TRUE(type.runningDuringRun);
    EXPECT_FALSE(type.running);
    ASSERT_EQ(main.ReportFrames().size(), 1u);
    CReportFrame* frame = main.ReportFrames()[0];
    std::shared_ptr<CReportModel> model = frame->GetModel();
    ASSERT_EQ(model->GetReportCount(), 2);
    // Both sets are called Uptake, so the title must be the name made unique, not the plain result
    // set name.
    EXPECT_EQ(model->GetReport(1)->GetTitle(), CStr(u"Uptake (Graph)"));
    // A search that may match only at position 0 is a test for the prefix; the rest of the title
    // is left open.
    EXPECT_EQ(model->GetTitle().Text().rfind(u"Reports of ", 0), 0u);
    // The save path keeps the folder and name of the script's file and swaps the extension udr for
    // REP.
    EXPECT_EQ(frame->GetDefaultSavePath(), CStr(u"/data/chem/pulse.REP"));
    bool header = false;
    for (int i = 0; i < model->GetReport(0)->GetItemCount(); ++i)
        if (auto* h = dynamic_cast<CReportHeaderData*>(model->GetReport(0)->GetItem(i)))
            header = h->IsTopTextShown() && (h->GetInfoRows() > 0 || h->GetPairIndex() > 0);
    EXPECT_TRUE(header);
    frame->Close();
    // Closing finishes through pending messages, so the loop pumps until the main window has
    // dropped the frame. The three second limit keeps a frame that never goes away from hanging
    // the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!main.ReportFrames().empty() && std::chrono::steady_clock::now() < end)
        plat::Application::ProcessPending();

    // A run with no result set: no frame, the "holds no report" error.
    FakeScriptType empty;
    OpenScriptReportResults(&main, empty);
    EXPECT_TRUE(main.ReportFrames().empty());
    bool reported = false;
    // Other messages may be queued as well, so the whole queue is searched for this text. It names
    // the file with the extension PYRPT, not udr.
    for (const auto& m : CLogger::Get().GetQueue())
        reported = reported || m.text == CStr(u"/data/chem/pulse.PYRPT holds no report.");
    EXPECT_TRUE(reported);
}

} // namespace script_report_test
