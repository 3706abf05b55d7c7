// The report header of a gas-adsorption sample: the sample-information
// rows, the information pairs by the instrument family's options, the free
// spaces, the equilibration intervals, the notes of an imported or edited
// sample, the degas steps of a tube degassed in place, and the header
// picture with the default one the program ships.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/CTimeStamp.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportHeader.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/conditions/GasAdsCondQuantities.h"
#include "gasads/conditions/GasAdsQuantities.h"
#include "platform/os/TestFolder.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportImageData.h"
#include "reports/CReportTextData.h"
#include "samples/CSampleBase.h"

namespace report_header_test {

namespace {

using Pair = std::pair<std::u16string, std::u16string>;

// A gas-adsorption sample on a file with the parts the header reads.
class Document : public CSampleBase {
public:
    Document(Hub* hub, const CFileSpec& file, const CStr& optionsName) : CSampleBase(hub, file, 4)
    {
        // The family's options are named first, ahead of the parts, which are all built on this
        // document.
        SetOptionsByName(optionsName);
        info = std::make_unique<CGasAdsSmpInfo>(this);
        data = std::make_unique<CGasAdsCollectedData>(this);
        conditions = std::make_unique<CGasAdsAnalysisCond>(this);
        tube = std::make_unique<CSampleTube>(this);
        options = std::make_unique<CGasAdsReportOpt>(nullptr, this);
        degas = std::make_unique<CDegasCond>(this);
        // These two calls come last because the overridden getters return null until the parts
        // above exist.
        CreateSampleLog();
        OpenDocument();
    }
    uint16_t GetSubsetId() const override { return 300; }
    // Puts the degas steps into the file beside what the base class writes, so the header can find
    // them there. The base write runs even if the steps failed, but the result is 1 only when both
    // succeeded.
    int WriteToFile(CSubsetFile* file) override
    {
        const int wrote = degas->WriteToFile(file);
        return CSampleBase::WriteToFile(file) && wrote ? 1 : 0;
    }
    int WriteCollectedData(CSubsetFile*) override { return 1; }
    CSampleInformationBase* GetSampleInformation() override { return info.get(); }
    const CSampleInformationBase* GetSampleInformation() const override { return info.get(); }
    CollectedDataBase* GetCollectedData() override { return data.get(); }
    const CollectedDataBase* GetCollectedData() const override { return data.get(); }
    void BuildScriptDictionary(void*) override {}
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&) override
    {
        return std::make_unique<NewSampleIDControl>(GetHub());
    }

    // The document owns its parts, and they are public so that tests can set values directly
    // before the header is filled.
    std::unique_ptr<CGasAdsSmpInfo> info;
    std::unique_ptr<CGasAdsCollectedData> data;
    std::unique_ptr<CGasAdsAnalysisCond> conditions;
    std::unique_ptr<CSampleTube> tube;
    std::unique_ptr<CGasAdsReportOpt> options;
    std::unique_ptr<CDegasCond> degas;
};

// Presents a Document through the interface the header builder reads. It keeps a reference and
// returns borrowed pointers, so the document has to outlive it.
class Source : public IGasAdsHeaderSample {
public:
    explicit Source(Document& document) : m_document(document) {}
    CReportOptionsBase* GetReportOptions() override { return m_document.options.get(); }
    CFileSpec GetFileSpec() const override { return m_document.GetFileSpec(); }
    CSampleBase* GetDocument() override { return &m_document; }
    CGasAdsAnalysisCond* GetAnalysisConditions() override { return m_document.conditions.get(); }
    CSampleTube* GetSampleTube() override { return m_document.tube.get(); }

private:
    Document& m_document;
};

// Provides a file manager and a temporary folder, makes samples with chosen option keys, and fills
// a header from them. Samples are locals of the test body, so they are gone before TearDown
// withdraws the manager.
struct Header : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        CFileManager::SetApp(&manager);
        // Option switches are global, so they are cleared before as well as after each test; a
        // switch left on elsewhere could add header lines.
        COptionKeyNotify::ResetAllForTesting();
    }
    void TearDown() override
    {
        COptionKeyNotify::ResetAllForTesting();
        CFileManager::SetApp(nullptr);
    }
    // A sample whose family sets the given option keys.
    std::unique_ptr<Document> MakeSample(std::initializer_list<int32_t> keys, const std::string& name = "s.SMP")
    {
        // The counter outlives the single test, so each sample registers its options under a new
        // name, GasHeader1, GasHeader2 and so on, and can't pick up the keys of an earlier one.
        static int tables = 0;
        auto table = std::make_shared<CSubsetOptions>();
        for (int32_t key : keys)
            table->SetOption(key, 1);
        const CStr tableName(u"GasHeader" + CStr(std::to_string(++tables)).Text());
        RegisterSubsetOptions(tableName, table);
        return std::make_unique<Document>(&manager, CFileSpec(CStr::FromUtf8(folder.Path(name))), tableName);
    }
    // Runs the real builder on the document as it stands now. A test may change the document and
    // call this again: each call returns a new header.
    std::unique_ptr<CReportHeaderData> Fill(Document& document)
    {
        // Kept in the fixture because the builder gets only a raw pointer. The next call replaces
        // it, by which time the earlier builder is gone.
        source = std::make_unique<Source>(document);
        CGasAdsReportHeader builder;
        builder.SetSample(source.get());
        auto header = std::make_unique<CReportHeaderData>();
        builder.Fill(header.get());
        return header;
    }

    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::unique_ptr<Source> source;
};

// Copies a column's texts. A column that doesn't exist gives an empty list, just like one without
// texts, so this can't tell the two apart.
std::vector<std::u16string> Column(const CReportHeaderData& header, int n)
{
    std::vector<std::u16string> texts;
    if (const CDataSetColumn* column = header.GetHeaderColumn(n))
        for (const CStr& text : column->GetTexts())
            texts.push_back(text.Text());
    return texts;
}

// The information pairs in the order they were added (two a row).
std::vector<Pair> Pairs(const CReportHeaderData& header)
{
    const auto l1 = Column(header, 7), v1 = Column(header, 8), l2 = Column(header, 9), v2 = Column(header, 10);
    std::vector<Pair> pairs;
    for (size_t row = 0; row < l1.size(); ++row) {
        pairs.emplace_back(l1[row], v1[row]);
        if (row < l2.size())
            pairs.emplace_back(l2[row], v2[row]);
    }
    return pairs;
}

std::vector<std::u16string> Labels(const CReportHeaderData& header)
{
    std::vector<std::u16string> labels;
    for (const Pair& p : Pairs(header))
        labels.push_back(p.first);
    return labels;
}

std::u16string ValueOf(const CReportHeaderData& header, int labelId)
{
    for (const Pair& p : Pairs(header))
        if (p.first == CStr(labelId).Text())
            return p.second;
    return u"<none>";
}

// Turns text ids into the texts the program would show, so the expected lists don't depend on the
// wording of the resources.
std::vector<std::u16string> LabelsOf(std::initializer_list<int> ids)
{
    std::vector<std::u16string> labels;
    for (int id : ids)
        labels.push_back(CStr(id).Text());
    return labels;
}

// Appends one target row per interval, setting nothing but the interval, in the order given.
void AddTargetRows(CGasAdsAnalysisCond& conditions, std::initializer_list<uint16_t> intervals)
{
    for (uint16_t interval : intervals) {
        CPressureData row;
        row.m_interval = UIEquilibrationInterval(interval);
        conditions.pressureTable.Append(row);
    }
}

} // namespace

TEST_F(Header, PromptsSwitchedOffLeaveTheirRowsOutAndTheSampleFileFollows)
{
    auto sample = MakeSample({});
    for (int n = 1; n <= 4; ++n) {
        sample->info->SetPrompt(n, CStr(u"Prompt " + CStr(std::to_string(n)).Text()));
        sample->info->SetDescriptionAt(n, CStr(u"Answer " + CStr(std::to_string(n)).Text()));
    }
    // Prompts count from 1. Number 1 is never switched and 3 is switched explicitly on; both must
    // show, which makes on the default.
    sample->info->SetPromptOff(2, true);
    sample->info->SetPromptOff(3, false);
    sample->info->SetPromptOff(4, true);
    auto header = Fill(*sample);
    // The remaining rows close up without a gap, and the file row comes last, after the prompts.
    EXPECT_EQ(Column(*header, 5), (std::vector<std::u16string>{u"Prompt 1", u"Prompt 3", CStr(2183).Text()}));
    const std::vector<std::u16string> values = Column(*header, 6);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], u"Answer 1");
    EXPECT_EQ(values[1], u"Answer 3");
    EXPECT_EQ(values[2], sample->GetFileSpec().GetCompactPath(54).Text());
}

TEST_F(Header, TheEquilibrationLineShowsOneIntervalOrTheRange)
{
    struct Case {
        std::initializer_list<uint16_t> rows;
        std::u16string expected;
    };
    const std::u16string seconds = CStr(1451).Text();
    for (const Case& c : {Case{{5, 5, 5}, u"5 " + seconds}, Case{{5, 20}, u"5 to 20 " + seconds},
                          Case{{20, 5, 12}, u"5 to 20 " + seconds}}) {
        auto sample = MakeSample({1047});
        AddTargetRows(*sample->conditions, c.rows);
        auto header = Fill(*sample);
        // The range runs from the smallest to the largest interval, not from the first to the
        // last: rows 20, 5, 12 read "5 to 20". Equal rows, as in 5, 5, 5, give the single number.
        EXPECT_EQ(ValueOf(*header, 6876), c.expected);
    }
}

TEST_F(Header, AnImportedSampleShowsUnitZeroAndItsNote)
{
    // Status, record flag and port option each act on their own. The status decides the unit and
    // note 2549, a record flag of 1 adds note 6875, and the option key decides whether the port is
    // shown.
    struct Case {
        uint16_t status;
        int16_t recordFlag;
        bool portOption;
        bool unitShown;
        std::vector<int> notes;
    };
    int n = 0;
    for (const Case& c : {Case{CSampleBase::StatusComplete, 0, false, true, {}},
                          Case{CSampleBase::StatusEnteredByHand, 0, false, false, {2549}},
                          Case{CSampleBase::StatusComplete, 1, true, true, {6875}},
                          Case{CSampleBase::StatusEnteredByHand, 1, true, false, {2549, 6875}}}) {
        SCOPED_TRACE(++n);
        auto sample = c.portOption ? MakeSample({CGasAdsReportHeader::OptionPortNumber}) : MakeSample({});
        // Unit and port get different numbers, 3 and 2, so that one can't be mistaken for the
        // other in the line searched below.
        sample->data->SetUnitNumber(3);
        sample->data->SetPortNumber(2);
        sample->data->SetSerialNumber(CStr(u"417"));
        sample->data->SetApplicationName(CStr(u"Analyzer"));
        sample->data->SetRecordFlag(c.recordFlag);
        sample->info->SetComment(CStr(u"washed twice"));
        sample->SetStatus(c.status);
        auto header = Fill(*sample);
        const std::vector<std::u16string> instrument = Column(*header, 2);
        // Two lines are required before the second is searched: the application name, then the
        // line with unit, port and serial number.
        ASSERT_EQ(instrument.size(), 2u);
        EXPECT_EQ(instrument[0], u"Analyzer");
        // Formats the resource text with the number and looks for the result anywhere in the
        // second line, so the order of the parts doesn't matter.
        auto shows = [&](int textId, int number) {
            return instrument[1].find(CStr(wformat(CStr(textId)) % number).Text()) != std::u16string::npos;
        };
        EXPECT_EQ(shows(2543, 3), c.unitShown);
        EXPECT_EQ(shows(2544, 2), c.portOption);
        EXPECT_NE(instrument[1].find(u"417"), std::u16string::npos);
        std::vector<std::u16string> notes;
        for (int id : c.notes)
            notes.push_back(CStr(1496).Text() + CStr(id).Text());
        // Each note stands in its own row behind the common prefix 1496, the one for the status
        // before the one for the record flag.
        EXPECT_EQ(Column(*header, 11), notes);
        // The user's comment goes to the header's separate note text and not to the note column.
        EXPECT_NE(header->GetNote()->GetText().Text().find(u"washed twice"), std::u16string::npos);
    }
}

TEST_F(Header, ThePairsFollowTheFamilysEquilibrationOption)
{
    {
        auto sample = MakeSample({});
        sample->conditions->adsorptive->SetAdsorptiveName(CStr(u"Argon"));
        sample->options->SetUseThermTransCorrection(1);
        sample->data->SetStartTime(1700000000);
        auto header = Fill(*sample);
        EXPECT_EQ(Labels(*header),
                  LabelsOf({6864, 6865, 6866, 6867, 6870, 6871, 6872, 6873, 6874, 6876, 6877, 6900, 6901}));
        // The expected text is made by the same time formatting as the header's, so the test holds
        // in any locale or time zone.
        CTimeStamp start;
        start.SetFromTime64(1700000000);
        EXPECT_EQ(ValueOf(*header, 6864), start.FormatLocale().Text());
        EXPECT_EQ(ValueOf(*header, 6865), u"Argon");
        EXPECT_EQ(ValueOf(*header, 6871), CStr(1480).Text());
        EXPECT_EQ(ValueOf(*header, 6877), CStr(6890).Text());
        EXPECT_EQ(ValueOf(*header, 6901), CStr(1481).Text());
    }
    {
        // With user accounts the operator follows the report time.
        COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
        auto sample = MakeSample({1030}, "b.SMP");
        sample->conditions->equilibration.analysisMethod = CGasAdsAnalysisEquil::MethodValue;
        sample->conditions->equilibration.methodValue = 45;
        sample->data->SetInstrumentTypeCode(uint8_t('a'));
        auto header = Fill(*sample);
        EXPECT_EQ(Labels(*header), LabelsOf({6864, 6865, 6866, 6911, 6870, 8823, 6930, 6872, 6940, 6937, 6900,
                                             6921, 6942}));
        EXPECT_EQ(ValueOf(*header, 6911), u"45 " + CStr(1452).Text());
        EXPECT_EQ(ValueOf(*header, 6942), u"7470 a");
        // The third sample must be made without user accounts, or its count of lines would include
        // the operator.
        COptionKeyNotify::ResetAllForTesting();
    }
    {
        // Interval method: the first interval; any other method leaves the line out.
        auto sample = MakeSample({1030}, "c.SMP");
        sample->conditions->equilibration.intervals[0].interval = 15;
        auto header = Fill(*sample);
        EXPECT_EQ(ValueOf(*header, 6941), u"15 " + CStr(1451).Text());
        // The same document is filled again after the change, which shows that the header reads
        // the method at each fill and keeps nothing from the first one.
        sample->conditions->equilibration.analysisMethod = 2;
        header = Fill(*sample);
        EXPECT_EQ(ValueOf(*header, 6941), u"<none>");
        EXPECT_EQ(ValueOf(*header, 6911), u"<none>");
        // The block above had thirteen lines; without the operator and without 6911 there are
        // eleven.
        EXPECT_EQ(Labels(*header).size(), 11u);
    }
}

TEST_F(Header, TheModelLineNamesTheOtherLinesModels)
{
    // The letter's case matters: 't' gives 7470 with the letter behind it, while 'T' gives a model
    // number of its own, 7420C.
    const std::pair<char, const char16_t*> cases[] = {{'a', u"7470 a"}, {'p', u"7470 p"}, {'t', u"7470 t"},
                                                      {'T', u"7420C"},  {'U', u"7420"},   {'L', u"7435"},
                                                      {'M', u"7430"},   {'N', u"7415"},   {'S', u"7425"},
                                                      {'V', u"7410"},   {'A', u"INTERNAL: Not Brevik"}};
    for (const auto& [letter, text] : cases)
        EXPECT_EQ(CGasAdsReportHeader::GetModelText(letter).Text(), text) << letter;
    auto sample = MakeSample({1030});
    sample->data->SetInstrumentTypeCode(uint8_t('T'));
    EXPECT_EQ(ValueOf(*Fill(*sample), 6942), u"7420C");
    // A code of 0, as in a sample whose type was never set, is read as letter A and must give that
    // letter's text.
    sample->data->SetInstrumentTypeCode(0);  // letter A
    EXPECT_EQ(ValueOf(*Fill(*sample), 6942), u"INTERNAL: Not Brevik");
}

// Tries which free-space lines appear, and which carries the word "entered", for each mix of a
// given volume and a zero one. Zero stands for a value that doesn't exist.
TEST_F(Header, TheFreeSpacePairsByWhichValuesExist)
{
    struct Case {
        std::initializer_list<int32_t> keys;
        double warm, cold;
        std::vector<Pair> expected;
    };
    const std::u16string entered = CStr(6935).Text();
    const std::u16string warmText = FormatValueAndUnit(DFreespaceVolume(12.5)).Text();
    const DFreespaceVolume cold(30.0);
    const std::u16string coldText = FormatValueAndUnit(cold).Text();
    const std::u16string quasi = CStr(6690).Text();
    // With both zero, both lines read 6690. With both given, only the warm line is marked as
    // entered. With the cold one alone, the warm line disappears and the cold one takes the mark.
    // Key 7180 changes only the labels, to 8149 and 8150.
    const Case cases[] = {
        {{}, 0.0, 0.0, {{CStr(6873).Text(), quasi}, {CStr(6874).Text(), quasi}}},
        {{}, 12.5, 30.0, {{CStr(6873).Text(), warmText + u" " + entered}, {CStr(6874).Text(), coldText}}},
        {{7180}, 12.5, 30.0, {{CStr(8149).Text(), warmText + u" " + entered}, {CStr(8150).Text(), coldText}}},
        {{}, 0.0, 30.0,
         {{CStr(6874).Text(), cold.GetFieldText().Text() + u" " + cold.GetUnitsText().Text() + u" " + entered}}},
    };
    for (const Case& c : cases) {
        auto sample = MakeSample(c.keys);
        CGasCollPoAndT& po = sample->data->GetPoAndTPart();
        // Saturation pressure and bath temperature are the same in each case, so the cases differ
        // only in the option keys and the two volumes.
        po.poType = PoAndTDC::Enter;
        po.enteredPo = DPoPress(760.0);
        po.enteredTemperature = DBathTemp(77.35);
        CGasCollFreespace& freeSpace = sample->data->GetFreeSpacePart();
        freeSpace.freespaceType = CGasCollFreespace::Entered;
        freeSpace.enteredAmbientFreeSpace = DFreespaceVolume(c.warm);
        freeSpace.enteredAnalysisFreeSpace = DFreespaceVolume(c.cold);
        const std::vector<Pair> pairs = Pairs(*Fill(*sample));
        // The free-space pairs follow the sample mass.
        size_t at = 0;
        while (at < pairs.size() && pairs[at].first != CStr(6872).Text())
            ++at;
        // Strictly less, because one more pair has to follow the expected ones; the last check
        // reads it.
        ASSERT_LT(at + c.expected.size(), pairs.size());
        // Cuts out the pairs right behind the sample mass. With the mass at index 6 and two pairs
        // expected these are 7 and 8, and index 9 must be 6876.
        const std::vector<Pair> got(pairs.begin() + long(at) + 1, pairs.begin() + long(at + 1 + c.expected.size()));
        EXPECT_EQ(got, c.expected) << c.warm << " " << c.cold;
        // Since the next label has to follow at once, an extra free-space line would be noticed,
        // not cut off by the slice.
        EXPECT_EQ(pairs[at + 1 + c.expected.size()].first, CStr(6876).Text());
    }
}

// The table needs both the option word set to 1 and a fitting tube type: types 0 and 2 show it,
// type 1 doesn't, and type 0 without the option word doesn't either.
TEST_F(Header, ATubeDegassedInPlaceShowsTheDegasStepsOfTheFile)
{
    struct Case {
        uint16_t tubeType;
        uint16_t degassedInPlace;
        bool table;
    };
    int n = 0;
    for (const Case& c : {Case{0, 1, true}, Case{2, 1, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        // Every case gets a file of its own, so none can read the steps written by the one before.
        auto sample = MakeSample({}, "degas" + std::to_string(++n) + ".SMP");
        CDegasTable& steps = sample->degas->GetStepTable();
        // Any steps the table starts with have to go, or the two added here would not be numbered
        // 1 and 2.
        steps.Clear();
        for (auto [temperature, minutes] : {std::pair<double, uint16_t>{120.0, 30}, {300.0, 120}}) {
            CDegasTableEntry step;
            step.m_soakTemp = DSoakTemp(temperature);
            step.m_soakTime = UISoakTime(minutes);
            // Inserting at the current count appends, which keeps the steps in the order listed.
            steps.InsertEntry(step, steps.GetCount());
        }
        // The write must come before the fill, because the header takes the steps from the file.
        // Document::WriteToFile is what puts them there.
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
        // Steps changed after the write are not what the file holds.
        steps.Clear();
        sample->tube->GetData().SetTubeType(c.tubeType);
        sample->info->SetOptionWord(c.degassedInPlace);
        auto header = Fill(*sample);
        if (!c.table) {
            EXPECT_EQ(header->GetPrepColumnCount(), 0) << c.tubeType;
            continue;
        }
        ASSERT_EQ(header->GetPrepColumnCount(), 4);
        // Column counts from ColumnBase, whereas the constant is an absolute column id, so the
        // base is subtracted.
        const int32_t first = CReportHeaderData::FirstPrepColumn - CReportHeaderData::ColumnBase;
        // Each of these columns begins with its heading, so two steps make three texts.
        EXPECT_EQ(Column(*header, first), (std::vector<std::u16string>{CStr(8325).Text(), u"1", u"2"}));
        const std::vector<std::u16string> temperatures = Column(*header, first + 1);
        ASSERT_EQ(temperatures.size(), 3u);
        // Only the unit is looked for in the heading, as the temperature unit in force may differ
        // between set-ups.
        EXPECT_NE(temperatures[0].find(DTemperature().GetUnitsText().Text()), std::u16string::npos);
        EXPECT_EQ(temperatures[2], DSoakTemp(300.0).GetValueText().Text());
        // The soak times stand in the fourth column, in the order of the steps, printed as
        // UISoakTime prints them.
        EXPECT_EQ(Column(*header, first + 3),
                  (std::vector<std::u16string>{CStr(8328).Text(), UISoakTime(30).GetValueText().Text(),
                                               UISoakTime(120).GetValueText().Text()}));
    }
}

TEST_F(Header, APictureNotFoundAsNamedIsTakenFromTheProgramFolderAndReadByItsContent)
{
    // The shipped default picture, under a name of its own in the program
    // folder only.
    const std::filesystem::path program =
        std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path() / "app" / "program";
    // Stops here if the shipped picture isn't where the path, three levels above the test data,
    // leads; the copy below needs it.
    ASSERT_TRUE(std::filesystem::exists(program / "zedovad.eda"));
    // The new name exists only in the temporary folder, so the picture can be found only by
    // searching the program folder, which the test points there later.
    std::filesystem::copy_file(program / "zedovad.eda", folder.Path("lab-logo.eda"));
    // A profile that keeps the process's units as they are.
    std::ofstream(folder.Path("palisor.INI")) << "[Private]\n";
    auto sample = MakeSample({});
    // A fresh set of options already names the shipped picture as its default.
    EXPECT_EQ(sample->options->GetGraphicFile().Text(), u"zedovad.eda");
    sample->options->SetGraphic(1, DBitmapWidth(2.0), DBitmapHeight(0.25), CStr(u"lab-logo.eda"));
    {
        // Before the defaults exist, the bare name leads nowhere: the logo stays hidden and has no
        // picture, and the fill still completes.
        auto header = Fill(*sample);
        EXPECT_FALSE(header->IsLogoShown());
        EXPECT_EQ(header->GetLogo()->GetPictureKind(), CReportImageData::KindNone);
    }
    // Creating the defaults on a profile in the temporary folder makes that folder the program
    // folder for the second fill.
    CDefaults::Create(CFileSpec(CStr::FromUtf8(folder.Path("palisor"))));
    auto header = Fill(*sample);
    // The defaults are global and are removed before the checks, so a failing check can't leave
    // them to later tests. The header keeps its picture without them.
    CDefaults::Destroy();
    EXPECT_TRUE(header->IsLogoShown());
    CReportImageData* logo = header->GetLogo();
    // The header has to report the full path at which the picture was found, not the bare name
    // from the options.
    EXPECT_EQ(std::filesystem::path(logo->GetPath().ToUtf8()), std::filesystem::path(folder.Path("lab-logo.eda")));
    // The extension says nothing about the format, so this kind can only come from the bytes of
    // the file.
    EXPECT_EQ(logo->GetPictureKind(), CReportImageData::KindBitmapFile);
    EXPECT_NE(logo->GetBitmapBits(), nullptr);
    // Two inches by a quarter inch.
    EXPECT_EQ(logo->GetRect().right - logo->GetRect().left, 200);
    // The rectangle is in hundredths of an inch: 2.0 x 100 = 200 wide and 0.25 x 100 = 25 high.
    EXPECT_EQ(logo->GetRect().bottom - logo->GetRect().top, 25);
}

} // namespace report_header_test
