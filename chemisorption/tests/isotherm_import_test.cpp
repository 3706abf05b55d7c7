// Isotherm points imported from text into a sample's collected data: the
// header lines and their units, the point lines, the repeat section, the
// limits and errors, and the file and clipboard sources.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "numeric/CFreeSpace.h"
#include "reports/CReportTypeBase.h"

namespace isotherm_import_test {

using chemitest::SampleFiles;

// Feeds small texts to the isotherm import of a sample's CollectedData and checks the returned
// code, the stored points and the messages shown. Parse goes straight to the text reader, while
// the clipboard and file test goes through ImportIsotherms with the two sources replaced by
// lambdas. Values reads one number of each point back out of a pressure table, which is how
// results are compared. The sources are static and shared by all tests, so TearDown clears them.
struct IsothermImport : SampleFiles {
    std::unique_ptr<chemitest::MessageRecorder> messages;
    void SetUp() override
    {
        SampleFiles::SetUp();
        messages = std::make_unique<chemitest::MessageRecorder>();
    }
    void TearDown() override
    {
        // Some of these lambdas capture the test's locals by reference and must not be callable
        // once the test has ended.
        CollectedData::SetImportFileChooser(nullptr);
        CollectedData::SetImportClipboardSource(nullptr);
        messages.reset();
        SampleFiles::TearDown();
    }
    std::vector<std::u16string> Shown() const { return messages->Texts(); }
    static int16_t Parse(CollectedData& data, const std::string& text)
    {
        std::istringstream in(text, std::ios::binary);
        return data.ParseIsothermText(in);
    }
    // The number selects what is read from each point: in these tests 0 is the pressure in mmHg, 2
    // the dose and 4 the quantity in cm3/g STP.
    static std::vector<double> Values(const CChemStatPressureTable& table, int value)
    {
        std::vector<double> out;
        for (uint16_t i = 0; i < table.GetCount(); ++i)
            out.push_back(table.GetAt(i).GetPointValue(value));
        return out;
    }
};

constexpr double kKPaPerMmHg = 0.1333224;
// Divides a quantity in umol/g to give cm3/g STP: 5 / 44.6148 is about 0.11207.
constexpr double kUmolPerCm3Stp = 44.614773736174996;

std::string Points(int n, double start = 1)
{
    std::string text = "Pressure (mmHg)  Quantity (cm3/g STP)\n";
    // Pressures rise by 1 from start, so Points(3) gives 1, 2 and 3, each with the quantity 0.5,
    // under a single header line.
    for (int i = 0; i < n; ++i)
        text += std::to_string(start + i) + "\t0.5\n";
    return text;
}

TEST_F(IsothermImport, TextsGiveTheirPointsOrTheirCode)
{
    struct Case {
        const char* name;
        std::string text;
        int16_t code;
        std::vector<double> firstPressures;
        std::vector<double> firstQuantities;
        std::vector<double> repeatPressures;
    };
    // The mmHg in one kPa, about 7.50062.
    const double kPa = 1.0 / kKPaPerMmHg;
    // A header must name one pressure unit and one quantity unit, else the code is 3; with a
    // header but no point it is 4. A second full header opens the repeat section and must use the
    // same units. The unit is applied to the whole section at the end: in the last case a line
    // naming kPa after the first point turns that point's 10 into 75.0062 mmHg as well.
    const Case cases[] = {
        {"mmHg and cm3/g STP", "Pressure mmHg\tQuantity cm3/g STP\n10\t0.5\n20\t0.8\n", 0, {10, 20}, {0.5, 0.8}, {}},
        {"kPa and umol/g with a comma", "P (kPa), n (\xC2\xB5mol/g)\n1.0,5\n", 0, {kPa}, {5 / kUmolPerCm3Stp}, {}},
        {"Windows-1252 micro sign", "P (kPa) n (\xB5mol/g)\r\n1.0 5\r\n", 0, {kPa}, {5 / kUmolPerCm3Stp}, {}},
        {"mbar and mmol/g", "mbar mmol/g\n2 0.001\n", 0, {2 / 1.333224}, {0.001 / 0.04461477373617499}, {}},
        {"cm3/g without STP is no quantity", "mmHg cm3/g\n10 0.5\n", 3, {}, {}, {}},
        {"mmHg and kPa on one line", "mmHg kPa cm3/g STP\n10 0.5\n", 3, {}, {}, {}},
        {"no header at all", "10 0.5\n20 0.8\n", 3, {}, {}, {}},
        {"a header without points", "mmHg cm3/g STP\nnothing here\n", 4, {}, {}, {}},
        {"repeat with the same units",
         "mmHg cm3/g STP\n10 0.5\n20 0.8\n\nrepeat: mmHg cm3/g STP\n11 0.4\n21 0.7\n",
         0,
         {10, 20},
         {0.5, 0.8},
         {11, 21}},
        {"repeat with other units", "mmHg cm3/g STP\n10 0.5\nkPa cm3/g STP\n1 0.4\n", 3, {}, {}, {}},
        {"skipped lines and a third number",
         "intro text\nmmHg cm3/g STP\n\nnote\n10 apples\n10 0.5 99\n30,0.9\n",
         0,
         {10, 30},
         {0.5, 0.9},
         {}},
        {"a later line naming kPa changes the unit", "mmHg cm3/g STP\n10 0.5\nnow in kPa\n1 0.6\n", 0,
         {10 * kPa, kPa}, {0.5, 0.6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = Sample("s.SMP");
        CollectedData& data = *sample->GetData();
        // A point at pressure 5 is there beforehand, so that a failed import can be seen to keep
        // it and a good one to replace it.
        data.AddFirstIsothermPoint(5, 0.1, 10, 0, 0);
        EXPECT_EQ(Parse(data, c.text), c.code);
        if (c.code != 0) {
            // A failed import leaves the isotherms as they were.
            EXPECT_EQ(Values(data.GetFirstIsotherm(), 0), std::vector<double>{5});
            continue;
        }
        const std::vector<double> pressures = Values(data.GetFirstIsotherm(), 0);
        const std::vector<double> quantities = Values(data.GetFirstIsotherm(), 4);
        ASSERT_EQ(pressures.size(), c.firstPressures.size());
        for (size_t i = 0; i < pressures.size(); ++i) {
            // The tolerance is relative, as converted values carry rounding from the division.
            EXPECT_NEAR(pressures[i], c.firstPressures[i], 1e-12 * c.firstPressures[i]);
            EXPECT_NEAR(quantities[i], c.firstQuantities[i], 1e-12 * c.firstQuantities[i]);
        }
        // Value 3 of an imported point is the same as its pressure.
        EXPECT_EQ(Values(data.GetFirstIsotherm(), 3), pressures);
        // Exact comparison works because the repeat case is already in mmHg and needs no
        // conversion; the other cases expect an empty repeat isotherm.
        EXPECT_EQ(Values(data.GetRepeatIsotherm(), 0), c.repeatPressures);
    }
}

TEST_F(IsothermImport, TenThousandPointsAreTooManyAndTheRepeatIsNotCounted)
{
    auto sample = Sample("s.SMP");
    CollectedData& data = *sample->GetData();
    EXPECT_EQ(Parse(data, Points(9999)), 0);
    EXPECT_EQ(data.GetFirstCount(), 9999);
    // The limit lies between 9999 and 10000 points. The refused text leaves the 9999 points of the
    // import before it.
    EXPECT_EQ(Parse(data, Points(10000)), 1);
    EXPECT_EQ(data.GetFirstCount(), 9999);
    // The repeat section stops at 10000 pairs without an error.
    std::string text = Points(3) + "mmHg cm3/g STP\n";
    // Five pairs more than are kept. The pressures count up from 1, so the last one kept must be
    // 10000.
    for (int i = 0; i < 10005; ++i)
        text += std::to_string(i + 1) + " 0.2\n";
    EXPECT_EQ(Parse(data, text), 0);
    EXPECT_EQ(data.GetFirstCount(), 3);
    EXPECT_EQ(data.GetRepeatCount(), 10000);
    // Points beyond the temperature arrays are kept.
    EXPECT_EQ(Values(data.GetRepeatIsotherm(), 0).back(), 10000.0);
}

TEST_F(IsothermImport, DosesHoldFreeSpaceAndMassSoThatTheReductionGivesTheQuantitiesBack)
{
    // A mass of 0 is included because the import then reckons with 1, which the expected doses
    // below repeat.
    for (double mass : {0.0, 0.25}) {
        SCOPED_TRACE(mass);
        auto sample = Sample("s.SMP");
        CollectedData& data = *sample->GetData();
        sample->GetInfo()->GetSampleMass().mass = DSampleMass(mass);
        // Set before the import, since the doses are worked out from the free space while the text
        // is read.
        data.SetMeasuredFreeSpace(15.0, 0);
        const double freeSpace = data.GetCollectedFreeSpace().GetFirstValue().GetValue();
        ASSERT_GT(freeSpace, 0);
        ASSERT_EQ(Parse(data, "mmHg cm3/g STP\n76 0.5\n152 0.8\n"), 0);
        const double m = mass == 0 ? 1 : mass;
        // The dose is the gas in the free space plus the gas taken up. 76 mmHg is 0.1 of 760, so
        // with a mass of 0.25 it is 0.1 * freeSpace + 0.125.
        EXPECT_NEAR(data.GetFirstIsotherm().GetAt(0).GetPointValue(2), 0.1 * freeSpace + m * 0.5, 1e-12);
        EXPECT_NEAR(data.GetFirstIsotherm().GetAt(1).GetPointValue(2), 0.2 * freeSpace + m * 0.8, 1e-12);
        // Works the quantities out again from the doses; getting 0.5 and 0.8 back shows that both
        // directions use the same free space and mass.
        data.RecalculateIsotherms();
        EXPECT_NEAR(data.GetFirstIsotherm().GetAt(0).GetPointValue(4), 0.5, 1e-9);
        EXPECT_NEAR(data.GetFirstIsotherm().GetAt(1).GetPointValue(4), 0.8, 1e-9);
    }
}

TEST_F(IsothermImport, TheClipboardAndFilesAreReadAndErrorsShownOnce)
{
    auto sample = Sample("s.SMP");
    CollectedData& data = *sample->GetData();
    // No clipboard text: code 2, named after the clipboard.
    CollectedData::SetImportClipboardSource([](std::string&) { return false; });
    // The return value is 1 in each call of this test, for failure and cancelling too, so the
    // outcome is judged by the messages and the point count.
    EXPECT_EQ(data.ImportIsotherms(true), 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(u"the clipboard"), std::u16string::npos);
    EXPECT_NE(Shown()[0].find(CollectedData::DescribeImportError(2).Text()), std::u16string::npos);
    CollectedData::SetImportClipboardSource([](std::string& text) {
        text = "mmHg cm3/g STP\n10 0.5\n";
        return true;
    });
    // Emptied so that the checks below count only messages from later imports.
    messages->shown.clear();
    EXPECT_EQ(data.ImportIsotherms(true), 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(data.GetFirstCount(), 1);

    // A cancelled file choice says nothing and changes nothing.
    CollectedData::SetImportFileChooser([](CFileSpec&) { return false; });
    EXPECT_EQ(data.ImportIsotherms(false), 1);
    EXPECT_TRUE(Shown().empty());
    // A file that cannot be opened reads as an empty text: code 3, with its path.
    const CFileSpec missing = FileAt("missing.TXT");
    CollectedData::SetImportFileChooser([&](CFileSpec& chosen) {
        chosen = missing;
        return true;
    });
    EXPECT_EQ(data.ImportIsotherms(false), 1);
    // The list was empty just before, so a size of 1 means the error was shown once.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(missing.GetFullPath().Text()), std::u16string::npos);
    // The point from the clipboard import is still there after the cancelled and the failed one.
    EXPECT_EQ(data.GetFirstCount(), 1);
    // A file with points replaces both isotherms.
    {
        // The inner block closes the stream, so the text is on disk before the import opens the
        // file.
        std::ofstream out(folder.Path("points.TXT"), std::ios::binary);
        out << "Pressure (mmHg)\tQuantity (cm3/g STP)\r\n10\t0.5\r\n20\t0.8\r\n";
    }
    CollectedData::SetImportFileChooser([&](CFileSpec& chosen) {
        chosen = FileAt("points.TXT");
        return true;
    });
    messages->shown.clear();
    EXPECT_EQ(data.ImportIsotherms(false), 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Values(data.GetFirstIsotherm(), 0), (std::vector<double>{10, 20}));
}

TEST_F(IsothermImport, ErrorTextsExplainEachCode)
{
    EXPECT_NE(CollectedData::DescribeImportError(1).Text().find(u"10000"), std::u16string::npos);
    // The four codes share one piece of text, which is looked up here by its number instead of
    // being spelled out.
    for (int code : {3, 4, 5, 6})
        EXPECT_NE(CollectedData::DescribeImportError(code).Text().find(CStr(13440).Text()), std::u16string::npos)
            << code;
    EXPECT_EQ(CollectedData::DescribeImportError(3).Text().substr(0, 1), u"\n");
    // A code without a description gives an empty text.
    EXPECT_TRUE(CollectedData::DescribeImportError(7).IsEmpty());
}

} // namespace isotherm_import_test
