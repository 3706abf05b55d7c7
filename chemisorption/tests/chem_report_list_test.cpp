// The log report and the report list of the chemisorption file type: the
// log report's record of both versions, its table and its names; the list's
// ten prototypes, the first registered list kept, a prototype that cannot be
// made; the least Langmuir, Temkin and script types keeping their records;
// and a report run that leaves out a selected type whose switch is off
// wherever it stands in the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "services/COptionKeyNotify.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemStatLogReport.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/ChemiReportServices.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "foundation/CLogger.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "samples/CSampleLog.h"

namespace chem_report_list_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::ReportFiles;

namespace {

// The old report record: two texts and eight bytes.
std::string LegacyReportRecord()
{
    // Binary mode keeps the bytes exactly as Write puts them out, with no conversion of line ends.
    std::ostringstream texts(std::ios::binary);
    CStr(u"Log").Write(texts);
    CStr(u"title").Write(texts);
    // The eight bytes are one 32-bit and two 16-bit numbers. Their values do not matter to the
    // tests, since the log report writes none of them back.
    return Record().Raw(texts.str()).U32(99).I16(1).I16(0).bytes;
}

// Calls GetName through the base class, so one helper serves every report type.
CStr NameOf(const CReportTypeBase& type) { return type.GetName(); }

} // namespace

// ---- log report ----------------------------------------------------------------------

using LogReport = ReportFiles;

TEST_F(LogReport, VersionOneRecordIsReadWholeAndTheNextRecordFollows)
{
    // A version-1 log record with its old report record, then an options
    // report record of version 3, in one stream as a file holds them.
    const std::string bytes = Record().U8(1).Raw(LegacyReportRecord()).U8(3).bytes;
    std::istringstream in(bytes, std::ios::binary);
    CChemStatLogReport log(nullptr);
    ASSERT_TRUE(log.Read(in));
    CChemStatOptionsReport next(nullptr);
    ASSERT_TRUE(next.Read(in));
    EXPECT_EQ(next.GetStoredVersion(), 3);
    // The options record of version 3 is a single byte, so both reads together must use up the
    // stream exactly.
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());

    // Whatever was read, the record written is the single byte 2.
    EXPECT_EQ(Bytes(log), std::string(1, '\x02'));
    EXPECT_EQ(log.GetStreamSize(), 1u);
    CChemStatLogReport fresh(nullptr);
    // The current record is the version byte and nothing else, so a fresh report must accept that
    // one byte as complete.
    ASSERT_TRUE(ReadBytes(fresh, std::string(1, '\x02')));
    EXPECT_EQ(Bytes(fresh), std::string(1, '\x02'));
    // A version-1 record cut inside its old report record fails.
    EXPECT_FALSE(ReadBytes(fresh, Record().U8(1).Raw(LegacyReportRecord().substr(0, 9)).bytes));
}

TEST_F(LogReport, TableOfTheSampleLogOrTheChainUnchanged)
{
    auto sample = Sample("log.smp");
    CChemStatLogReport report(nullptr);
    EXPECT_EQ(report.GetReportCount(), 1);
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(13284).Text());
    const CADList none;
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"log"));
    // Stands for the last item made so far. A sub-report takes this item and returns the new last
    // one, which lets the caller link the reports one after another.
    CReportDataItemBase* previous = data->AddTextItem();

    // No sample: the chain stays as it was.
    EXPECT_EQ(report.GenerateSubReport(0, nullptr, *data, none, model, previous), previous);

    // Stops the test if the sample has no log, since the entry below has to land in one for the
    // table to show it.
    ASSERT_NE(sample->GetSampleLog(), nullptr);
    sample->AddLogEntry(CTimeStamp(), CStr(u"Sample weighed"));
    CReportDataItemBase* last = report.GenerateSubReport(0, sample.get(), *data, none, model, previous);
    auto* table = dynamic_cast<CReportTableData*>(last);
    ASSERT_NE(table, nullptr);
    bool found = false;
    // Searches every column, so the test does not depend on where the table puts the entry's text.
    for (int c = 0; c < table->GetColumnCount(); ++c)
        for (const CStr& text : table->GetColumnInfo(c)->column->GetTexts())
            found = found || text.Text() == u"Sample weighed";
    EXPECT_TRUE(found);
}

TEST_F(LogReport, DisplayNameFollowsTheUserAccountsSwitch)
{
    CChemStatLogReport report(nullptr);
    // The switch is global to the program, so its state is set first and not taken over from an
    // earlier test.
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
    EXPECT_EQ(report.GetErrorTitle().Text(), CStr(3313).Text());
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    EXPECT_EQ(report.GetErrorTitle().Text(), CStr(3711).Text());
    // Still checked with the switch on: the report name stays the same, and just the title used in
    // error messages follows the switch.
    EXPECT_EQ(NameOf(report).Text(), CStr(13284).Text());
    // The checks above do not end the test when they fail, so this reset is reached in that case
    // too and the next test starts with the switch off.
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
    EXPECT_EQ(report.GetReportClassText().Text(), u"SampleLogType");
    EXPECT_EQ(report.GetTypeTextId(), 0);
    EXPECT_EQ(report.Edit(nullptr), 0);
}

// ---- the report list -----------------------------------------------------------------

struct ReportList : ::testing::Test {
    OsTempFolder folder;
    std::unique_ptr<CFileSubsystem> files;
    std::vector<std::u16string> boxes;
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        // The option sets and the subsystem are set up under the same program name, with the
        // option sets first.
        InstallChemisorptionOptionSets(CStr(u"7310Chemi"));
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        // Registers a plain pointer; the fixture keeps the ownership. TearDown therefore has to
        // withdraw it before the object is destroyed.
        CFileSubsystem::Set(files.get());
        // Answers each message box at once, so that no test waits for a user. The hook captures
        // this fixture and must not outlive it.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
        chemitest::UseOptions({});
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
    }
    void TearDown() override
    {
        // The hook and the global pointers are cleared before the subsystem is released; the other
        // way round they would point to a destroyed object for a moment.
        plat::SetMessageBoxHook(nullptr);
        CFileSubsystem::Set(nullptr);
        CFileManager::SetApp(nullptr);
        files.reset();
        // Drops queued messages, which would otherwise be counted in the next test.
        CLogger::Get().Reset();
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
    }
    // Gives a path and creates no file. Most tests build the list without having written anything
    // there, and the build still succeeds.
    CFileSpec Prototypes() const { return CFileSpec(CStr::FromUtf8(folder.Path("defaults.smp"))); }
    std::vector<uint16_t> Kinds() const
    {
        std::vector<uint16_t> kinds;
        // Report list 501 is the one the build registers. If it is absent, the loop does not run
        // and the result is empty.
        const CReportListBase* list = files->GetReportList(501);
        for (uint16_t i = 0; list && i < list->GetCount(); ++i)
            kinds.push_back(list->GetAt(i)->GetKindCode());
        return kinds;
    }
};

TEST_F(ReportList, TenPrototypesInListOrderWithTheirNumbers)
{
    const CFileSpec file = Prototypes();
    // Clears the queue so that the check after the build sees messages from the build alone.
    CLogger::Get().Reset();
    ASSERT_TRUE(BuildChemiReportList(*files, &file));
    EXPECT_TRUE(CLogger::Get().GetQueue().empty());
    const CReportListBase* list = files->GetReportList(501);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->OwnsItems());
    struct Row {
        uint16_t subset, kind;
        int typeText, name;
    };
    // In list order. The two rows with type text 0, kinds 1002 and 1003, have a name but no type
    // text.
    const Row rows[] = {{508, 1000, 13031, 13196}, {509, 1001, 13032, 13232}, {518, 1007, 13070, 13344},
                        {515, 1004, 13035, 5131},  {516, 1005, 13036, 7211},  {517, 1006, 13037, 7241},
                        {519, 1008, 13040, 13452}, {510, 1002, 0, 13282},     {323, 1003, 0, 13284},
                        {322, 111, 13038, 6481}};
    // Ends the test on a mismatch, because the loop reads the expected rows by list index.
    ASSERT_EQ(list->GetCount(), std::size(rows));
    for (uint16_t i = 0; i < list->GetCount(); ++i) {
        const CReportTypeBase* type = list->GetAt(i);
        EXPECT_TRUE(type->IsOpen()) << i;
        EXPECT_EQ(type->GetSubsetId(), rows[i].subset) << i;
        EXPECT_EQ(type->GetKindCode(), rows[i].kind) << i;
        EXPECT_EQ(type->GetTypeTextId(), rows[i].typeText) << i;
        EXPECT_EQ(NameOf(*type).Text(), CStr(rows[i].name).Text()) << i;
        // Guards the comparison above: if the text were missing from the resources, two empty
        // names would compare equal and prove nothing.
        EXPECT_FALSE(CStr(rows[i].name).IsEmpty()) << i;
    }
}

TEST_F(ReportList, BuildingTwiceKeepsTheFirstList)
{
    const CFileSpec file = Prototypes();
    ASSERT_TRUE(BuildChemiReportList(*files, &file));
    const CReportListBase* first = files->GetReportList(501);
    const CReportTypeBase* isotherm = first->GetAt(0);
    // A second build reports success but leaves the registered list alone. Comparing the pointers
    // of list and first prototype shows that neither was replaced by an equal copy, so pointers
    // held elsewhere stay good.
    EXPECT_TRUE(BuildChemiReportList(*files, &file));
    EXPECT_EQ(files->GetReportList(501), first);
    EXPECT_EQ(first->GetAt(0), isotherm);
    EXPECT_EQ(first->GetCount(), 10);
}

TEST_F(ReportList, APrototypeThatCannotBeMadeStopsTheListAndIsNamed)
{
    struct Case {
        // Index from 0 of the row that is made to fail, which is also the number of prototypes
        // made before it.
        size_t failing;
        bool userAccounts;
        int name;
    };
    // The fifth (Freundlich) and the ninth (log, named by the accounts switch).
    const Case cases[] = {{4, false, 7211}, {8, false, 3313}, {8, true, 3711}};
    for (const Case& c : cases) {
        // Each case needs a new subsystem, since a list once registered is kept. The calls stay in
        // balance with GoogleTest's own: the first TearDown here answers its SetUp, and its final
        // TearDown answers the last SetUp here.
        TearDown();
        SetUp();
        CLogger::Get().Reset();
        // Has to come after SetUp, which turns the switch off.
        c.userAccounts ? COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts)
                       : COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
        // A copy of the standard rows, so the replaced function affects this case alone.
        std::vector<SChemiReportRow> rows = ChemiReportRows();
        // Made without a file: never open.
        rows[c.failing].make = [](Hub*, const CFileSpec&, int) -> CReportTypeBase* {
            return new CChemiFreundlichReportType(nullptr);
        };
        const CFileSpec file = Prototypes();
        EXPECT_FALSE(BuildChemiReportList(*files, &file, rows)) << c.failing;
        // The prototypes made before the failing one stay registered: 4 for the first case, 8 for
        // the other two.
        EXPECT_EQ(Kinds().size(), c.failing);
        // Shown as an error (queued here: the test has no message window).
        const auto& shown = CLogger::Get().GetQueue();
        ASSERT_EQ(shown.size(), 1u) << c.failing;
        EXPECT_EQ(shown[0].kind, CUserMessage::KindError);
        // The name belongs to the failing row, not to the object made: in the last two cases a
        // Freundlich report is returned, yet the message names the log report.
        EXPECT_EQ(shown[0].text.Text(), (CStr(wformat(CStr(1560)) % CStr(c.name))).Text());
        EXPECT_NE(shown[0].text.Text().find(CStr(c.name).Text()), std::u16string::npos);
    }
    // State after the last case. Kind 111 stands after the log report and is missing as well, so
    // the build stops at the failure and does not skip over it.
    EXPECT_EQ(Kinds(), (std::vector<uint16_t>{1000, 1001, 1007, 1004, 1005, 1006, 1008, 1002}));
}

TEST_F(ReportList, PrototypesReadTheirOptionsFromThePrototypeFile)
{
    const CFileSpec file = Prototypes();
    {
        // A prototype file whose difference report shows no data table.
        CChemStatDifferenceReportType stored(&files->GetFileManager(), file, 4);
        ASSERT_TRUE(stored.IsOpen());
        stored.m_showDataTable = 0;
        stored.m_geometryFactor = 4.5;
        ASSERT_TRUE(stored.WriteTo(CFileSpec()));
    }
    ASSERT_TRUE(BuildChemiReportList(*files, &file));
    // FindById is given the kind code, 1001 for the difference report. The values checked next can
    // come just from the file, as the object that stored them is gone.
    auto* difference = dynamic_cast<CChemStatDifferenceReportType*>(files->GetReportList(501)->FindById(1001));
    ASSERT_NE(difference, nullptr);
    EXPECT_EQ(difference->m_showDataTable, 0);
    EXPECT_EQ(difference->m_geometryFactor, 4.5);
}

// ---- a selected type whose switch is off ---------------------------------------------

struct SwitchedOff : ReportFiles {
    void TearDown() override
    {
        // The query is static and would go on switching reports off in later tests, so it is
        // removed before the base class cleans up.
        CReportTypeBase::SetOptionQuery(nullptr);
        ReportFiles::TearDown();
    }
};

TEST_F(SwitchedOff, ASelectedTypeWhoseSwitchIsOffIsLeftOutWhereverItStands)
{
    // The manual isotherm (switch 6) before the isotherm report in the list.
    CReportListBase* list = files->GetReportList(501);
    list->RemoveAll();
    // The type that is switched off stands first on purpose of the test: if passing over it ended
    // the run, the isotherm report behind it would be lost.
    list->Add(new CChemiManuIsothermReport(nullptr));
    list->Add(new CChemiIsothermReport(nullptr));
    // Answers for every program switch, and just number 6 is off. It must be in place before
    // GenerateReports asks.
    CReportTypeBase::SetOptionQuery([](int programSwitch) { return programSwitch != 6; });
    auto sample = Sample("switched.smp");
    sample->GetData()->AddFirstIsothermPoint(20, 2, 0, 0, 0);
    sample->GetData()->AddFirstIsothermPoint(40, 3, 0, 0, 0);
    CChemStatReportOptions& options = *sample->GetReportOptions();
    // Clears the selection first, so the two kinds selected next are the whole of it.
    options.ClearSelection();
    options.SelectReport(CChemiManuIsothermReport::KindCode);
    options.SelectReport(CChemiIsothermReport::KindCode);
    CReportModel model;
    sample->GenerateReports(model);
    std::vector<std::u16string> titles;
    for (int i = 0; i < model.GetReportCount(); ++i)
        titles.push_back(model.GetReport(i)->GetTitle().Text());
    // Compares the complete list of titles, which catches an extra report as well as a missing
    // one.
    EXPECT_EQ(titles, (std::vector<std::u16string>{CStr(13203).Text(), CStr(13211).Text()}));
}

} // namespace chem_report_list_test
