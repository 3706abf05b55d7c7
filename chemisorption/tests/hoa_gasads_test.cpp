// The heat of adsorption from real gas-adsorption sample files: isotherms
// collected at several temperatures on an exact Clausius-Clapeyron relation
// ln P = a - q / (R T), run through the set-up dialog and its report.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "services/CDefaults.h"
#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "chemisorption/tests/HOARelation.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "foundation/CBaseUnits.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/documents/GAD.h"
#include "platform/app/Application.h"
#include "platform/window/Dialog.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenReportFrame.h"

namespace hoa_gasads_test {

using chemitest::MessageRecorder;
using chemitest::Text;

using hoa_relation::HeatTolerance;
using hoa_relation::kHeat;
using hoa_relation::kQuantity;
using hoa_relation::PressureAt;

// Chemisorption and gas-adsorption samples side by side: the gas-adsorption
// files are written by an instrument family of group 2.
struct HOAGasAds : chemitest::ReportFiles {
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<CFileSubsystem> gasFiles;
    uint16_t savedUnit = 0;
    void SetUp() override
    {
        ReportFiles::SetUp();
        messages = std::make_unique<MessageRecorder>();
        RegisterGasAdsSampleParts();
        RegisterGasAdsConditions();
        RegisterGasAdsSampleDocuments();
        gasFiles = std::make_unique<CFileSubsystem>(CStr(u"GasSorb"));
        CDefaults::Create(CFileSpec(CStr::FromUtf8(folder.Path("palisor"))));
        CHOAReportEditor::SetFileChooser(nullptr);
        savedUnit = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
        messages->shown.clear();
    }
    void TearDown() override
    {
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), savedUnit);
        plat::Dialog::SetModalHook(nullptr);
        GetOpenReportFrameObserver() = nullptr;
        CHOAReportEditor::SetFileChooser(nullptr);
        CDefaults::Destroy();
        messages.reset();
        ReportFiles::TearDown();
        gasFiles.reset();
    }

    // Makes the family list know the producer of a gas-adsorption file as
    // group 2 and the chemisorption instrument as group 1.
    void KnowFamilies(const CFileSpec& gasFile)
    {
        const CStr producer = Manager().GetFileAttribute(gasFile, 0);
        ASSERT_FALSE(producer.IsEmpty());
        ASSERT_NE(producer.Text(), u"7310Chemi");
        Manager().SetFamilyList({{0, CStr(u"7310Chemi"), 1}, {0, producer, 2}});
    }

    // A gas-adsorption sample at T kelvin (entered Po 760 mmHg) whose
    // reduced adsorption points lie at the fractions 0.5, 1 and 1.5 of P(T)
    // with the same fractions of q0, followed by desorption points at the
    // given fractions that hold 0.3 q0 more: the dosed amounts are solved
    // against the document's own reduction.
    CFileSpec GasSample(const std::string& name, double T, const std::vector<double>& desorption = {})
    {
        std::vector<double> fractions = {0.5, 1.0, 1.5}, targets;
        for (double f : fractions)
            targets.push_back(f * kQuantity);
        for (double f : desorption) {
            fractions.push_back(f);
            targets.push_back((f + 0.3) * kQuantity);
        }
        // A folder of their own: the chemisorption side keeps its own
        // attribute cache of the folders it has written to.
        std::filesystem::create_directories(folder.Path("gas"));
        const CFileSpec file(CStr::FromUtf8(folder.Path("gas/" + name)));
        // Written by the gas-adsorption instrument's own file subsystem.
        CFileSubsystem::Set(gasFiles.get());
        struct Back {
            CFileSubsystem* files;
            ~Back() { CFileSubsystem::Set(files); }
        } back{files.get()};
        auto sample = CreateGasAdsSample(file, 4);
        EXPECT_TRUE(sample->IsOpen());
        CGasAdsCollectedData& data = *sample->GetCollectedData();
        CGasCollPoAndT& po = data.GetPoAndTPart();
        po.poType = 0;
        po.temperatureType = 0;
        po.enteredPo = DPoPress(760.0);
        po.enteredTemperature = DBathTemp(T);
        po.havePoOverSample = 1;
        CPressureTable& table = data.GetPressureTable().GetTable();
        int16_t minute = 0;
        for (double f : fractions) {
            CPressureData row;
            row.m_values[0] = row.m_values[3] = f * PressureAt(T);
            row.m_values[2] = 1.0;
            row.m_kind = minute++;
            table.Append(row);
        }
        data.GetPressureTable().SetAdsorptionPoints(3);
        auto reduced = [&] {
            GAD record;
            EXPECT_EQ(data.FillIsotherm(record), 0);
            std::vector<double> v;
            for (uint16_t k = 0; k < fractions.size(); ++k)
                v.push_back(table.GetAt(k).m_values[4]);
            return v;
        };
        // The quantity is affine in the dosed amount at a fixed pressure:
        // a slope from two trials, then a few corrections.
        const std::vector<double> one = reduced();
        for (uint16_t k = 0; k < fractions.size(); ++k)
            table.RowAt(k)->m_values[2] = 2.0;
        const std::vector<double> two = reduced();
        for (int pass = 0; pass < 4; ++pass) {
            const std::vector<double> now = pass == 0 ? two : reduced();
            for (uint16_t k = 0; k < fractions.size(); ++k) {
                const double slope = two[k] - one[k];
                EXPECT_GT(slope, 0);
                table.RowAt(k)->m_values[2] += (targets[k] - now[k]) / slope;
            }
        }
        const std::vector<double> last = reduced();
        for (uint16_t k = 0; k < fractions.size(); ++k)
            EXPECT_NEAR(last[k], targets[k], 1e-12) << name << " " << k;
        EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        return file;
    }

    // A chemisorption sample at celsius on the same relation.
    CFileSpec ChemiSample(const std::string& name, double celsius)
    {
        return hoa_relation::WriteChemiSample(Manager(), FileAt(name), celsius);
    }

    // Runs the dialog with the files added through its Add button and the
    // quantities set; body looks at the open dialog before Run is pressed.
    std::shared_ptr<CReportModel> Run(const std::vector<CFileSpec>& files, const std::vector<double>& quantities,
                                      const std::function<void(CHOAReportEditorChemStat&)>& body = {},
                                      bool useRepeat = false)
    {
        // Each run starts from the defaults, not the list a former run left.
        std::error_code ignored;
        std::filesystem::remove(CHOAReportEditor::StateFile().GetFullPath().ToUtf8(), ignored);
        CHOAReportEditorChemStat editor(nullptr);
        editor.LoadStateOrDefaults();
        EXPECT_TRUE(editor.Tables().files.empty());
        editor.Tables().quantities = quantities;
        editor.UseFirstFlag() = 1;
        editor.UseRepeatFlag() = useRepeat ? 1 : 0;
        std::shared_ptr<CReportModel> shown;
        GetOpenReportFrameObserver() = [&](const std::shared_ptr<CReportModel>& model, const CReportDest*,
                                           const CFileSpec&) { shown = model; };
        CHOAReportEditor::SetFileChooser([&](CHOAReportEditor::Purpose purpose, std::vector<CStr>& chosen) {
            if (purpose != CHOAReportEditor::ChooseSamples)
                return false;
            for (const CFileSpec& f : files)
                chosen.push_back(f.GetFullPath());
            return true;
        });
        bool ran = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (&d != &editor || ran)
                return;
            ran = true;
            plat::Application::ProcessPending();
            editor.OnAdd(nullptr);
            if (body)
                body(editor);
            editor.OnRun(nullptr);
            if (editor.IsCreated())
                editor.OnCancel();
        });
        editor.RunModal();
        plat::Dialog::SetModalHook(nullptr);
        GetOpenReportFrameObserver() = nullptr;
        EXPECT_TRUE(ran);
        return shown;
    }
};

std::vector<CReportTableData*> Tables(CReportModel& model, int report)
{
    std::vector<CReportTableData*> tables;
    for (int i = 0; i < model.GetReport(report)->GetItemCount(); ++i)
        if (auto* t = dynamic_cast<CReportTableData*>(model.GetReport(report)->GetItem(i)))
            tables.push_back(t);
    return tables;
}

CReportGraphData* Graph(CReportModel& model, int report)
{
    for (int i = 0; i < model.GetReport(report)->GetItemCount(); ++i)
        if (auto* g = dynamic_cast<CReportGraphData*>(model.GetReport(report)->GetItem(i)))
            return g;
    return nullptr;
}

TEST_F(HOAGasAds, TheDocumentGivesTheDialogItsTemperatureAndTheReportItsIsotherm)
{
    const CFileSpec file = GasSample("g77.SMP", 77.35);
    KnowFamilies(file);
    EXPECT_TRUE(CHOAReportChemStat::IsGasAdsorptionFile(file));
    EXPECT_FALSE(CHOAReportChemStat::IsChemisorptionFile(file));
    // The bath temperature in kelvin, as entered.
    CHOAReportEditorChemStat editor(nullptr);
    EXPECT_DOUBLE_EQ(editor.ReadSampleTemperature(file), 77.35);
    CStr name;
    EXPECT_DOUBLE_EQ(editor.ReadSampleTemperatureAndName(file, name), 77.35);
}

TEST_F(HOAGasAds, GasAdsorptionFilesOnlyGiveTheHeatOfTheRelationInOneTable)
{
    // Three temperatures; quantity q0 lies on a point of each isotherm,
    // 0.75 q0 and 1.25 q0 between two points. The desorption branch, which
    // ends below 1.25 q0, takes no part.
    const double temperatures[] = {273.15, 298.15, 323.15};
    std::vector<CFileSpec> files;
    for (double T : temperatures)
        files.push_back(GasSample("g" + std::to_string(int(T)) + ".SMP", T, {1.2, 0.8}));
    KnowFamilies(files[0]);
    const std::vector<double> quantities = {0.75 * kQuantity, kQuantity, 1.25 * kQuantity};
    bool boxesShown = true;
    auto model = Run(files, quantities, [&](CHOAReportEditorChemStat& d) {
        ASSERT_EQ(d.Tables().files.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(d.Tables().temperatures[i], temperatures[i]) << i;
        boxesShown = d.IsIsothermChoiceShown();
    });
    EXPECT_FALSE(boxesShown);
    ASSERT_TRUE(model);
    EXPECT_TRUE(messages->shown.empty()) << (messages->shown.empty() ? "" : CStr(messages->shown[0].text).ToUtf8());
    ASSERT_EQ(model->GetReportCount(), 3);
    const auto tables = Tables(*model, 0);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetTitle().Text(), Text(7160));
    const auto& heats = tables[0]->GetColumnInfo(3)->column->GetNumbers();
    const auto& errors = tables[0]->GetColumnInfo(4)->column->GetNumbers();
    ASSERT_EQ(heats.size(), 3u);
    for (size_t s = 0; s < 3; ++s) {
        const double tolerance = HeatTolerance({std::begin(temperatures), std::end(temperatures)}, quantities[s]);
        EXPECT_LT(tolerance, 1e-4 * kHeat);
        EXPECT_NEAR(heats[s], kHeat, tolerance) << s;
        EXPECT_LE(errors[s], tolerance) << s;
    }
    for (int r : {1, 2}) {
        CReportGraphData* graph = Graph(*model, r);
        ASSERT_NE(graph, nullptr);
        ASSERT_FALSE(graph->GetCurves().empty());
        EXPECT_EQ(graph->GetCurves()[0]->GetTitle().Text(), Text(13368)) << r;
        for (size_t c = 1; c < graph->GetCurves().size(); ++c)
            EXPECT_TRUE(graph->GetCurves()[c]->GetTitle().IsEmpty()) << r << " " << c;
    }
    EXPECT_EQ(Graph(*model, 1)->GetCurves().size(), 3u);
    EXPECT_EQ(Graph(*model, 2)->GetCurves().size(), 1u);
}

TEST_F(HOAGasAds, ASingleFileMakesNoIsostere)
{
    // A gas-adsorption file alone: the boxes stay hidden and only the first
    // isotherm is missed. A chemisorption file alone with the repeat
    // isotherm chosen misses both.
    const CFileSpec gas = GasSample("g300.SMP", 300);
    KnowFamilies(gas);
    const CFileSpec chemi = ChemiSample("c35.smp", 35);
    const struct {
        CFileSpec file;
        bool repeat;
        bool repeatMissed;
    } cases[] = {{gas, false, false}, {gas, true, false}, {chemi, false, false}, {chemi, true, true}};
    for (const auto& c : cases) {
        messages->shown.clear();
        auto model = Run({c.file}, {kQuantity}, {}, c.repeat);
        EXPECT_FALSE(model) << c.file.GetFileName().ToUtf8();
        ASSERT_FALSE(messages->shown.empty());
        const std::u16string last = messages->shown.back().text;
        EXPECT_NE(last.find(Text(13389)), std::u16string::npos) << c.file.GetFileName().ToUtf8() << c.repeat;
        EXPECT_EQ(last.find(Text(13390)) != std::u16string::npos, c.repeatMissed)
            << c.file.GetFileName().ToUtf8() << c.repeat;
    }
}

TEST_F(HOAGasAds, AMixedListGivesTheSameHeatsInMmHgAndKPa)
{
    // A chemisorption sample at 35 °C and gas-adsorption samples at 60 and
    // 80 °C, all on the one relation.
    const CFileSpec chemi = ChemiSample("c35.smp", 35);
    const double k = CHOAReportEditorChemStat::CelsiusOffset;
    const CFileSpec warm = GasSample("g60.SMP", 60 + k);
    const CFileSpec hot = GasSample("g80.SMP", 80 + k);
    KnowFamilies(warm);
    std::vector<double> heats[2];
    for (int u = 0; u < 2; ++u) {
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), u == 0 ? 34 : 32); // mmHg, kPa
        messages->shown.clear();
        bool boxesShown = false;
        auto model = Run({hot, chemi, warm}, {0.75 * kQuantity, kQuantity},
                         [&](CHOAReportEditorChemStat& d) { boxesShown = d.IsIsothermChoiceShown(); });
        EXPECT_TRUE(boxesShown);
        ASSERT_TRUE(model) << u;
        EXPECT_TRUE(messages->shown.empty()) << u;
        const auto tables = Tables(*model, 0);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0]->GetTitle().Text(), Text(13368));
        heats[u] = tables[0]->GetColumnInfo(3)->column->GetNumbers();
    }
    ASSERT_EQ(heats[0].size(), 2u);
    ASSERT_EQ(heats[1].size(), 2u);
    const std::vector<double> temperatures = {double(35.0f) + k, 60 + k, 80 + k};
    const double quantities[] = {0.75 * kQuantity, kQuantity};
    for (size_t s = 0; s < 2; ++s) {
        EXPECT_NEAR(heats[0][s], kHeat, HeatTolerance(temperatures, quantities[s])) << s;
        // Another pressure unit only shifts every ln P by one constant.
        EXPECT_NEAR(heats[1][s], heats[0][s], 1e-9 * kHeat) << s;
    }
}

} // namespace hoa_gasads_test
