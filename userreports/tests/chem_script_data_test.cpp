// The chemisorption script run's snapshot of real report data: a sample
// document's collected isotherms, made into the report's analysed data and
// read by a script.

#include "userreports/PythonApi.h"

#include <gtest/gtest.h>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "chemisorption/reports/CChemPyScript.h"

namespace chem_script_data_test {

using NStaticChemi::CPyScript;

// Makes the samples and their analysed data for both tests. The values are chosen so that each
// number read back tells which sample, which isotherm and which point it came from.
struct ScriptData : chemitest::SampleFiles {
    // A sample with four first points (10 to 40 mmHg, sample temperatures
    // 300.5 to 303.5), two repeat points, analysed at 35 degrees Celsius.
    std::unique_ptr<CChemStatSample> MakeSample(const std::string& name, double shift)
    {
        auto sample = Sample(name);
        CollectedData& data = *sample->GetData();
        // A shift of 1 makes the pressures 11, 21, 31 and 41 instead of 10 to 40, which tells an
        // overlay from the main sample.
        for (int i = 0; i < 4; ++i)
            data.AddFirstIsothermPoint(10.0 * (i + 1) + shift, 0.1 * (i + 1), int16_t(60 * i), 300.5 + i, 0);
        // The repeat temperatures, 290.5 and 291.5, lie ten below those of the first points at the
        // same pressures, so a mix-up of the two isotherms shows.
        for (int i = 0; i < 2; ++i)
            data.AddRepeatIsothermPoint(10.0 * (i + 1) + shift, 0.05 * (i + 1), int16_t(60 * i), 290.5 + i, 0);
        data.SetAnalysisTemperature(35.0);
        CChemStatSampleInfo& info = *sample->GetInfo();
        info.SetDescriptionAt(1, CStr(u"Pt/Al\u2082O\u2083 ") + CStr::FromUtf8(name));
        info.GetSampleMass().mass = DSampleMass(0.25);
        info.GetSampleMass().density = DSampleDensity(1.5);
        MetalTable& metals = info.GetMetalTable();
        metals.Clear();
        // A metal with no share of the sample comes first; the snapshot has to leave it out, so
        // that Pt and not Pd is at index 0.
        Metal idle(CStr(u"Pd"));
        idle.SetPercentOfSample(0);
        Metal active(CStr(u"Pt"));
        active.SetPercentOfSample(1.5);
        metals.Append(idle);
        metals.Append(active);
        return sample;
    }
    CAD* Analyse(CChemStatSample& sample)
    {
        auto* cad = new CAD(&sample);
        // A failed EXPECT does not stop the test: the data is returned even when the analysis did
        // not answer Ok.
        EXPECT_EQ(sample.GetData()->FillCAD(*cad), CAD::Ok);
        return cad;
    }
};

TEST_F(ScriptData, TheSnapshotTakesTheRowsOfTheRangeNotExcludedFromTheScriptReport)
{
    // Declared before the list, the sample is destroyed after it; the CAD in the list was made
    // from the sample's address.
    auto sample = MakeSample("a.smp", 0);
    CADList list;
    CAD* cad = Analyse(*sample);
    list.Append(cad);
    // The second first point is excluded from the script report; another
    // report's exclusion does not count.
    cad->SetPointMask(CPyScript::ReportKind, {0, 1, 0, 0});
    // This mask hits the point at 30, which is inside the range. If it counted here, the
    // temperature 302.5 would be absent below.
    cad->SetPointMask(1007, {0, 0, 1, 0});
    // Of 10, 20, 30 and 40 the range keeps the first three. The script report's mask then takes
    // out 20, which leaves 10 and 30 with the temperatures 300.5 and 302.5.
    const CChemStatPressureRange range(5, 35);
    auto data = CPyScript::BuildData(*cad, range);
    // Rows 1 (excluded) and 4 (40, outside the range) are left out.
    EXPECT_EQ(data->primaryPressures.size(), 2u);
    EXPECT_EQ(data->primaryPressures.size(), data->primaryQuantities.size());
    EXPECT_EQ(data->primaryPressures.size(), data->primaryTemperatures.size());
    ASSERT_EQ(data->primaryTemperatures.size(), 2u);
    EXPECT_EQ(data->primaryTemperatures[0], 300.5);
    EXPECT_EQ(data->primaryTemperatures[1], 302.5);
    // The excluded first point takes its repeat partner with it.
    EXPECT_EQ(data->repeatPressures.size(), 1u);
    EXPECT_EQ(data->repeatTemperatures, (std::vector<double>{290.5}));
    // The stored internal values: the CAD's own pressures and quantities.
    std::vector<double> p, q, t;
    // The same report kind and range are read straight from the CAD, so the snapshot has to agree
    // exactly, without a tolerance.
    cad->GetIsothermColumns(p, q, t, CPyScript::ReportKind, CAD::FirstTable, range, range, 0);
    EXPECT_EQ(data->primaryPressures, p);
    EXPECT_EQ(data->primaryQuantities, q);
    // The offset is 273.15 rounded to single precision, so 35 degrees become 308.1499939 and not
    // 308.15.
    EXPECT_EQ(data->numbers.at("analysis temperature"), 35.0 + 273.1499938964844);
    EXPECT_EQ(data->numbers.at("ambient freespace"), 0.0); // no second free space
    EXPECT_EQ(data->numbers.at("analysis freespace"), cad->GetFreeSpace());
    EXPECT_EQ(data->numbers.at("sample mass"), 0.25);
    EXPECT_EQ(data->numbers.at("sample density"), 1.5);
    // The count covers the numbers not looked up by name above; a number added to the snapshot
    // changes it.
    EXPECT_EQ(data->numbers.size(), 9u);
    EXPECT_EQ(data->texts.at("sample description"), CStr(u"Pt/Al\u2082O\u2083 a.smp"));
    EXPECT_EQ(data->texts.at("analysis gas"), cad->GetAdsorptiveName());
    EXPECT_EQ(data->texts.size(), 2u);
    ASSERT_EQ(data->metals.size(), 1u);
    EXPECT_EQ(data->metals[0].GetName(), CStr(u"Pt"));
}

TEST_F(ScriptData, TheListGivesTheSampleAndTheOverlaysAScriptReads)
{
    auto first = MakeSample("first.smp", 0);
    auto overlay = MakeSample("overlay.smp", 1);
    CADList list;
    list.Append(Analyse(*first));
    list.Append(Analyse(*overlay));
    // Wide enough to keep all the points of both samples, so the lengths in the script are the
    // full four.
    const CChemStatPressureRange range(0, 1000);
    // These checks run in each case, whatever the count: the main sample reads the same with or
    // without overlays. The temperature needs its tolerance of 1e-5, as the snapshot's value is
    // about 6e-6 below 308.15.
    const std::string script = "p, q = chem_isotherm()\n"
                               "assert len(p) == 4 and len(q) == 4, (p, q)\n"
                               "assert list(chem_isotherm('primary', 'sample temperature')) == "
                               "[300.5, 301.5, 302.5, 303.5]\n"
                               "assert sample_information('sample description') == 'Pt/Al\u2082O\u2083 first.smp'\n"
                               "assert abs(sample_information('analysis temperature') - 308.15) < 1e-5\n"
                               "assert list(_param['Metals'][0].keys()) == ['Pt']\n";
    struct Case {
        // How many samples of the list the job takes, the main sample included: 1 means no
        // overlay, 2 means one overlay under the key 1.
        uint16_t count;
        std::string more;
    };
    // In the second case the overlay's first pressure is 11 and the sample's 10, so their
    // difference less the shift of 1 is about zero.
    const std::vector<Case> cases = {
        {1, "assert _param['Overlay'] == {}\nassert list(_param['SampleInfo'].keys()) == [0]\n"},
        {2, "assert list(_param['Overlay'].keys()) == [1]\nassert abs(chem_overlay(1)[0][0] - p[0] - 1) < 1e-3\n"},
        // A count past the end of the list takes what there is.
        {5, "assert list(_param['SampleInfo'].keys()) == [0, 1]\n"},
    };
    for (const auto& c : cases) {
        auto job = std::make_shared<CPyScript>(std::make_shared<CUDRSubReport>(), CStr(u""),
                                               CStr::FromUtf8(script + c.more), range, list, c.count);
        EXPECT_EQ(job->GetSamples().size(), std::min<size_t>(c.count, 2u));
        EXPECT_TRUE(SubmitAndWait(job));
        // A Python assert that fails ends up in the error text, so an empty text means that the
        // whole script held.
        EXPECT_EQ(job->GetErrorText().ToUtf8(), "") << c.count;
    }
    // With no samples at all the run still succeeds; the script finds no "Isotherm" key and an
    // empty "SampleInfo".
    const CADList none;
    auto empty = std::make_shared<CPyScript>(std::make_shared<CUDRSubReport>(), CStr(u""),
                                             CStr(u"assert 'Isotherm' not in _param and _param['SampleInfo'] == {}\n"),
                                             range, none, 1);
    EXPECT_TRUE(empty->GetSamples().empty());
    EXPECT_TRUE(SubmitAndWait(empty));
    EXPECT_EQ(empty->GetErrorText().ToUtf8(), "");
}

} // namespace chem_script_data_test
