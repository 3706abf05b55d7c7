// The port-sequence policy of the chemisorption unit: which sample may
// follow which, the settings carried from one fresh sample to the next, and
// the description of a sample in the sequence list.

#include <gtest/gtest.h>

#include "foundation/Format.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/analysis/CSeqPort7310Config.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CMMListBoxBase.h"
#include "samples/CAnalysisSamplesData.h"

namespace seq_port_config_test {

namespace {

// Checks the sequence policy on real sample objects wrapped in one-port entries. Entry builds such
// an entry from the settings that decide a pairing, namely the task list switch and the
// temperature mode, and SampleIn reaches back into it for further changes. The service that tells
// sample families apart is shared state, so the fixture saves it, replaces it with a rule based on
// the file name, and puts it back afterwards. Tests that touch the shared port settings restore
// them in the same way.
struct SeqConfig : chemitest::SampleFiles {
    CSeqPort7310Config config;
    std::function<bool(const CFileSpec&, int)> savedGroup;
    std::vector<std::shared_ptr<CSampleBase>> kept;

    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        GetFilledTaskCatalogue();
        RegisterChemisorptionSubsets();
        savedGroup = CAnalysisSamplesData::Services().isFamilyGroup;
        // Files named "gas*" hold gas-adsorption samples, the others chemisorption samples.
        CAnalysisSamplesData::Services().isFamilyGroup = [](const CFileSpec& file, int group) {
            // rfind with position 0 only matches at the start, so this is a prefix test. A name
            // such as "gas_a.SMP" belongs to group 2 and "chem_b.SMP" to group 1.
            const bool gas = file.GetFileName().ToUtf8().rfind("gas", 0) == 0;
            return group == (gas ? 2 : 1);
        };
    }
    void TearDown() override
    {
        // The samples go before the base class tears down the files they belong to.
        kept.clear();
        CAnalysisSamplesData::Services().isFamilyGroup = savedGroup;
        chemitest::SampleFiles::TearDown();
    }
    // An entry holding a new sample of the file with the pretreatment task
    // list switched on or off and the temperature control mode.
    std::shared_ptr<CAnalysisSamplesData> Entry(const std::string& name, bool tasks, int16_t mode)
    {
        // Turns the unique pointer into a shared one, because both the entry and kept refer to the
        // sample.
        std::shared_ptr<CChemStatSample> sample(Sample(name).release());
        sample->GetConditions()->GetPreparation().TaskListSwitch() = tasks ? 1 : 0;
        sample->GetConditions()->GetTemperature().ControlMode() = mode;
        auto entry = config.CreateChemiSampleList(1);
        entry->SetPortSample(0, sample);
        // Entries hand out weak pointers to their samples; this reference keeps the sample alive
        // until a test clears kept on purpose.
        kept.push_back(sample);
        return entry;
    }
    // The entry must have a loaded sample in its first place, since lock() gives null once the
    // sample is released. A sample of another type makes the cast throw std::bad_cast.
    CChemStatSample& SampleIn(const std::shared_ptr<CAnalysisSamplesData>& entry)
    {
        return dynamic_cast<CChemStatSample&>(*entry->GetSampleAt(0).lock());
    }
};

// Builds the expected message text. Every line ends with a carriage return and line feed, the last
// one included, just as the policy appends them.
std::string Lines(std::initializer_list<int> ids)
{
    std::string text;
    for (int id : ids)
        text += CStr(id).ToUtf8() + "\r\n";
    return text;
}

} // namespace

TEST_F(SeqConfig, PairsOfSamplesGiveTheirWarningsAndTheSummaryOnce)
{
    struct Case {
        const char* previousName;
        bool previousTasks;
        int16_t previousMode;
        bool nextTasks;
        int16_t nextMode;
        int warning; // 0: none
    } cases[] = {
        {"gas1.SMP", false, 0, false, 0, 13523},   // gas adsorption, then chemisorption
        {"chem1.SMP", false, 0, false, 1, 13542},  // ambient, then heated without tasks
        {"chem1.SMP", false, 1, true, 0, 13540},   // heated, then pretreatment
        {"chem1.SMP", false, 1, false, 0, 13541},  // heated, then ambient
        {"chem1.SMP", false, 0, true, 0, 0},       // ambient, then pretreatment
        {"chem1.SMP", false, 1, false, 1, 0},      // heated twice
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string suffix = std::to_string(++n);
        // Inserting at position 4 keeps the family prefix intact while making the file names
        // unique: in the second case "chem1.SMP" becomes "chem21.SMP".
        auto previous = Entry(std::string(c.previousName).insert(4, suffix), c.previousTasks, c.previousMode);
        auto next = Entry("chem_next" + suffix + ".SMP", c.nextTasks, c.nextMode);
        CStr warning, error;
        const bool problem = config.CompareSequenceEntries(previous, next, warning, error);
        EXPECT_EQ(problem, c.warning != 0) << n;
        EXPECT_EQ(warning.ToUtf8(), c.warning ? Lines({c.warning}) : "") << n;
        // The specific text goes into the warning, while the error string carries only the summary
        // 13545 that some pair was questionable.
        EXPECT_EQ(error.ToUtf8(), c.warning ? Lines({13545}) : "") << n;
        // The editor's check mark says the opposite.
        CStr first, second;
        // The arguments are the other way round from CompareSequenceEntries: the entry being
        // checked comes first and its predecessor second.
        EXPECT_EQ(config.CheckEntry(next, previous, first, second), !problem) << n;
    }

    // Warnings of several pairs collect; the summary stays one line.
    CStr warning, error;
    // From a to b the family changes, which gives 13523; from b to c an ambient sample is followed
    // by a heated one without tasks, which gives 13542. Both calls share the same strings, so
    // texts are appended and not replaced.
    auto a = Entry("gas_a.SMP", false, 0);
    auto b = Entry("chem_b.SMP", false, 0);
    auto c = Entry("chem_c.SMP", false, 1);
    EXPECT_TRUE(config.CompareSequenceEntries(a, b, warning, error));
    EXPECT_TRUE(config.CompareSequenceEntries(b, c, warning, error));
    EXPECT_EQ(warning.ToUtf8(), Lines({13523, 13542}));
    EXPECT_EQ(error.ToUtf8(), Lines({13545}));
}

TEST_F(SeqConfig, PretreatmentWithAHeldTemperatureIsAnErrorEvenFirst)
{
    auto first = Entry("chem_first.SMP", true, 1);
    CStr warning, error;
    // Without a predecessor there is nothing to compare, so 13544 comes from the entry's own
    // settings. It stands alone in the error string, without the summary that pair warnings bring.
    EXPECT_TRUE(config.CompareSequenceEntries(nullptr, first, warning, error));
    EXPECT_EQ(error.ToUtf8(), Lines({13544}));
    EXPECT_TRUE(warning.IsEmpty());
    // No next entry, or an empty one: nothing to say.
    EXPECT_FALSE(config.CompareSequenceEntries(first, nullptr, warning, error));
    // Fresh strings, because the earlier pair still holds the text of 13544; only the return value
    // is checked for these calls.
    CStr w2, e2;
    EXPECT_FALSE(config.CompareSequenceEntries(nullptr, config.CreateChemiSampleList(1), w2, e2));
    // A previous entry without a loaded sample is not compared.
    auto fine = Entry("chem_fine.SMP", false, 1);
    CStr w3, e3;
    EXPECT_FALSE(config.CompareSequenceEntries(config.CreateChemiSampleList(1), fine, w3, e3));
}

TEST_F(SeqConfig, OnlySamplesWithoutDataGiveTheirSettings)
{
    // This is a reference to settings shared by the whole program, so a copy is taken first and
    // written back at the end. Otherwise later tests would start with the values set here.
    SPortSampleSettings& settings = GetPortSampleSettings();
    const SPortSampleSettings before = settings;
    auto entry = Entry("chem_give.SMP", false, 0);
    CChemStatSample& sample = SampleIn(entry);
    sample.GetInfo()->GetSampleMass().mass = DSampleMass(0.321);
    sample.GetConditions()->GetFreeSpace().Mode() = CFreeSpaceOptions::Entered;
    // Values 3 and 4 are the ones handed over as the first and second free space, as the checks
    // for 31.5 and 32.5 show.
    sample.GetConditions()->GetFreeSpace().Value(3) = DManualFreespace(31.5);
    sample.GetConditions()->GetFreeSpace().Value(4) = DManualFreespace(32.5);

    sample.SetStatus(1);
    // A marker that differs from the sample's 0.321. If the sample with status 1 gave its settings
    // after all, the 0.1 would be overwritten.
    settings.mass.mass = DSampleMass(0.1);
    config.TakeSettingsFromChemiSample(entry, 0);
    EXPECT_DOUBLE_EQ(settings.mass.mass.GetValue(), 0.1);

    sample.SetStatus(8);
    CPortSequence sequence{entry};
    // Takes the settings from the entry at position 0. After the change to status 8 the same
    // sample passes on its mass and both free spaces.
    EXPECT_TRUE(config.PrepareChemiSequence(sequence, 0));
    EXPECT_DOUBLE_EQ(settings.mass.mass.GetValue(), 0.321);
    EXPECT_DOUBLE_EQ(settings.firstFreeSpace.GetValue(), 31.5);
    EXPECT_DOUBLE_EQ(settings.secondFreeSpace.GetValue(), 32.5);
    settings = before;
}

TEST_F(SeqConfig, FreshSamplesOfTheSequenceTakeTheSettingsAndOthersKeepTheirs)
{
    SPortSampleSettings& settings = GetPortSampleSettings();
    const SPortSampleSettings before = settings;
    settings.mass.mass = DSampleMass(0.5);
    settings.firstFreeSpace = DManualFreespace(41.0);
    settings.secondFreeSpace = DManualFreespace(42.0);
    auto fresh = Entry("chem_fresh.SMP", false, 0);
    auto done = Entry("chem_done.SMP", false, 0);
    SampleIn(done).SetStatus(1);
    for (auto& entry : {fresh, done})
        ASSERT_TRUE(SampleIn(entry).WriteTo(CFileSpec()));
    // Drops the last outside references, so the samples have to come from the files written just
    // above and not from memory.
    kept.clear();
    CPortSequence sequence{fresh, done};
    // Only the fresh sample is changed and counted; the one with status 1 is passed over.
    EXPECT_EQ(config.ApplySettingsToSequence(sequence, 0), 1);
    EXPECT_EQ(fresh->CountLoadedSamples(), 0); // released again

    struct Expect {
        std::shared_ptr<CAnalysisSamplesData> entry;
        double mass;
        double firstFreeSpace;
    } expects[] = {{fresh, 0.5, 41.0}, {done, CSampleMass().mass.GetValue(), 20.0}};
    for (const Expect& e : expects) {
        // Loads the sample from its file again, so the values checked below must have been saved
        // and not merely set in memory.
        e.entry->LoadSamples(4);
        CChemStatSample& sample = SampleIn(e.entry);
        EXPECT_DOUBLE_EQ(sample.GetInfo()->GetSampleMass().mass.GetValue(), e.mass);
        EXPECT_DOUBLE_EQ(sample.GetConditions()->GetFreeSpace().GetFirstCurrent().GetValue(), e.firstFreeSpace);
        e.entry->ReleaseAllSamples();
    }
    settings = before;
}

TEST_F(SeqConfig, TheDescriptionListsAtMostTwentyTasks)
{
    auto entry = Entry("chem_described.SMP", true, 0);
    CChemStatSample& sample = SampleIn(entry);
    sample.GetConditions()->GetAnalysisGas().SetAdsorptiveName(CStr(u"H2"));
    CTaskList& tasks = sample.GetConditions()->GetPreparation().GetTaskList();
    tasks.SetDefaults();
    // Five tasks more than the description may show, so the limit is really reached.
    for (int i = 0; i < 25; ++i) {
        auto* flow = new FlowTask(sample.GetConditions());
        flow->Gas().SetMnemonic(CStr(u"O2"));
        tasks.Append(flow);
    }
    CMMListBoxField list(1475);
    config.DescribeSample(entry, 0, &list);
    std::vector<std::string> lines;
    // The field is never given a window here; its lines are read back from the items it keeps
    // itself.
    for (const CMMListItem& item : list.KeptItems())
        lines.push_back(item.text.ToUtf8());
    // Four lines come before the tasks and twenty of the 25 tasks follow. The first task is
    // therefore at index 4, right after the text 13518 at index 3.
    ASSERT_EQ(lines.size(), 4u + 20u);
    EXPECT_EQ(lines[0], CStr(wformat(CStr(13520)) % CStr(u"H2")).ToUtf8());
    EXPECT_EQ(lines[3], CStr(13518).ToUtf8());
    // The expected task line is put together from the same format text and the task's own row
    // text, gas and temperature, so it stays right when the wording of the resources changes.
    const CStr line(wformat(CStr(13517)) % tasks.GetAt(0)->GetListRowText() % CStr(u"O2") %
                    tasks.GetAt(0)->GetTemperature().GetValueText());
    EXPECT_EQ(lines[4], line.ToUtf8());
    // Nothing for an entry without a chemisorption sample.
    CMMListBoxField empty(1475);
    config.DescribeSample(config.CreateChemiSampleList(1), 0, &empty);
    EXPECT_TRUE(empty.KeptItems().empty());
    EXPECT_EQ(config.GetName().ToUtf8(), CStr(13522).ToUtf8());
}

} // namespace seq_port_config_test
