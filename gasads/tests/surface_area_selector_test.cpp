// The surface-area choice behind a thickness reference file, offscreen: the
// areas the sample's report types give, the first choice, the file written
// on OK (tab-separated, CR LF), and the refusals that keep the dialog open.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include "foundation/tests/GermanNumbers.h"
#include "foundation/Format.h"
#include "samples/DPressureRel.h"
#include "gasads/documents/GAD.h"
#include "gasads/reports/SurfaceAreaSelector.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Dialog.h"
#include "platform/window/Window.h"
#include "reportdescriptions/BETReportType.h"

namespace surface_area_selector_test {

namespace {

// A BET report type of the sample's report list with a fixed area.
class AreaBet : public CReportTypeBase, public CBETReportType {
public:
    explicit AreaBet(double area) : CReportTypeBase(nullptr, 0), m_area(area) {}
    uint16_t GetSubsetId() const override { return 7103; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return CBETReportType::ReportId; }
    void GetName(CStr& out) const override { out = CStr(u"BET"); }
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return new AreaBet(m_area); }
    CStr GetReportClassText() const override { return CStr(u"BET"); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    double CalcSurfaceArea(const IReportIsotherm&) override { return m_area; }

private:
    double m_area;
};

struct Selector : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
    void TearDown() override { SurfaceAreaSelector::SetSampleLoader(nullptr); }

    // The active sample: status, its points (relative pressure, volume
    // adsorbed), its density factor and its report list.
    void UseSample(uint16_t status, std::vector<std::pair<double, double>> points, CReportListBase* reports)
    {
        SurfaceAreaSelector::SetSampleLoader([=, this]() {
            auto sample = std::make_unique<SurfaceAreaSelector::SSample>();
            sample->file = CFileSpec(CStr::FromUtf8(folder.Path("s.SMP")));
            sample->status = status;
            sample->pointCount = uint16_t(points.size());
            sample->reports = reports;
            sample->fillReportData = [points](GAD& data) {
                data.liquidMolarVolumeRatio = 0.002;
                for (auto [p, v] : points) {
                    CPressureData row;
                    row.m_values[1] = p;
                    row.m_values[4] = v;
                    data.KeptPoints().Append(row);
                }
                return true;
            };
            return sample;
        });
    }
    bool Enabled(SurfaceAreaSelector& dialog, int id) { return dialog.GetDlgItem(id)->IsEnabled(); }
    std::u16string Text(SurfaceAreaSelector& dialog, int id) { return dialog.GetDlgItem(id)->GetText(); }
    // Runs the dialog and looks at it while it is up; then cancels it.
    void Inspect(SurfaceAreaSelector& dialog, const std::function<void(SurfaceAreaSelector&)>& look)
    {
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            look(static_cast<SurfaceAreaSelector&>(d));
            d.EndDialog(2);
        });
        dialog.RunModal();
        plat::Dialog::SetModalHook(nullptr);
    }
    bool Run(SurfaceAreaSelector& dialog)
    {
        bool closed = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            closed = static_cast<SurfaceAreaSelector&>(d).CanClose();
            d.EndDialog(closed ? 1 : 2);
        });
        dialog.RunModal();
        plat::Dialog::SetModalHook(nullptr);
        return closed;
    }
    OsTempFolder folder;
};

} // namespace

TEST_F(Selector, WithoutAreasOnlyTheTypedAreaIsOfferedAndABetAreaIsTheFirstChoice)
{
    CReportListBase none;
    UseSample(1, {{0.1, 50.0}}, &none);
    {
        SurfaceAreaSelector dialog(nullptr, CFileSpec(CStr::FromUtf8(folder.Path("a.THK"))));
        Inspect(dialog, [this](SurfaceAreaSelector& d) {
            EXPECT_EQ(d.GetAreaType(), SurfaceAreaSelector::EnteredArea);
            EXPECT_EQ(Text(d, SurfaceAreaSelector::BetText), u"--");
            EXPECT_EQ(Text(d, SurfaceAreaSelector::LangmuirText), u"--");
            EXPECT_FALSE(Enabled(d, SurfaceAreaSelector::BetButton));
            EXPECT_FALSE(Enabled(d, SurfaceAreaSelector::LangmuirButton));
            EXPECT_TRUE(Enabled(d, SurfaceAreaSelector::EnteredEdit));
        });
    }
    AreaBet bet(250.0);
    CReportListBase reports;
    reports.Add(&bet);
    UseSample(1, {{0.1, 50.0}}, &reports);
    SurfaceAreaSelector dialog(nullptr, CFileSpec(CStr::FromUtf8(folder.Path("a.THK"))));
    EXPECT_DOUBLE_EQ(dialog.GetBetArea(), 250.0);
    Inspect(dialog, [this](SurfaceAreaSelector& d) {
        EXPECT_EQ(d.GetAreaType(), SurfaceAreaSelector::BetArea);
        EXPECT_TRUE(Enabled(d, SurfaceAreaSelector::BetText));
        EXPECT_FALSE(Enabled(d, SurfaceAreaSelector::EnteredEdit));
    });
}

TEST_F(Selector, OkWritesTheThicknessOfEveryPointForTheChosenArea)
{
    CReportListBase none;
    UseSample(1, {{0.1, 50.0}, {0.2, 75.0}}, &none);
    const std::string path = folder.Path("t.THK");
    SurfaceAreaSelector dialog(nullptr, CFileSpec(CStr::FromUtf8(path)));
    dialog.EnteredAreaValue().SetValue(100.0);
    ASSERT_TRUE(Run(dialog));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // f = 0.002 x 10000 / 100 = 0.2: volumes 50 and 75 give 10 and 15
    // Angstrom, written in the current length unit.
    std::ostringstream expected;
    for (auto [p, t] : {std::pair{0.1, 10.0}, std::pair{0.2, 15.0}})
        expected << GetPressureRelFormatter().FromInternal(p) << '\t' << GetDThicknessFormatter().FromInternal(t)
                 << "\r\n";
    EXPECT_EQ(text, expected.str());
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

// Under a German user's locale the dialog shows the area with the comma
// while the thickness file, read by other programs, keeps the full stop.
TEST_F(Selector, TheAreaIsShownWithTheUsersDecimalSignAndTheFileKeepsTheFullStop)
{
    GermanNumbers german;
    AreaBet bet(250.5);
    CReportListBase reports;
    reports.Add(&bet);
    UseSample(1, {{0.1, 50.1}, {0.25, 75.15}}, &reports);
    const std::string path = folder.Path("g.THK");
    {
        SurfaceAreaSelector shown(nullptr, CFileSpec(CStr::FromUtf8(path)));
        Inspect(shown, [this](SurfaceAreaSelector& d) {
            const std::u16string text = Text(d, SurfaceAreaSelector::BetText);
            EXPECT_NE(text.find(u"250,5"), std::u16string::npos) << CStr(text).ToUtf8();
            EXPECT_EQ(text.find(u'.'), std::u16string::npos) << CStr(text).ToUtf8();
        });
    }
    SurfaceAreaSelector dialog(nullptr, CFileSpec(CStr::FromUtf8(path)));
    ASSERT_TRUE(Run(dialog));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double f = 0.002 * 10000.0 / 250.5;
    std::ostringstream expected;
    expected.imbue(std::locale::classic());
    for (auto [p, v] : {std::pair{0.1, 50.1}, std::pair{0.25, 75.15}})
        expected << GetPressureRelFormatter().FromInternal(p) << '\t' << GetDThicknessFormatter().FromInternal(v * f)
                 << "\r\n";
    EXPECT_EQ(text, expected.str());
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_NE(text.find("0.25\t"), std::string::npos) << text;
}

TEST_F(Selector, ASampleWithoutDataOrAnUnwritableTargetKeepsTheDialogOpen)
{
    CReportListBase none;
    chemitest::MessageRecorder messages;
    struct Case {
        const char* name;
        uint16_t status;
        std::vector<std::pair<double, double>> points;
        std::string target;
        bool text7361;
    };
    const Case cases[] = {
        {"no data", 8, {{0.1, 50.0}}, "a.THK", true},
        {"no points", 1, {}, "b.THK", true},
        {"missing folder", 1, {{0.1, 50.0}}, "missing/c.THK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSample(c.status, c.points, &none);
        const std::string path = folder.Path(c.target);
        SurfaceAreaSelector dialog(nullptr, CFileSpec(CStr::FromUtf8(path)));
        const size_t before = messages.shown.size();
        EXPECT_FALSE(Run(dialog));
        ASSERT_GT(messages.shown.size(), before);
        const CStr noData(wformat(CStr(SurfaceAreaSelector::TextNoData)) % CStr::FromUtf8(folder.Path("s.SMP")));
        const bool is7361 = messages.shown.back().text == noData.Text();
        EXPECT_EQ(is7361, c.text7361);
        EXPECT_FALSE(std::ifstream(path).good());
    }
}

} // namespace surface_area_selector_test
