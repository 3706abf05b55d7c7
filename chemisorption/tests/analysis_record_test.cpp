// The analysis parameter record, byte for byte: header, the task records of
// the pretreatment with the two evacuations the record adds, the analysis
// section behind the last task, temperatures, gas codes and the room of
// the record.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "chemisorption/analysis/AnalysisRecord.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "instrument/CInstConfig7310.h"

namespace analysis_record_test {

using namespace NAnalysisRecord;

namespace {

uint16_t U16(const std::vector<uint8_t>& r, size_t at) { return uint16_t(r[at] | (r[at + 1] << 8)); }
int16_t I16(const std::vector<uint8_t>& r, size_t at) { return int16_t(U16(r, at)); }
float F32(const std::vector<uint8_t>& r, size_t at)
{
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | r[at + size_t(i)];
    return std::bit_cast<float>(bits);
}
bool AllZero(const std::vector<uint8_t>& r, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (r[i] != 0)
            return false;
    return true;
}

CPressureData Target(double relative, double step = 0)
{
    CPressureData row(relative * 1000, relative, 0, 0, 0);
    row.m_pressureIncrement = DPressureRel(step);
    row.m_interval = UIEquilibrationInterval(15);
    return row;
}

struct Record : chemitest::SampleFiles {
    std::unique_ptr<CChemStatSample> sample;
    std::unique_ptr<CInstConfig7310> config;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize, 0xCD);

    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        GetFilledTaskCatalogue();
        sample = Sample("record.SMP");
        config = std::make_unique<CInstConfig7310>(1, 1);
        config->SetFirstGasName(0, CStr(u"H2"));
        config->SetFirstGasName(1, CStr(u"O2"));
        config->SetFirstGasName(2, CStr(u"Ar"));
        config->SetFirstGasName(3, CStr(u"Kr"));
        CAnalysisConditions& c = Conditions();
        c.GetPreparation().GetGas().SetAdsorptiveName(CStr(u"Ar"));
        c.GetAnalysisGas().SetAdsorptiveName(CStr(u"H2"));
        c.GetTemperature().ControlMode() = CTemperatureOptions::ControlToTemperature;
        c.GetTemperature().Temperature() = DTaskTemperature(35.0);
        c.GetTemperature().HeatingRate() = DTaskHeatingRate(10.0);
        ClearTasks();
        SetTargets(10);
        sample->GetInfo()->GetSampleMass().mass = DSampleMass(0.25);
    }
    void TearDown() override
    {
        sample.reset();
        chemitest::SampleFiles::TearDown();
    }
    CAnalysisConditions& Conditions() { return *sample->GetConditions(); }
    CTaskList& Tasks() { return Conditions().GetPreparation().GetTaskList(); }
    void ClearTasks()
    {
        Tasks().SetDefaults();
    }
    void SetTargets(int n)
    {
        CChemStatPressureTable& t = Conditions().GetTargets();
        t.RemoveAll();
        for (int i = 1; i <= n; ++i)
            t.Append(Target(0.01 * i));
    }
    void Build() { BuildAnalysisRecord(sample.get(), config.get(), bytes.data()); }
};

} // namespace

TEST_F(Record, WithoutPretreatmentTheTwoEvacuationsComeFirstAndTheAnalysisSitsAt80)
{
    Conditions().GetPreparation().TaskListSwitch() = 0;
    CEvacuationOptions& evac = Conditions().GetPreparation().GetEvacuation();
    evac.SetTimeUnit(CEvacuationOptions::Minutes);
    evac.Time() = 90.0;
    evac.Pressure() = DEvacPress(0.004);
    evac.OptionFlag() = 3;
    Conditions().PretreatmentEvacuationTime() = DPreAnalysisEvacTime(0.5);
    Conditions().PreAnalysisEvacuationTime() = DPreAnalysisEvacTime(0.5);
    Conditions().GetTermination().BackfillSwitch() = 1;
    Conditions().GetTermination().SecondSwitch() = 0;
    Build();

    // Header.
    EXPECT_EQ(U16(bytes, 0), 2);
    EXPECT_TRUE(AllZero(bytes, 2, 8));
    EXPECT_EQ(bytes[8], 4);  // Ar: third of the first six
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[10], 1);
    EXPECT_EQ(F32(bytes, 12), 0.25f);
    // Evacuation A: the preparation's evacuation at 0 degrees, numbered 20.
    EXPECT_EQ(I16(bytes, 16), 2);
    EXPECT_EQ(I16(bytes, 18), 20);
    EXPECT_EQ(bytes[24], 1); // option flag as a flag
    EXPECT_EQ(U16(bytes, 26), 90);
    EXPECT_EQ(F32(bytes, 28), 0.004f);
    EXPECT_EQ(bytes[32], 4); // the pretreatment gas
    EXPECT_EQ(I16(bytes, 40), 0);
    EXPECT_EQ(F32(bytes, 44), 0.0f);
    // Evacuation B: the pretreatment evacuation time (hours), the analysis
    // temperature and heating rate, no gas.
    EXPECT_EQ(I16(bytes, 48), 2);
    EXPECT_EQ(I16(bytes, 50), 21);
    EXPECT_EQ(U16(bytes, 58), 30);
    EXPECT_EQ(bytes[64], 0);
    EXPECT_EQ(I16(bytes, 72), 35);
    EXPECT_EQ(F32(bytes, 76), 10.0f);
    // The analysis section.
    const size_t a = 80;
    EXPECT_EQ(I16(bytes, a), 1);
    EXPECT_EQ(I16(bytes, a + 2), 1);
    EXPECT_EQ(bytes[a + 8], 1); // pre-analysis evacuation switch (default on)
    EXPECT_EQ(bytes[a + 16], 1);
    EXPECT_EQ(I16(bytes, a + 18), 30);
    EXPECT_EQ(bytes[a + 24], 2); // H2
    EXPECT_EQ(I16(bytes, a + 32), 35);
    EXPECT_EQ(I16(bytes, a + 56), 35);
    EXPECT_EQ(F32(bytes, a + 36), 10.0f);
    EXPECT_EQ(bytes[a + 41], 15);
    EXPECT_EQ(U16(bytes, a + 64), 10);
    std::vector<DPressureAbs> targets;
    Conditions().GetTargets().ExpandTargetPressures(targets);
    ASSERT_EQ(targets.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(F32(bytes, a + 72 + 8 * i), float(targets[i].GetValue())) << i;
        EXPECT_TRUE(AllZero(bytes, a + 76 + 8 * i, a + 80 + 8 * i));
    }
    EXPECT_TRUE(AllZero(bytes, a + 72 + 80, a + 16072));
    EXPECT_EQ(U16(bytes, a + 16080), Conditions().GetEquilibrationInterval().GetValue());
    // Nothing behind the analysis section.
    EXPECT_TRUE(AllZero(bytes, a + kAnalysisSize, kSize));
}

TEST_F(Record, TemperaturesAreTruncatedAndNegativeOnesSentAsZero)
{
    struct Case {
        double celsius;
        int16_t sent;
    } cases[] = {{-5.0, 0}, {49.9, 49}, {0.7, 0}, {350.0, 350}};
    for (const Case& c : cases) {
        ClearTasks();
        auto* flow = new FlowTask(&Conditions());
        flow->Temperature() = DTaskTemperature(c.celsius);
        Tasks().Append(flow);
        Conditions().GetTemperature().Temperature() = DTaskTemperature(c.celsius);
        Build();
        ASSERT_EQ(U16(bytes, 0), 3);
        EXPECT_EQ(I16(bytes, 48 + 8), c.sent) << c.celsius;        // the flow task
        EXPECT_EQ(I16(bytes, 72 + 24), c.sent) << c.celsius;       // evacuation B
        EXPECT_EQ(I16(bytes, 104 + 32), c.sent) << c.celsius;      // analysis
        EXPECT_EQ(I16(bytes, 104 + 56), c.sent) << c.celsius;
    }
    // Another control mode sends no analysis temperature.
    Conditions().GetTemperature().ControlMode() = CTemperatureOptions::SecondTemperature;
    Conditions().GetTemperature().SecondTemperatureValue() = DTaskTemperature(80.0);
    Build();
    EXPECT_EQ(I16(bytes, 72 + 24), 80);
    EXPECT_EQ(I16(bytes, 104 + 32), 0);
}

TEST_F(Record, EveryTaskKindHasItsLayoutAndTheListsNumbering)
{
    auto* leak = new LeakTask(&Conditions());
    leak->Temperature() = DTaskTemperature(120.0);
    leak->HeatingRate() = DTaskHeatingRate(5.0);
    leak->LeakRate() = DLeakOutgasRate(0.25);
    auto* flow = new FlowTask(&Conditions());
    flow->Gas().SetMnemonic(CStr(u"O2"));
    flow->Duration() = DTaskDuration(45.7);
    flow->FlowSwitch() = 1;
    auto* soak = new SoakTask(&Conditions());
    soak->Gas().SetMnemonic(CStr(u"He")); // helium cannot flow or soak
    soak->Duration() = DTaskDuration(12.0);
    soak->MinimumPressure() = DPressureMin(300.5);
    auto* evac = new EvacuationTask(&Conditions());
    evac->Options().SetTimeUnit(7); // neither minutes nor hours
    evac->Gas().SetMnemonic(CStr(u"He"));
    for (CTaskBase* t : std::initializer_list<CTaskBase*>{evac, leak, flow, soak})
        Tasks().Append(t);
    Build();
    ASSERT_EQ(U16(bytes, 0), 6);
    // A (32), the list's evacuation (32), leak, flow, soak (24 each), B (32).
    EXPECT_EQ(I16(bytes, 16 + 2), 24); // A continues the list's numbering
    EXPECT_EQ(I16(bytes, 48), 2);
    EXPECT_EQ(I16(bytes, 48 + 2), 20);
    EXPECT_EQ(U16(bytes, 48 + 10), 0);
    EXPECT_EQ(bytes[48 + 16], 15); // an evacuation may use helium
    const size_t l = 80, f = 104, s = 128, b = 152;
    EXPECT_EQ(I16(bytes, l), 4);
    EXPECT_EQ(I16(bytes, l + 2), 21);
    EXPECT_EQ(I16(bytes, l + 8), 120);
    EXPECT_EQ(F32(bytes, l + 12), 5.0f);
    EXPECT_EQ(I16(bytes, l + 16), Trunc16(leak->GetLeakValue()));
    EXPECT_TRUE(AllZero(bytes, l + 18, l + 24));
    EXPECT_EQ(I16(bytes, f), 3);
    EXPECT_EQ(bytes[f + 16], 3); // O2
    EXPECT_EQ(bytes[f + 17], 0);
    EXPECT_EQ(I16(bytes, f + 18), 45);
    EXPECT_EQ(I16(bytes, f + 20), 1);
    EXPECT_EQ(I16(bytes, s), 5);
    EXPECT_EQ(bytes[s + 16], 0); // helium
    EXPECT_EQ(I16(bytes, s + 20), 12);
    EXPECT_EQ(I16(bytes, s + 22), 300);
    EXPECT_EQ(I16(bytes, b), 2);
    EXPECT_EQ(I16(bytes, b + 2), 25);
    EXPECT_EQ(I16(bytes, b + 32), 1); // the analysis section
}

TEST_F(Record, GasCodesFollowThePortsWithHeliumOnlyWhereAllowed)
{
    struct Case {
        const char16_t* pretreatment;
        uint8_t header;
        uint8_t evacuationA;
    } cases[] = {{u"He", 0, 15}, {u"Ar", 4, 4}, {u"", 0, 0}, {u"Xe", 0, 0}};
    for (const Case& c : cases) {
        Conditions().GetPreparation().GetGas().SetAdsorptiveName(CStr(c.pretreatment));
        Build();
        EXPECT_EQ(bytes[8], c.header);
        EXPECT_EQ(bytes[16 + 16], c.evacuationA);
    }
    // The second six are searched first.
    config->SetSecondGasName(1, CStr(u"h2"));
    Build();
    EXPECT_EQ(bytes[80 + 24], 9);
    // Without a configuration no gas has a port.
    BuildAnalysisRecord(sample.get(), nullptr, bytes.data());
    EXPECT_EQ(bytes[80 + 24], 0);
}

TEST_F(Record, AnUnsetTargetTableLeavesTheAnalysisSectionZero)
{
    CChemStatPressureTable& t = Conditions().GetTargets();
    t.RemoveAll();
    CPressureData row;
    row.m_values[3] = 0.05;
    t.Append(row);
    ASSERT_TRUE(t.IsUnsetTable());
    Build();
    EXPECT_EQ(U16(bytes, 0), 2);
    EXPECT_TRUE(AllZero(bytes, 80, kSize));
    EXPECT_EQ(MeasureAnalysisRecord(*sample).targetCount, 0u);
}

TEST_F(Record, TargetsBeyondTheSlotsAreCountedButNotPlaced)
{
    CChemStatPressureTable& t = Conditions().GetTargets();
    t.RemoveAll();
    t.Append(Target(2.5, 0.001));
    std::vector<DPressureAbs> targets;
    t.ExpandTargetPressures(targets);
    ASSERT_GT(targets.size(), 2000u);
    Build();
    const size_t a = 80;
    EXPECT_EQ(U16(bytes, a + 64), targets.size());
    EXPECT_EQ(F32(bytes, a + 72 + 8 * 1999), float(targets[1999].GetValue()));
    EXPECT_EQ(a + 72 + 8 * 2000, a + 16072); // the slots end where dosing starts
    const SRecordNeeds needs = MeasureAnalysisRecord(*sample);
    EXPECT_EQ(needs.targetCount, targets.size());
    EXPECT_FALSE(needs.TargetsFit());
}

TEST_F(Record, TasksThatWouldPassTheRoomAreLeftOutAndTheCountFollows)
{
    for (int i = 0; i < 40; ++i)
        Tasks().Append(new FlowTask(&Conditions()));
    const SRecordNeeds needs = MeasureAnalysisRecord(*sample);
    EXPECT_EQ(needs.taskCount, 42u);
    EXPECT_EQ(needs.taskBytes, 64u + 40u * 24u);
    EXPECT_FALSE(needs.TasksFit());
    Build();
    // A (32) and 29 flows (696) fill 728 of the 736 bytes; B does not fit.
    const uint16_t n = U16(bytes, 0);
    EXPECT_EQ(n, 30);
    const size_t a = kHeaderSize + 32 + 29 * 24;
    EXPECT_LE(a, kHeaderSize + kTaskRoom);
    EXPECT_EQ(I16(bytes, a - 24), 3);
    EXPECT_EQ(I16(bytes, a), 1);
    EXPECT_TRUE(AllZero(bytes, a + kAnalysisSize, kSize));
    // A list that fits is measured so.
    ClearTasks();
    for (int i = 0; i < 28; ++i)
        Tasks().Append(new FlowTask(&Conditions()));
    EXPECT_TRUE(MeasureAnalysisRecord(*sample).TasksFit());
}

TEST_F(Record, NoSampleGivesZeros)
{
    BuildAnalysisRecord(nullptr, config.get(), bytes.data());
    EXPECT_TRUE(AllZero(bytes, 0, kSize));
}

TEST(RecordTruncation, SixteenBitsTowardZero)
{
    struct Case {
        double in;
        int16_t out;
    } cases[] = {{49.9, 49}, {-49.9, -49}, {65536.0 + 7.0, 7}, {40000.0, int16_t(40000 - 65536)}, {1e300, 0}, {-1e300, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Trunc16(c.in), c.out) << c.in;
    EXPECT_EQ(Trunc16(std::nan("")), 0);
    EXPECT_EQ(Temperature16(-5.0), 0);
}

} // namespace analysis_record_test
