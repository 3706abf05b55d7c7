// The analyzer unit's instrument system: the calibration summary of the unit
// information file, the three start-up steps with the gas names reaching the
// unit's manual source, the unit windows and their views, calibration files.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/CFileManager.h"
#include "forms/CMMViewFrame.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstGasConfig.h"
#include "instrument/CInstrument.h"
#include "operation/CInstrumentSystem7310.h"
#include "operation/CStatusView.h"
#include "adsorptives/InstQuantities.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/UnitTestSupport.h"
#include "operation/CCalData.h"
#include "operation/CManualViews7310.h"
#include "platform/testing/FileSizeLimit.h"

namespace system_7310_test {


// Returns the lines without their CR LF. For "a\r\nb\r\n" the start moves from 0 to 3 to 6, which
// is the size of the text. An unfinished last line is not returned but fails the expectation, so a
// missing line end cannot go unnoticed.
std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

size_t CountStarting(const std::vector<std::u16string>& lines, const CStr& prefix)
{
    // Searching backwards from position 0 can match only at the very beginning of the line, so
    // this tests for a prefix without looking through the rest.
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::u16string& l) { return l.rfind(prefix.Text(), 0) == 0; }));
}

bool Has(const std::vector<std::u16string>& lines, const CStr& line)
{
    // The whole line must be equal, indentation and colon included; CountStarting is the one to
    // use for a line whose end varies.
    return std::find(lines.begin(), lines.end(), line.Text()) != lines.end();
}

struct SystemTest : ::testing::Test {
    void SetUp() override
    {
        CFileManager::SetApp(&manager);
        CLogger::Get().Reset();
    }
    void TearDown() override
    {
        // The system was given the manager's address, so it goes while the manager is still
        // registered. Left to the member destructors, it would go only after SetApp(nullptr).
        system.reset();
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
    }
    // A system whose configuration has the options given and calibration
    // data that was never calibrated.
    CCalData& Make(int variant, std::initializer_list<int> options)
    {
        // Replaces the configuration and the system, so a test may call this several times. A
        // reference returned by an earlier call must not be used afterwards.
        config = std::make_shared<CInstConfig7310>(1, variant);
        for (int flag : options)
            config->SetOptionFlag(flag, 1);
        system = std::make_unique<CInstrumentSystem7310>();
        system->SetConfig(config, &manager);
        // The system takes this object over; the test never deletes it. The reference returned is
        // good only as long as the system holds the data.
        auto* cal = new CCalData(config, {}, nullptr, nullptr, false, &manager);
        system->SetCalibrationData(cal);
        return *cal;
    }
    std::vector<std::u16string> Summary()
    {
        std::u16string text;
        system->WriteUnitInformation(text);
        return SplitLines(text);
    }

    // Declared first, so that the profile with unit 1 and its serial is in place before the
    // manager and the configuration are built.
    ProgramFolder program{"[private]\nUnits=1\n[Unit 1]\nSerial=3001\nModel=7310\n"};
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::shared_ptr<CInstConfig7310> config;
    std::unique_ptr<CInstrumentSystem7310> system;
};

// The complete date line of a section that was never calibrated: four blanks, the date label and
// the text shown instead of a date.
const CStr kNever = CStr(u"    ") + CStr(32686) + CStr(u": ") + CStr(32687);


TEST_F(SystemTest, NeverCalibratedUnitWithoutOptionsListsTheBaseSectionsWithoutValues)
{
    struct Case {
        int variant;
        size_t dateLines;
    } cases[] = {{1, 8}, {0, 5}}; // sections 2 to 5 and 10, plus three for variant 1
    for (const Case& c : cases) {
        Make(c.variant, {});
        const std::vector<std::u16string> lines = Summary();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], std::u16string(80, u'-'));
        EXPECT_EQ(lines[1], CStr(32455).Text());
        EXPECT_EQ(lines[2], std::u16string(80, u'-'));
        // The two counts belong together: the first counts dates shown as never set, the second
        // all date lines. Being equal, they prove that no section shows a real date.
        EXPECT_EQ(CountStarting(lines, kNever), c.dateLines) << c.variant;
        EXPECT_EQ(CountStarting(lines, CStr(u"    ") + CStr(32686)), c.dateLines);
        // No value lines and no option sections.
        EXPECT_EQ(CountStarting(lines, CStr(u"    ") + CStr(wformat(CStr(32709)) % u"")), 0u);
        // Formatting with an empty argument leaves the fixed beginning of a gain line, which
        // serves as a prefix for any value.
        EXPECT_EQ(CountStarting(lines, CStr(u"    ") + CStr(wformat(CStr(32707)) % u"")), 0u);
        EXPECT_FALSE(Has(lines, CStr(32697)));
        EXPECT_TRUE(Has(lines, CStr(32693)));
        EXPECT_TRUE(Has(lines, CStr(32694)));
        EXPECT_TRUE(Has(lines, CStr(32702) + CStr(u":")));
        // These two headings belong to variant 1 alone and are part of its three additional
        // sections.
        EXPECT_EQ(Has(lines, CStr(32701) + CStr(u":")), c.variant == 1);
        EXPECT_EQ(Has(lines, CStr(32704) + CStr(u":")), c.variant == 1);
    }
}

TEST_F(SystemTest, GainsAreWrittenAsPlainNumbersAndOptionsAddTheirSections)
{
    // Options 0, 2 and 6 are fitted on variant 0, so the sections of variant 1 stay out and only
    // the options add to the five base sections.
    CCalData& cal = Make(0, {0, 2, 6});
    // Only the pressure zero and scale get a date, since a section without one lists no values.
    cal.Date(CCalData::CalDatePressureZero).SetFromTime64(1741305600);
    cal.Date(CCalData::CalDatePressureScale).SetFromTime64(1741305600);
    // Each gain is written as a whole number with its own power of ten: 0.0102 * 10^4 = 102,
    // 0.000099 * 10^6 = 99 and 0.00000125 * 10^8 = 125.
    cal.Block().SetF32(SCalBlock::MasterGain, 0.0102f);
    cal.Block().SetF32(SCalBlock::Gain10, 0.000099f);
    cal.Block().SetF32(SCalBlock::Gain01, 0.00000125f);
    // The zero is shown as its distance from 10, so 10.25 must appear as 0.25.
    cal.Block().SetF32(SCalBlock::MasterZero, 10.25f);
    const std::vector<std::u16string> lines = Summary();
    const CStr gain = CStr(u"    ") + CStr(wformat(CStr(32707)) % u"102");
    EXPECT_TRUE(Has(lines, gain)) << CStr(lines[10]).ToUtf8();
    // The three gain lines share one text and differ only in the number, so each is looked up as a
    // complete line.
    EXPECT_TRUE(Has(lines, CStr(u"    ") + CStr(wformat(CStr(32707)) % u"99")));
    EXPECT_TRUE(Has(lines, CStr(u"    ") + CStr(wformat(CStr(32707)) % u"125")));
    EXPECT_TRUE(Has(lines, CStr(u"    ") + CStr(wformat(CStr(32709)) % DPressure2(0.25).GetValueText())));
    EXPECT_TRUE(Has(lines, CStr(32697)));
    EXPECT_TRUE(Has(lines, CStr(32700)));
    // Fitted options add their headings, and an option that is not fitted must leave no trace.
    EXPECT_FALSE(Has(lines, CStr(32779))); // the second option is not fitted
    // The saturation-pressure transducer has its own dates: never calibrated.
    EXPECT_EQ(CountStarting(lines, kNever), 2u /*Po*/ + 1u /*volume*/ + 1u /*second*/ + 1u /*32702*/);
}

TEST_F(SystemTest, CalibrationSavedAndLoadedWithTheirMessages)
{
    CCalData& cal = Make(1, {});
    cal.Block().SetF32(SCalBlock::MasterGain, 0.0123f);
    cal.Date(CCalData::CalDatePressureScale).SetFromTime64(1741305600);
    const CFileSpec file((program.folder.Folder() + "Hardware/3001-2025-03-07.CAL").c_str());
    ASSERT_TRUE(system->SaveCalibration(file));
    // SetUp emptied the log, so exactly one entry means that saving reports itself once and
    // nothing else was logged.
    ASSERT_EQ(CLogger::Get().GetQueue().size(), 1u);
    EXPECT_EQ(CLogger::Get().GetQueue()[0].text.ToUtf8(),
              CStr(wformat(CStr(2597)) % file.GetCompactPath(54) % config->GetDisplayName()).ToUtf8());
    // Overwrites the gain so that the check after loading can succeed only if the value really
    // came from the file.
    cal.Block().SetF32(SCalBlock::MasterGain, 1);
    ASSERT_TRUE(system->LoadCalibration(file));
    // Exact comparison is right here: the same 32-bit value is written and read back without any
    // conversion to text.
    EXPECT_EQ(cal.Block().GetF32(SCalBlock::MasterGain), 0.0123f);
    EXPECT_EQ(cal.Date(CCalData::CalDatePressureScale).GetTime64(), 1741305600);
    EXPECT_EQ(CLogger::Get().GetQueue().back().text.ToUtf8(),
              CStr(wformat(CStr(32479)) % file.GetCompactPath(54) % config->GetDisplayName()).ToUtf8());

    // The folder "missing" does not exist, so the same path makes both saving and loading fail,
    // each with its own message.
    const CFileSpec nowhere((program.folder.Folder() + "missing/x.CAL").c_str());
    EXPECT_FALSE(system->SaveCalibration(nowhere));
    EXPECT_EQ(CLogger::Get().GetQueue().back().text.ToUtf8(),
              CStr(wformat(CStr(32448)) % nowhere.GetCompactPath(54)).ToUtf8());
    EXPECT_FALSE(system->LoadCalibration(nowhere));
    EXPECT_EQ(CLogger::Get().GetQueue().back().text.ToUtf8(),
              CStr(wformat(CStr(32449)) % nowhere.GetCompactPath(54)).ToUtf8());
    EXPECT_EQ(cal.Block().GetF32(SCalBlock::MasterGain), 0.0123f); // a failed load keeps the data
}

TEST_F(SystemTest, ACalibrationFileThatCannotBeWrittenWholeKeepsTheOldOne)
{
    CCalData& cal = Make(1, {});
    cal.Block().SetF32(SCalBlock::MasterGain, 0.5f);
    const CFileSpec file((program.folder.Folder() + "Hardware/3001LAST.CAL").c_str());
    ASSERT_TRUE(system->SaveCalibration(file));
    // The complete first file is the reference for the comparison after the failed save.
    const std::string before = program.folder.Read("Hardware/3001LAST.CAL");
    cal.Block().SetF32(SCalBlock::MasterGain, 0.25f);
    {
        // Half the size lets the writing begin but not finish. The inner block ends the limit
        // before the file is read and loaded again.
        testing_support::FileSizeLimit limit(before.size() / 2);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(system->SaveCalibration(file));
    }
    EXPECT_EQ(program.folder.Read("Hardware/3001LAST.CAL"), before);
    EXPECT_EQ(CLogger::Get().GetQueue().back().text.ToUtf8(),
              CStr(wformat(CStr(32448)) % file.GetCompactPath(54)).ToUtf8());
    // The old file must be usable as well as unchanged: loading brings back 0.5, not the 0.25 that
    // could not be saved.
    ASSERT_TRUE(system->LoadCalibration(file));
    EXPECT_EQ(cal.Block().GetF32(SCalBlock::MasterGain), 0.5f);
}

struct UnitFrame : CMMViewFrame {
    bool OnCreated() override { return true; }
};

TEST_F(SystemTest, TheUnitStepsFeedTheGasNamesAndTheWindowsGetTheirViews)
{
    std::vector<std::u16string> built;
    // The builder is set for the whole class and refers to the local list, so it has to be removed
    // again before this test returns. It records the placement keys instead of opening windows.
    CInstrumentSystem7310::SetWindowBuilder([&](CInstrumentSystem7310&, const CInstrumentSystem7310::SUnitWindow& w) {
        built.push_back(w.placementKey);
    });
    Make(1, {});
    UnitFrame frame;
    ASSERT_TRUE(frame.CreateFrame({0, 0, 600, 400}, &formstest::MainFrame()));
    // No unit object yet, or a system of another class: no view.
    EXPECT_EQ(CInstrumentSystem7310::MakeStatusView(system.get(), &frame, {0, 0, 100, 50}), nullptr);
    CInstrumentSystemBase other;
    EXPECT_EQ(CInstrumentSystem7310::MakeManualControlView(&other, &frame, {0, 0, 100, 50}), nullptr);

    FakeOwner owner;
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    SStatusReply first;
    // The system takes the unit over. The unit is given the addresses of owner and first and uses
    // link, all of them locals of this test.
    auto* unit = new CInstrument(&owner, std::make_shared<CCommManualFE>(&link), &first, config);
    system->AttachInstrument(unit);
    // The windows are built during AttachInstrument, in the order of the unit's window table.
    EXPECT_EQ(built, (std::vector<std::u16string>{u"InstrumentWindow", u"StatusWindow", u"LogWindow",
                                                  u"AllReadingsWindow"}));
    CInstrumentSystem7310::SetWindowBuilder(nullptr);
    ASSERT_NE(system->GetDegasAccessory(), nullptr);
    ASSERT_NE(system->GetLogMonitor(), nullptr);

    // The gas names reach the unit's manual source and its views.
    EXPECT_EQ(unit->GetManualSource()->GetGasNameA(0).ToUtf8(), "N2");
    EXPECT_EQ(unit->GetManualSource()->GetGasNameB(3).ToUtf8(), "NH3");
    std::unique_ptr<CMMFrameInterface> manualView(
        CInstrumentSystem7310::MakeManualControlView(system.get(), &frame, {0, 0, 300, 200}));
    auto* schematic = dynamic_cast<CManualControlView7310*>(manualView.get());
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->GetShownGas(2).ToUtf8(), "CO2");
    system->GetGasConfig()->SetFirstGas(2, CStr(u"Xe"));
    // The view shows the new name after this push, which takes it from the gas configuration
    // through the manual source to the views already open.
    system->GetGasConfig()->PushGasNames();
    EXPECT_EQ(schematic->GetShownGas(2).ToUtf8(), "Xe");

    std::unique_ptr<CMMFrameInterface> statusView(
        CInstrumentSystem7310::MakeStatusView(system.get(), &frame, {0, 0, 300, 100}));
    auto* status = dynamic_cast<CStatusView*>(statusView.get());
    ASSERT_NE(status, nullptr);
    // Run state 3 is displayed as phase 5, which shows that the view is connected to this unit's
    // status source and maps the kind.
    first.unit.runState = 3;
    unit->GetStatusSource()->OnStatus(first.unit);
    EXPECT_EQ(status->GetPortData(0).phase, 5);

    std::unique_ptr<CMMFrameInterface> buttons(
        CInstrumentSystem7310::MakeStatusButtonView(system.get(), &frame, {0, 0, 300, 40}));
    auto* buttonView = dynamic_cast<CStatusButtonView*>(buttons.get());
    ASSERT_NE(buttonView, nullptr);
    ASSERT_EQ(buttonView->Entries().size(), 3u);
    EXPECT_EQ(buttonView->Entries()[2].number, 63u);
    std::unique_ptr<CMMFrameInterface> readings(
        CInstrumentSystem7310::MakeAllReadingsView(system.get(), &frame, {}));
    auto* all = dynamic_cast<CAllReadingsView7310*>(readings.get());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetRowCount(), 11);
    EXPECT_GT(all->GetPreferredHeight(), 0);

    // The test owns these views. They go before the system whose sources they listen to, and
    // before the frame they were created in.
    manualView.reset(), statusView.reset(), buttons.reset(), readings.reset();
    // This cannot wait for TearDown: by then the owner, the link and the first reply, which the
    // unit refers to, would already be destroyed.
    system.reset(); // the unit goes with its system
    frame.Destroy();
    formstest::Pump();
}

TEST(SystemTables, WindowsOfTheUnitWithTheirCommandsAndSizes)
{
    const auto* w = CInstrumentSystem7310::UnitWindows();
    const struct {
        const char16_t* key;
        uint16_t offset, open;
        uint32_t title, icon, shortTitle;
        int views;
    } expected[] = {{u"InstrumentWindow", 1, 1, 2569, 2013, 2570, 3},
                    {u"StatusWindow", 2, 1, 2571, 2014, 2572, 2},
                    {u"LogWindow", 4, 0, 2230, 2010, 2265, 1},
                    {u"AllReadingsWindow", 15, 0, 32706, 2013, 0, 1}};
    // The table above needs one row for each index below WindowCount, in the same order; a new
    // window needs a new row here too.
    for (int i = 0; i < CInstrumentSystem7310::WindowCount; ++i) {
        EXPECT_EQ(std::u16string(w[i].placementKey), expected[i].key);
        EXPECT_EQ(w[i].commandOffset, expected[i].offset);
        EXPECT_EQ(w[i].openAtStart, expected[i].open);
        EXPECT_EQ(w[i].titleTextId, expected[i].title);
        EXPECT_EQ(w[i].iconId, expected[i].icon);
        EXPECT_EQ(w[i].shortTitleTextId, expected[i].shortTitle);
        EXPECT_EQ(w[i].viewCount, expected[i].views);
    }
    // The status window's status view: B - 3 + 8 L with B = 3 L.
    EXPECT_EQ(w[1].views[0].height, w[1].views[1].height - 3 + 8 * (w[1].views[1].height / 3));
    // L is a third of the button view's height B. With L = 16, B is 48, the status view 48 - 3 +
    // 128 = 173 and the first view of the instrument window 35 * 16 = 560 high.
    EXPECT_EQ(w[0].views[0].height, 35 * (w[1].views[1].height / 3));
}

} // namespace system_7310_test
