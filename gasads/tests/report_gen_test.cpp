// The report run of a gas-adsorption sample: the report data of the sample
// and its overlays, the error texts of what went wrong, the error report,
// and the reports of a report type with sub-reports, each with its header.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "gasads/reports/CGasAdsReportGen.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace report_gen_test {

using chemitest::TestDocument;

namespace {

// A report type with two sub-reports that accepts any data.
class TwoReports : public CReportTypeBase, public CReportType {
public:
    TwoReports() : CReportTypeBase(nullptr, 0) {}
    uint16_t GetSubsetId() const override { return 7301; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return 301; }
    void GetName(CStr& out) const override { out = CStr(u"Two"); }
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return new TwoReports(); }
    CStr GetReportClassText() const override { return CStr(u"Two"); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 2; }

    // Notes how many records the run passes in and answers 7. AcceptsData agrees to 7 alone, so
    // the sub-reports are made only if the run hands this answer on unchanged.
    uint16_t InitGenerator(GADList& list) override
    {
        records = list.GetCount();
        return 7;
    }
    bool AcceptsData(GADList&, uint16_t value) override { return value == 7; }
    CStr GetSubReportName(int k) const override { return CStr(k == 0 ? u"First" : u"Second"); }
    // Leaves the report empty and only counts the call; the run itself has to supply title and
    // header.
    void GenerateSubReport(CReportModel&, CReportTypeData*, GADList&, int, int) override { ++generated; }

    // The counters are static because CreateNew makes further instances: the test can read them
    // whichever instance the run used. SetUp has to zero them for each test.
    static inline int records = 0;
    static inline int generated = 0;
};

// A sample: its options, the code its data fill answers, its header marks.
class Sample : public IGasAdsReportSample {
public:
    // The options are borrowed, not owned, and are null for the overlays the fixture opens. A code
    // other than 0 plays a failed data fill.
    Sample(CReportOptionsBase* options, const CFileSpec& file, int code = 0)
        : m_options(options), m_file(file), m_code(code)
    {
    }
    CReportOptionsBase* GetReportOptions() override { return m_options; }
    // Puts the file name into the record, which lets a test tell from the record alone which
    // sample filled it. The name is set even when an error code is returned.
    int FillReportData(GAD& data) override
    {
        data.adsorptiveName = m_file.GetFileName();
        return m_code;
    }
    CStr GetDataErrorText(int code) override { return CStr(u"data error " + CStr(std::to_string(code)).Text()); }
    CFileSpec GetFileSpec() const override { return m_file; }

private:
    CReportOptionsBase* m_options;
    CFileSpec m_file;
    int m_code;
};

// Replaces the opening of overlay files by a stub, so an overlay needs no readable sample data,
// only a file that exists.
struct Generator : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        TwoReports::records = TwoReports::generated = 0;
        // The lambda holds the fixture and reads overlayCode when an overlay is opened, so a test
        // may still set the code after SetUp. TearDown must remove the opener, or it would outlive
        // the fixture it points to.
        CGasAdsReportGen::SetOverlayOpener([this](const CFileSpec& file) -> std::unique_ptr<IGasAdsReportSample> {
            return std::make_unique<Sample>(nullptr, file, overlayCode);
        });
    }
    void TearDown() override { CGasAdsReportGen::SetOverlayOpener(nullptr); }
    // Creates a small file in the temporary folder and returns its full path. The stream is a
    // temporary, closed at the end of its statement, so the file is complete on return.
    std::string Touch(const std::string& name)
    {
        const std::string path = folder.Path(name);
        std::ofstream(path) << "overlay";
        return path;
    }
    OsTempFolder folder;
    int overlayCode = 0;
};

std::vector<std::u16string> Titles(CReportModel& model)
{
    std::vector<std::u16string> titles;
    for (int i = 0; i < model.GetReportCount(); ++i)
        titles.push_back(model.GetReport(i)->GetTitle().Text());
    return titles;
}

} // namespace

TEST_F(Generator, AMissingOverlayIsAnErrorAndThePresentOneFollowsTheOwnRecord)
{
    TestDocument document({});
    CGasAdsReportOpt options(nullptr, &document);
    Touch("five.SMP");
    // Slot 3 names a file that is never created, with its full path; slot 5 has a bare name that
    // must be resolved against the folder of own.SMP.
    options.GetOverlayList().SetFileName(3, CStr::FromUtf8(folder.Path("three.SMP")));
    options.GetOverlayList().SetFileName(5, CStr(u"five.SMP"));  // beside the sample
    Sample sample(&options, CFileSpec(CStr::FromUtf8(folder.Path("own.SMP"))));
    CReportModel model;
    CGasAdsReportGen run(&sample, &model);
    // Records are packed, without a gap for the missing file: own sample at 0, five.SMP at 1.
    // GetOverlay, by contrast, goes by the slot number of the overlay list.
    ASSERT_EQ(run.GetCount(), 2);
    EXPECT_EQ(run.GetAt(0)->adsorptiveName.ToUtf8(), "own.SMP");
    EXPECT_EQ(run.GetAt(1)->adsorptiveName.ToUtf8(), "five.SMP");
    EXPECT_EQ(run.GetOverlay(3), nullptr);
    EXPECT_NE(run.GetOverlay(5), nullptr);
    ASSERT_EQ(run.GetErrors().size(), 1u);
    EXPECT_NE(run.GetErrors()[0].ToUtf8().find("three.SMP"), std::string::npos);
    // The run itself adds the error report to the model when there are errors.
    EXPECT_EQ(Titles(model), std::vector<std::u16string>{u"Error Report"});
}

TEST_F(Generator, AnOverlaysDataErrorNamesItsFileTheOwnOneDoesNot)
{
    TestDocument document({});
    CGasAdsReportOpt options(nullptr, &document);
    const std::string overlay = Touch("over.SMP");
    options.GetOverlayList().SetFileName(0, CStr::FromUtf8(overlay));
    overlayCode = 4;
    Sample sample(&options, CFileSpec(CStr::FromUtf8(folder.Path("own.SMP"))), 3);
    // A null model is allowed: the constructor still fills the records and collects the errors,
    // but has nowhere to put reports.
    CGasAdsReportGen run(&sample, nullptr);
    ASSERT_EQ(run.GetErrors().size(), 2u);
    EXPECT_EQ(run.GetErrors()[0].Text(), u"data error 3\n");
    // An overlay's message opens with an empty line, then the label and full path of its file,
    // then the data error on a line of its own.
    const std::u16string expected = u"\n" + CStr(2183).Text() + u" " + CStr::FromUtf8(overlay).Text() +
                                    u"\ndata error 4\n";
    EXPECT_EQ(run.GetErrors()[1].Text(), expected);
    // A data error doesn't drop the record: both samples failed, with 3 and 4, and both are still
    // counted.
    EXPECT_EQ(run.GetCount(), 2);
}

TEST_F(Generator, ATypeWithTwoSubReportsMakesTwoReportsEachWithItsHeader)
{
    TestDocument document({});
    // Declared ahead of the list, which is given its address, so that it is destroyed after the
    // list.
    TwoReports prototype;
    CReportListBase list;
    list.Add(&prototype);
    CGasAdsReportOpt options(&list, &document);
    // Has to equal the prototype's GetReportId, by which the type is found in the list.
    options.SelectReport(301);
    options.SetTitleText(CStr(u"Title"));
    options.SetTitleShown(1);
    Sample sample(&options, CFileSpec(CStr::FromUtf8(folder.Path("own.SMP"))));
    CReportModel model;
    CGasAdsReportGen run(&sample, &model);
    EXPECT_TRUE(run.GetErrors().empty());
    EXPECT_EQ(Titles(model), (std::vector<std::u16string>{u"First", u"Second"}));
    // One InitGenerator call saw the single own record, while generation ran once for each
    // sub-report.
    EXPECT_EQ(TwoReports::records, 1);
    EXPECT_EQ(TwoReports::generated, 2);
    for (int i = 0; i < model.GetReportCount(); ++i) {
        auto* header = dynamic_cast<CReportHeaderData*>(model.GetReport(i)->GetHeader());
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->IsTopTextShown());
        // The sample's header: its file in the sample cell.
        ASSERT_NE(header->GetHeaderColumn(6), nullptr);
        // The file is the last text of column 6, since answers to sample prompts may stand above
        // it.
        EXPECT_EQ(header->GetHeaderColumn(6)->GetTexts().back().Text(),
                  sample.GetFileSpec().GetCompactPath(54).Text());
    }
}

} // namespace report_gen_test
