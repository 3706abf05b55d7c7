// The chemisorption script report type: its stored record, the runs of its
// five configurations over a sample's isotherm in the real interpreter, and
// the question before a script that came in a sample from elsewhere runs.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "platform/os/KeyStore.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "userreports/CUDRScript.h"
#include "chemisorption/reports/CUDRType.h"
#include "userreports/ScriptTrust.h"

namespace udr_type_test {

using NStaticChemi::CUDRType;
using NStaticChemi::SUDRConfig;

// Tests the chemisorption script report type from its stored bytes up to real script runs. The
// record tests write a type, read it back and compare bytes. The run tests put a script into the
// state's library, point a configuration at its id, and call RunScripts with analysed sample data,
// after which the shared result lists hold graphs, tables, summaries or a message. Text that has
// not been trusted first raises a recorded question. The long runs step in through the dialog
// hook, which is called while RunScripts is still waiting.
std::string Written(const CDataContainer& object)
{
    std::ostringstream out;
    EXPECT_TRUE(object.Write(out));
    return out.str();
}

// Returns the result of Read alone; bytes left over after the record are not noticed here.
bool ReadFrom(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes);
    return object.Read(in);
}

// A script that draws, tabulates and summarises the primary isotherm.
const char* const kIsothermScript = "p, q = chem_isotherm()\n"
                                    "graph('Isotherm', 'P', 'Q').add('first', p, q)\n"
                                    "table('Points').addtable('Rows').addcolumn('P', p).addcolumn('Q', q)\n"
                                    "summary('Totals').add('Counts', ['points'], [len(p)])\n";

// Fixture for the run tests. It moves the key store into the test's folder, so answers kept by one
// test do not reach another, and records messages so that no question waits for a user.
struct ScriptType : chemitest::SampleFiles {
    std::unique_ptr<chemitest::MessageRecorder> messages;

    void SetUp() override
    {
        SampleFiles::SetUp();
        plat::keystore::SetLocationForTesting(folder.Path("keys"));
        messages = std::make_unique<chemitest::MessageRecorder>();
    }
    void TearDown() override
    {
        messages.reset();
        plat::keystore::SetLocationForTesting("");
        SampleFiles::TearDown();
    }
    // Questions are answered yes (0) or no (1).
    void Answer(bool yes) { messages->answer = yes ? 0 : 1; }
    // Picks the trust questions out of the recorded messages by their wording and keeps the full
    // text, so a test can check what was asked and not only how often.
    std::vector<std::u16string> Questions() const
    {
        std::vector<std::u16string> questions;
        for (const auto& shown : messages->shown)
            if (shown.text.find(u"not added or edited") != std::u16string::npos)
                questions.push_back(shown.text);
        return questions;
    }
    // Four first points at 10 to 40 mmHg, and the sample's analysed data.
    std::unique_ptr<CChemStatSample> MakeSample(const std::string& name)
    {
        auto sample = Sample(name);
        CollectedData& data = *sample->GetData();
        // For i = 2 the point has pressure 30.0, which the run test looks for at index 2.
        for (int i = 0; i < 4; ++i)
            data.AddFirstIsothermPoint(10.0 * (i + 1), 0.1 * (i + 1), int16_t(60 * i), 300, 0);
        data.SetAnalysisTemperature(35.0);
        return sample;
    }
    static void Analyse(CChemStatSample& sample, CADList& list)
    {
        auto* cad = new CAD(&sample);
        EXPECT_EQ(sample.GetData()->FillCAD(*cad), CAD::Ok);
        // Handed over as a raw pointer and not deleted here.
        list.Append(cad);
    }
    size_t QuestionsAsked() const { return Questions().size(); }
};

// ---- the record --------------------------------------------------------------------

TEST(ScriptTypeRecord, ANewTypeWritesFiveDefaultConfigurationsAndAnEmptyLibrary)
{
    // The default title is text 13450, so the texts are loaded before the type is made.
    chemitest::UseResourceTexts();
    CUDRType type(nullptr);
    const std::string bytes = Written(type);
    // The announced size must match the bytes really written.
    EXPECT_EQ(bytes.size(), type.GetStreamSize());
    EXPECT_EQ(uint8_t(bytes[0]), 2);
    std::istringstream in(bytes.substr(1));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A configuration starts with a version byte of its own, then three numbers of 4, 2 and 4
        // bytes, the title and the range.
        EXPECT_EQ(NBinary::Get<uint8_t>(in), 1);
        EXPECT_EQ(NBinary::Get<int32_t>(in), 0);
        EXPECT_EQ(NBinary::Get<int16_t>(in), 0);
        EXPECT_EQ(NBinary::Get<int32_t>(in), 0);
        CStr title;
        title.Read(in);
        EXPECT_EQ(title, CStr(13450));
        CChemStatPressureRange range;
        ASSERT_TRUE(range.Read(in));
        EXPECT_EQ(range.GetFrom(), 0);
        EXPECT_EQ(range.GetTo(), 1000);
    }
    // The library: version 2, no entries, next id 1.
    EXPECT_EQ(NBinary::Get<uint8_t>(in), 2);
    EXPECT_EQ(NBinary::Get<int32_t>(in), 0);
    EXPECT_EQ(NBinary::Get<int32_t>(in), 1);
    // Nothing may follow the library, or a reader of a larger record would go on at the wrong
    // place.
    EXPECT_EQ(in.peek(), EOF);
}

TEST(ScriptTypeRecord, ConfigurationsAndScriptsRoundTripAndAVersionOneRecordSkipsItsPlotOptions)
{
    chemitest::UseResourceTexts();
    CUDRType type(nullptr);
    // Configuration 3 gets values that differ from the defaults in its stored fields, so a field
    // that was skipped or read in the wrong order shows up.
    SUDRConfig& config = type.GetConfig(3);
    config.flag = 1;
    config.option = 1;
    config.id = uint32_t(type.GetChemiState()->scripts->Add(CStr(u"iso"), CStr(u"x = 1\r\n")));
    config.name = CStr(u"Mine");
    config.range.SetRange(5, 50);
    config.marker = 1; // never stored
    const std::string bytes = Written(type);

    CUDRType back(nullptr);
    ASSERT_TRUE(ReadFrom(back, bytes));
    // Equal bytes also cover the four configurations and the library fields not checked one by one
    // below.
    EXPECT_EQ(Written(back), bytes);
    const SUDRConfig& read = back.GetConfig(3);
    EXPECT_EQ(read.flag, 1);
    EXPECT_EQ(read.option, 1);
    EXPECT_EQ(read.id, 1u);
    EXPECT_EQ(read.name, CStr(u"Mine"));
    EXPECT_EQ(read.range.GetTo(), 50);
    // Comes back as 0 although it was 1 at the time of writing, so a stored report never opens
    // with a run mark.
    EXPECT_EQ(read.marker, 0);
    EXPECT_EQ(back.GetChemiState()->scripts->GetText(1), CStr(u"x = 1\r\n"));

    // Version 1 holds an old plot-options record before the configurations.
    std::ostringstream old(std::ios::binary);
    NBinary::Put<uint8_t>(old, 1);
    CStr(u"x title").Write(old);
    CStr(u"y title").Write(old);
    NBinary::Put<int32_t>(old, 7);
    NBinary::Put<int16_t>(old, 1);
    NBinary::Put<int16_t>(old, 2);
    // Without its version byte the rest of the current record serves as the old one, since only
    // the plot options differ.
    old << bytes.substr(1);
    CUDRType older(nullptr);
    ASSERT_TRUE(ReadFrom(older, old.str()));
    // The old options are read past and dropped, so writing gives a current record again.
    EXPECT_EQ(Written(older), bytes);
}

TEST(ScriptTypeRecord, ARecordTooShortForItsConfigurationsIsRefusedAndLeavesTheDefaults)
{
    chemitest::UseResourceTexts();
    CUDRType type(nullptr);
    type.GetConfig(0).flag = 1;
    // Two configurations' worth of bytes only.
    const std::string bytes = Written(type);
    // One byte is the version alone, three end inside the first configuration, and 40 get further
    // but still not to the end.
    for (size_t keep : {size_t(1), size_t(3), size_t(40)}) {
        SCOPED_TRACE(keep);
        CUDRType read(nullptr);
        read.GetConfig(0).name = CStr(u"before");
        EXPECT_FALSE(ReadFrom(read, bytes.substr(0, keep)));
        // The name set before the read is gone: a failed read leaves defaults, not the earlier
        // contents or a half-read mixture.
        EXPECT_EQ(read.GetConfig(0).name, CStr(13450));
    }
}

// ---- runs --------------------------------------------------------------------------

TEST_F(ScriptType, ResultsAreNamedByConfigurationAndAScriptlessConfigurationIsEmptied)
{
    auto sample = MakeSample("runs.smp");
    CADList list;
    Analyse(*sample, list);
    // Made without a sample; the data come from the list handed to RunScripts.
    CUDRType type(nullptr);
    auto state = type.GetChemiState();
    const int32_t id = state->scripts->Add(CStr(u"iso"), CStr::FromUtf8(kIsothermScript));
    // Trusted beforehand, so the run asks nothing.
    TrustScript(CStr::FromUtf8(kIsothermScript));
    // Configuration 0 keeps the untitled title, 3 has its own.
    type.GetConfig(0).flag = 1;
    type.GetConfig(0).id = uint32_t(id);
    // This is the text for an untitled configuration, which makes the type use a numbered prefix
    // in its place.
    type.GetConfig(0).name = CStr(3062);
    type.GetConfig(3).flag = 1;
    type.GetConfig(3).id = uint32_t(id);
    type.GetConfig(3).name = CStr(u"Mine");
    // Has script but id 0, and an id the library does not hold: skipped,
    // their old results gone.
    type.GetConfig(1).flag = 1;
    type.GetConfig(2).flag = 1;
    type.GetConfig(2).id = 99;
    // Old results that the run has to clear away.
    for (int i : {1, 2})
        state->results[i]->push_back(SUDRSubReportEntry{std::make_shared<SUDROutput>(), {}, {}, {}});

    ASSERT_TRUE(type.RunScripts(list, true));
    EXPECT_TRUE(state->results[1]->empty());
    EXPECT_TRUE(state->results[2]->empty());
    // One graph, one table set and one summary, in the order in which the script makes them.
    ASSERT_EQ(state->results[0]->size(), 3u);
    ASSERT_EQ(state->results[3]->size(), 3u);
    // Three results each from configurations 0 and 3, none from the skipped ones.
    EXPECT_EQ(type.GetReportCount(), 6);
    // Index 0 is shown to the user as number 1.
    const CStr numbered = CStr(wformat(CStr(13457)) % 1);
    EXPECT_EQ(state->results[0]->at(0).GetGraph()->name, numbered + CStr(u"Isotherm"));
    EXPECT_EQ(state->results[3]->at(0).GetGraph()->name, CStr(u"Mine : Isotherm"));
    // The isotherm's numbers reached the script.
    const auto& curve = state->results[0]->at(0).GetGraph()->curves.at(0);
    std::vector<double> p, q, t;
    const CChemStatPressureRange all;
    // Reads the same columns directly, as a reference for what the script received.
    list.GetAt(0)->GetIsothermColumns(p, q, t, 1008, CAD::FirstTable, all, all, 0);
    ASSERT_EQ(curve.points.size(), 4u);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(curve.points[2].first, p[2]);
    // The tolerance is for the stored pressure, while the comparison with p[2] above is exact
    // because both come from the same column.
    EXPECT_NEAR(p[2], 30.0, 1e-4);
    EXPECT_EQ(curve.points[2].second, q[2]);
    EXPECT_EQ(state->results[3]->at(2).GetSummary()->sections.at(0).rows.at(0).value, CStr(u"4"));
    // Flat numbering runs through configuration 0, then 3.
    EXPECT_EQ(type.GetSubReportName(3), CStr(u"Mine : Isotherm"));

    // The sub-reports become report items.
    CReportModel model;
    CReportTypeData* report = model.AddReport(type.GetSubReportName(1));
    // Index 1 is the table set of configuration 0.
    ASSERT_NE(type.GenerateSubReport(1, nullptr, *report, list, model, nullptr), nullptr);
}

TEST_F(ScriptType, HowManySamplesAConfigurationGivesItsScript)
{
    auto sample = MakeSample("count.smp");
    auto overlay = MakeSample("count2.smp");
    CADList two;
    Analyse(*sample, two);
    Analyse(*overlay, two);
    const CADList none;
    CUDRType type(nullptr);
    SUDRConfig& config = type.GetConfig(0);
    struct Case {
        long flag;
        short overlays;
        bool interactive;
        bool showOverlays;
        const CADList* list;
        uint16_t expected;
    };
    // A configuration without a script takes no samples. In a normal run its own option decides: 0
    // gives one sample and 1 gives two, whatever the overlay switch says. In an interactive run
    // the switch decides and the option is ignored. An empty list gives 0 in spite of both.
    const Case cases[] = {
        {0, 1, false, true, &two, 0},  {1, 0, false, true, &two, 1},  {1, 1, false, false, &two, 2},
        {1, 1, true, false, &two, 1},  {1, 0, true, true, &two, 2},   {1, 1, false, true, &none, 0},
    };
    for (const Case& c : cases) {
        config.flag = c.flag;
        config.option = c.overlays;
        // Named through the base class, so it is that class's function that runs, whatever
        // CUDRType declares itself.
        type.CChemStatReportType::SetInteractive(c.interactive);
        type.SetShowOverlays(c.showOverlays);
        EXPECT_EQ(type.GetSampleCount(0, *c.list), c.expected)
            << c.flag << " " << c.overlays << " " << c.interactive << " " << c.showOverlays;
    }
    // Index 5 is one past the last configuration and gets no samples instead of a read outside the
    // array.
    EXPECT_EQ(type.GetSampleCount(5, two), 0);
}

TEST_F(ScriptType, AnInteractiveRunRerunsOnlyTheMarkedConfiguration)
{
    auto sample = MakeSample("interactive.smp");
    CADList list;
    Analyse(*sample, list);
    CUDRType type(nullptr);
    auto state = type.GetChemiState();
    const CStr text = CStr::FromUtf8("graph('G', 'x', 'y').add('c', [1], [2])\n");
    TrustScript(text);
    const int32_t id = state->scripts->Add(CStr(u"g"), text);
    for (int i : {0, 2}) {
        type.GetConfig(i).flag = 1;
        type.GetConfig(i).id = uint32_t(id);
    }
    // A full run first, so that both configurations have results to keep or replace.
    ASSERT_TRUE(type.RunScripts(list, true));
    // A copy of the shared pointer keeps the graph alive, so the same address later can only mean
    // the same graph.
    const auto firstOfZero = state->results[0]->at(0).graph;
    type.CChemStatReportType::SetInteractive(true);
    // The flag and the marker work together: the flag restricts the run and the marker says to
    // which configuration.
    type.GetConfig(2).marker = 1;
    ASSERT_TRUE(type.RunScripts(list, true));
    // Configuration 0 kept its very outputs; 2 has new ones.
    ASSERT_EQ(state->results[0]->size(), 1u);
    EXPECT_EQ(state->results[0]->at(0).graph, firstOfZero);
    EXPECT_EQ(state->results[2]->size(), 1u);
}

TEST_F(ScriptType, WithoutTheEngineNothingRunsAndTheReportSays1770)
{
    auto sample = MakeSample("engine.smp");
    CADList list;
    Analyse(*sample, list);
    CUDRType type(nullptr);
    // Left untrusted on purpose, so a question would be recorded if the run got that far.
    const CStr text(u"graph('G')\n");
    type.GetConfig(0).flag = 1;
    type.GetConfig(0).id = uint32_t(type.GetChemiState()->scripts->Add(CStr(u"g"), text));
    // The second argument says whether the engine is there.
    EXPECT_FALSE(type.RunScripts(list, false));
    ASSERT_EQ(type.GetErrors().size(), 1u);
    EXPECT_EQ(type.GetErrors()[0], CStr(1770));
    EXPECT_TRUE(type.GetChemiState()->results[0]->empty());
    // The missing engine is noticed before trust is looked at, so the user is not asked about a
    // script that could not run anyway.
    EXPECT_EQ(QuestionsAsked(), 0u);
}

TEST_F(ScriptType, AScriptFromAnotherSampleAsksOnceAndTheAnswerIsKept)
{
    auto sample = MakeSample("foreign.smp");
    CADList list;
    Analyse(*sample, list);
    CUDRType type(nullptr);
    auto state = type.GetChemiState();
    // Scripts read from a sample file, as another computer stored them.
    const CStr refused = CStr::FromUtf8("graph('Refused', 'x', 'y').add('c', [1], [2])\n");
    const CStr allowed = CStr::FromUtf8("graph('Allowed', 'x', 'y').add('c', [1], [2])\n");
    type.GetConfig(0).flag = 1;
    type.GetConfig(0).id = uint32_t(state->scripts->Add(CStr(u"evil"), refused));
    Answer(false);
    // A refused script does not make the run fail; the refusal is a result of its own.
    ASSERT_TRUE(type.RunScripts(list, true));
    ASSERT_EQ(QuestionsAsked(), 1u);
    // The question must name both the script and the file it came in, or the user could not tell
    // what is being allowed.
    EXPECT_NE(Questions()[0].find(u"\"evil\""), std::u16string::npos);
    EXPECT_NE(Questions()[0].find(type.GetFileSpec().GetFullPath().Text()), std::u16string::npos);
    // Nothing ran: the configuration shows why instead of results.
    ASSERT_EQ(state->results[0]->size(), 1u);
    ASSERT_TRUE(state->results[0]->at(0).GetOutput());
    EXPECT_EQ(state->results[0]->at(0).GetOutput()->message, CStr(wformat(CStr(3058)) % CStr(u"evil")));
    // The message counts as a report, so the user sees it among the results.
    EXPECT_EQ(type.GetReportCount(), 1);
    // The refusal is kept: no second question.
    Answer(true);
    ASSERT_TRUE(type.RunScripts(list, true));
    EXPECT_EQ(QuestionsAsked(), 1u);
    EXPECT_FALSE(state->results[0]->at(0).GetGraph());

    // Yes runs the script and is remembered.
    type.GetConfig(1).flag = 1;
    type.GetConfig(1).id = uint32_t(state->scripts->Add(CStr(u"fine"), allowed));
    ASSERT_TRUE(type.RunScripts(list, true));
    // One question for each of the two texts: this run asked about the new script only and kept
    // the earlier refusal.
    EXPECT_EQ(QuestionsAsked(), 2u);
    ASSERT_EQ(state->results[1]->size(), 1u);
    ASSERT_TRUE(state->results[1]->at(0).GetGraph());
    ASSERT_TRUE(type.RunScripts(list, true));
    EXPECT_EQ(QuestionsAsked(), 2u);
    EXPECT_EQ(GetScriptTrust(allowed), EScriptTrust::Allowed);
    EXPECT_EQ(GetScriptTrust(refused), EScriptTrust::Refused);
    // An edited text is another script.
    EXPECT_EQ(GetScriptTrust(allowed + CStr(u"#")), EScriptTrust::Unknown);
}

// ---- options listing and descriptions ------------------------------------------------

TEST_F(ScriptType, TheOptionsListingAndTheChangeRecordsOfTheScripts)
{
    CUDRType type(nullptr);
    auto state = type.GetChemiState();
    const int32_t id = state->scripts->Add(CStr(u"iso"), CStr(u"x = 1"));
    type.GetConfig(1).flag = 1;
    type.GetConfig(1).id = uint32_t(id);
    type.GetConfig(1).name = CStr(u"Mine");
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Options"));
    type.AddToReport(report, &model, nullptr, 0);
    ASSERT_EQ(report->GetItemCount(), 1);
    auto* table = dynamic_cast<CReportTableData*>(report->GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitle(), CStr(3040));

    // Both registrations come before the first description, which is built from the registered
    // types.
    NStaticChemi::RegisterUDRTypeMetaTypes();
    RegisterUDRStateMetaType();
    // Flattens the description into one string of label=value; pieces, so that a change anywhere
    // in the tree makes two strings differ.
    auto describe = [&] {
        const NMeta::STypeValue tree = NMeta::DescribeObject(static_cast<const CUDRType*>(&type));
        std::u16string all;
        // A std::function and not auto, because the lambda calls itself for members and nested
        // nodes.
        std::function<void(const NMeta::STypeValue&)> walk = [&](const NMeta::STypeValue& node) {
            all += node.label.Text() + u"=" + node.valueText.Text() + u";";
            for (const auto& m : node.members)
                walk(m);
            for (const auto& n : node.nested)
                walk(n);
        };
        walk(tree);
        return all;
    };
    const std::u16string before = describe();
    EXPECT_NE(before.find(u"[1] iso ("), std::u16string::npos) << CStr(before).ToUtf8();
    // The id and the name stay as they are, so a difference can only come from the text. Without
    // it an edited script would leave no trace in the change records.
    state->scripts->SetText(id, CStr(u"x = 2"));
    EXPECT_NE(describe(), before);
}

// ---- long runs ---------------------------------------------------------------------

struct LongRun : ScriptType {
    void TearDown() override
    {
        // The hooks capture locals of the test by reference, and those are gone by now, so the
        // hook is removed before the rest is torn down.
        plat::Dialog::SetModalHook(nullptr);
        ScriptType::TearDown();
    }
    // Does what a user's click on Cancel does. It returns nothing because ASSERT_NE can only be
    // used in a void function.
    static void PressCancel(plat::Dialog& dialog)
    {
        auto* cancel = dynamic_cast<plat::Button*>(dialog.GetDlgItem(plat::IDCANCEL));
        ASSERT_NE(cancel, nullptr);
        cancel->Click();
    }
};

// A script that runs on shows the progress window with Cancel; a second run
// of the report asked for meanwhile is refused with text 3061 and leaves the
// lists alone; Cancel stops the script in the interpreter, and the
// configuration gets an error item instead of a hang.
TEST_F(LongRun, AnEndlessScriptStopsOnCancelAndASecondRunMeanwhileIsRefused)
{
    auto sample = MakeSample("endless.smp");
    CADList list;
    Analyse(*sample, list);
    CUDRType type(nullptr);
    auto state = type.GetChemiState();
    // Makes a graph before it loops, which shows that a cancelled script's earlier results are
    // dropped as well.
    const CStr endless = CStr::FromUtf8("graph('G', 'x', 'y').add('c', [1], [2])\nwhile True:\n    pass\n");
    TrustScript(endless);
    type.GetConfig(0).flag = 1;
    type.GetConfig(0).id = uint32_t(state->scripts->Add(CStr(u"endless"), endless));
    // The starting values are the failing ones: if the hook were never called, the checks on
    // shown, runningMeanwhile and secondRan would fail.
    bool shown = false, secondRan = true, runningMeanwhile = false;
    std::u16string text;
    // Called on the progress window while the RunScripts below is still waiting, so what it does
    // happens in the middle of a run.
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        if (dialog.TemplateId() != CUDRScript::ProgressTemplateId)
            return;
        shown = true;
        runningMeanwhile = type.IsRunning();
        // Asks for a run inside a run. It must return at once, since waiting here would keep
        // Cancel from ever being pressed.
        secondRan = type.RunScripts(list, true);
        if (plat::Window* label = dialog.GetDlgItem(1000))
            text = label->GetText();
        EXPECT_TRUE(plat::SaveScreenshot(dialog, folder.Path("progress.png")));
        // Comes last, because after it the run ends and there would be nothing left to look at.
        // The script has no end of its own.
        PressCancel(dialog);
    });
    // True although the script was cancelled: the run as a whole was carried out and the
    // cancellation is reported as a result.
    ASSERT_TRUE(type.RunScripts(list, true));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(type.IsRunning());
    ASSERT_FALSE(type.GetErrors().empty());
    // Left by the refused second run.
    EXPECT_EQ(type.GetErrors().back(), CStr(CUserDefReportType::TextRunUnderWay));
    EXPECT_NE(text.find(u"Cancel"), std::u16string::npos) << CStr(text).ToUtf8();
    // Just the message, without the graph made before the loop.
    ASSERT_EQ(state->results[0]->size(), 1u);
    const auto error = state->results[0]->at(0).GetOutput();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, CStr(CUDRScript::TextCancelled));
    // The job keeps the same text as the list, so both ways of asking agree.
    EXPECT_EQ(type.GetLastJob(0)->GetErrorText(), CStr(CUDRScript::TextCancelled));

    // The next run is a run like any other: its progress window, which
    // shows when the script takes a while (the worker may still be ending
    // the endless one, the machine may be busy), waits for the script's end.
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        if (dialog.TemplateId() == CUDRScript::ProgressTemplateId)
            return;
        // The progress window may come and go here without being cancelled; a different window
        // would wait for an answer nobody gives, so it is reported and closed.
        ADD_FAILURE() << "a window other than the progress window: " << dialog.TemplateId();
        PressCancel(dialog);
    });
    // A new entry with a new id; the configuration now leaves the endless script unused in the
    // library.
    type.GetConfig(0).id = uint32_t(state->scripts->Add(CStr(u"fine"), CStr::FromUtf8(kIsothermScript)));
    TrustScript(CStr::FromUtf8(kIsothermScript));
    ASSERT_TRUE(type.RunScripts(list, true));
    // On failure the message of the first entry is printed, as it says why the script gave no
    // results.
    ASSERT_EQ(state->results[0]->size(), 3u)
        << (!state->results[0]->empty() && state->results[0]->at(0).GetOutput()
                ? state->results[0]->at(0).GetOutput()->message.ToUtf8()
                : std::string());
    EXPECT_TRUE(state->results[0]->at(0).GetGraph());
}

// A report whose document closes while its script runs lets go of the run
// first: the wait ends, and the script, which goes on for a while and then
// makes a graph, writes nothing into the lists the report left behind.
TEST_F(LongRun, ClosingTheDocumentCancelsItsRunAndNothingIsWrittenLate)
{
    auto sample = MakeSample("closing.smp");
    CADList list;
    Analyse(*sample, list);
    // On the heap, so that the hook can destroy it in the middle of its own run.
    auto type = std::make_unique<CUDRType>(nullptr);
    auto state = type->GetChemiState();
    // Catches the cancellation and goes back to looping until two seconds are over, so Cancel
    // cannot stop it early. Only then does it make its graph, well after the report is gone.
    const CStr stubborn = CStr::FromUtf8("import time\n"
                                         "end = time.time() + 2\n"
                                         "while time.time() < end:\n"
                                         "    try:\n"
                                         "        while time.time() < end:\n"
                                         "            pass\n"
                                         "    except BaseException:\n"
                                         "        pass\n"
                                         "graph('Late', 'x', 'y').add('c', [1], [2])\n");
    TrustScript(stubborn);
    type->GetConfig(0).flag = 1;
    type->GetConfig(0).id = uint32_t(state->scripts->Add(CStr(u"stubborn"), stubborn));
    // Keeps the list itself alive past the type, so that a late write could be seen.
    const std::shared_ptr<CUDRSubReport> results = state->results[0];
    bool shown = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        if (dialog.TemplateId() != CUDRScript::ProgressTemplateId)
            return;
        shown = true;
        // Destroys the object whose RunScripts is still on the stack, so that call must return
        // without touching its own members again.
        type.reset(); // the document closes
    });
    // Taken beforehand because the hook empties the unique pointer. It must not be used once
    // RunScripts has returned.
    CUDRType* running = type.get();
    const auto start = std::chrono::steady_clock::now();
    // False, unlike a plain cancellation, since the report went away before its run was done.
    EXPECT_FALSE(running->RunScripts(list, true));
    EXPECT_TRUE(shown);
    // A generous limit that only tells a wait that ends from one that hangs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // A job after it runs once the worker is through with the stubborn one.
    struct After : CUDRScript {
        After() : CUDRScript(nullptr, CStr(), CStr(u"graph('After', 'x', 'y').add('c', [1], [2])\n")) {}
        CStr GetDataType() override { return CStr(u"Chemisorption"); }
        bool FillParameters(PyObject*) override { return true; }
    };
    // The next job may show its progress window without the hook stepping in.
    plat::Dialog::SetModalHook(nullptr);
    auto after = std::make_shared<After>();
    // Scripts run one after another on the worker, so when this one is done the stubborn script
    // has also ended and made its graph.
    ASSERT_TRUE(SubmitAndWait(after));
    EXPECT_EQ(after->GetOutputs()->size(), 1u) << after->GetErrorText().ToUtf8();
    // Checked only now. Right after the closing the list would be empty in any case, and the check
    // would prove nothing.
    EXPECT_TRUE(results->empty());
}

} // namespace udr_type_test
