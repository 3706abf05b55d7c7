/*
 * Lets the user pick a BET, Langmuir or typed-in surface area and writes a thickness curve
 * computed with it to a target file. A replaceable loader supplies the sample; the installed one
 * reopens the active window's document from its file. The constructor loads the sample and
 * computes both areas, AttachFields shows them and disables what has no value, and CanClose writes
 * the file. The sample's callback refills the isotherm data for the area calculation and again for
 * the output.
 */
#include "gasads/reports/SurfaceAreaSelector.h"

#include <cerrno>
#include <algorithm>
#include <sstream>

#include "services/IMainFrame.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSample.h"
#include "samples/DPressureRel.h"
#include "gasads/documents/GAD.h"
#include "platform/os/Files.h"
#include "platform/window/Window.h"
#include "reportdescriptions/BETReportType.h"
#include "reportdescriptions/GasAdsReportTypes.h"
#include "samples/CReportListBase.h"

namespace area_selector_cpp {
// The loader lives in a function-local static, so it exists on first use whatever the start-up
// order. It stays empty until SetSampleLoader is called, which is why the constructor tests it.
SurfaceAreaSelector::SampleLoader& TheLoader()
{
    static SurfaceAreaSelector::SampleLoader loader;
    return loader;
}

CStr NoDataText(const CFileSpec& file) { return CStr(wformat(CStr(SurfaceAreaSelector::TextNoData)) % file.GetFullPath()); }

constexpr int kSelectorOpenMode = 3;
} // namespace area_selector_cpp
using namespace area_selector_cpp;

// The active document window's gas-adsorption sample, read again from its
// file; none when the active window holds another document.
std::unique_ptr<SurfaceAreaSelector::SSample> LoadActiveGasAdsSample()
{
    IMainFrame* frame = IMainFrame::Get();
    CContainer* active = frame ? frame->GetActiveContainer(0, true) : nullptr;
    CCoordSubset* subset = active ? active->GetSubset() : nullptr;
    if (!subset || subset->GetSubsetId() != CGasAdsSample::SampleId)
        return nullptr;
    std::shared_ptr<CGasAdsSample> copy = CreateGasAdsSample(subset->GetFileSpec(), kSelectorOpenMode);
    if (!copy || !copy->IsOpen())
        return nullptr;
    auto sample = std::make_unique<SurfaceAreaSelector::SSample>();
    sample->file = copy->GetFileSpec();
    sample->status = copy->GetStatus();
    sample->pointCount = copy->GetPointCount();
    // Points into the reopened copy and does not own the list; it is valid as long as the owner
    // set below keeps that copy alive.
    sample->reports = copy->GetReportOptions() ? &copy->GetReportOptions()->GetReportList() : nullptr;
    CGasAdsSample* raw = copy.get();
    // The callback holds a plain pointer, so it must not outlive the sample's owner. FillIsotherm
    // answers 0 on success, which becomes true here; without collected data the answer is false.
    sample->fillReportData = [raw](GAD& data) {
        CGasAdsCollectedData* collected = raw->GetCollectedData();
        return collected && collected->FillIsotherm(data) == 0;
    };
    sample->owner = std::move(copy);
    return sample;
}

void InstallSurfaceAreaSelector() { SurfaceAreaSelector::SetSampleLoader(LoadActiveGasAdsSample); }

void SurfaceAreaSelector::SetSampleLoader(SampleLoader loader) { TheLoader() = std::move(loader); }

SurfaceAreaSelector::SurfaceAreaSelector(plat::Window* parent, const CFileSpec& target)
    : CMessageFormDlg(parent, TemplateId), m_target(target)
{
    if (TheLoader())
        m_sample = TheLoader()();
    if (m_sample)
        ComputeAreas();
    // Without a BET area the choice falls to Langmuir, and to the entered area when neither was
    // found.
    if (!m_hasBet)
        m_areaType = m_hasLangmuir ? LangmuirArea : EnteredArea;
}

SurfaceAreaSelector::~SurfaceAreaSelector() = default;

void SurfaceAreaSelector::ComputeAreas()
{
    // Both areas start from zero and unavailable, so an early return below leaves a consistent
    // state with just the entered area to use.
    m_betArea.SetValue(0.0);
    m_langmuirArea.SetValue(0.0);
    m_hasBet = m_hasLangmuir = false;
    if (!m_sample || !m_sample->fillReportData)
        return;
    auto data = std::make_unique<GAD>();
    m_sample->fillReportData(*data);
    if (CReportListBase* reports = m_sample->reports) {
        // FindById may find nothing or a report of another class; in both cases the cast gives
        // null and the BET area stays unavailable.
        if (auto* bet = dynamic_cast<CBETReportType*>(reports->FindById(CBETReportType::ReportId))) {
            const double area = bet->CalcSurfaceArea(*data);
            // An area that is zero, negative or NaN counts as no result, which keeps it from being
            // offered as a choice.
            if (area > 0) {
                m_betArea = DSurfaceArea(area);
                m_hasBet = true;
            }
        }
        if (auto* langmuir = dynamic_cast<CLangmuirReportType*>(reports->FindById(CLangmuirReportType::ReportId))) {
            if (langmuir->InitReport({data.get()}))
                langmuir->Calculate();
            const double area = langmuir->GetSurfaceArea();
            if (area > 0) {
                m_langmuirArea = DSurfaceArea(area);
                m_hasLangmuir = true;
            }
        }
    }
}

bool SurfaceAreaSelector::AttachFields()
{
    // The radio field works directly on m_areaType through its pointer. Code that changes the
    // member later has to call UpdateControl to bring the buttons into line.
    m_radio = new CMMRadioField(BetButton, EnteredButton, &m_areaType);
    AddField(m_radio);
    AddField(new CMMNumericEditField<double>(EnteredEdit, &m_enteredArea));
    const bool ok = CMessageFormDlg::AttachFields();
    // Clicks are subscribed after the base class has attached the fields.
    m_radio->SubscribeClick(this, &SurfaceAreaSelector::OnAreaTypeChanged, BetButton, EnteredButton);
    auto text = [this](uint32_t id, const CStr& value) {
        if (plat::Window* control = GetDlgItem(int(id)))
            control->SetText(value.Text());
    };
    auto enable = [this](uint32_t id, bool on) {
        if (plat::Window* control = GetDlgItem(int(id)))
            control->Enable(on);
    };
    text(BetText, m_hasBet ? m_betArea.GetFieldText() : CStr(u"--"));
    enable(BetButton, m_hasBet);
    text(LangmuirText, m_hasLangmuir ? m_langmuirArea.GetFieldText() : CStr(u"--"));
    if (!m_hasLangmuir) {
        m_areaType = m_hasBet ? BetArea : EnteredArea;
        m_radio->UpdateControl();
    }
    for (uint32_t id : {uint32_t(LangmuirButton), uint32_t(LangmuirText), 107u})
        enable(id, m_hasLangmuir);
    // Run once by hand, since no click has happened yet and the controls must match the initial
    // choice.
    OnAreaTypeChanged();
    return ok;
}

int SurfaceAreaSelector::OnAreaTypeChanged(zEvent*)
{
    auto enable = [this](uint32_t id, bool on) {
        if (plat::Window* control = GetDlgItem(int(id)))
            control->Enable(on);
    };
    // Switches off the whole id range first, so the code after it has only to enable what suits
    // the current choice. The BET and Langmuir buttons then depend on whether their area exists,
    // not on which one is chosen, so the user can still change over.
    for (uint32_t id = 103; id <= 108; ++id)
        enable(id, false);
    enable(BetButton, m_hasBet);
    enable(LangmuirButton, m_hasLangmuir);
    switch (m_areaType) {
    case BetArea:
        enable(BetText, m_hasBet);
        enable(106, m_hasBet);
        break;
    case LangmuirArea:
        enable(LangmuirText, m_hasLangmuir);
        enable(107, m_hasLangmuir);
        break;
    case EnteredArea:
        enable(EnteredEdit, true);
        enable(108, true);
        break;
    }
    return 1;
}

// Does the real work of the dialog: true is returned only after the thickness file has been
// written. A missing sample, a status other than 1, 2 or 4, a sample without points or a failed
// write shows a message and answers false.
bool SurfaceAreaSelector::CanClose()
{
    if (!m_sample) {
        CUserMessage().Error(NoDataText(CFileSpec()), this);
        return false;
    }
    const uint16_t status = m_sample->status;
    if (status != 1 && status != 2 && status != 4) {
        CUserMessage().Error(NoDataText(m_sample->file), this);
        return false;
    }
    // Whatever is neither BET nor Langmuir takes the entered area. Its value is not checked here;
    // WriteThicknessFile refuses one that is not above zero.
    const double area = m_areaType == BetArea        ? m_betArea.GetValue()
                        : m_areaType == LangmuirArea ? m_langmuirArea.GetValue()
                                                     : m_enteredArea.GetValue();
    if (m_sample->pointCount == 0) {
        CUserMessage().Error(NoDataText(m_sample->file), this);
        return false;
    }
    auto data = std::make_unique<GAD>();
    if (m_sample->fillReportData)
        m_sample->fillReportData(*data);
    int error = 0;
    if (!WriteThicknessFile(m_target, *data, m_sample->pointCount, area, error)) {
        // The file is not written: the user may choose another one or cancel.
        CUserMessage().FileErrorForSpec(error ? error : EIO, m_target);
        return false;
    }
    return true;
}

bool SurfaceAreaSelector::WriteThicknessFile(const CFileSpec& target, const GAD& data, uint16_t count, double area,
                                             int& error)
{
    error = 0;
    // Guards the division below. The negated test also catches NaN, and the caller gets EINVAL
    // without the target being touched.
    if (!(area > 0)) {
        error = EINVAL;
        return false;
    }
    // The factor common to the points. With a ratio of 0.0015 and an area of 200 it is 15 / 200 =
    // 0.075, so a point whose value 4 is 100 gets a thickness of 7.5 before formatting.
    const double f = data.liquidMolarVolumeRatio * 10000.0 / area;
    const CPressureTable& points = data.KeptPoints();
    // The smaller of the two counts limits the loop, so GetAt stays inside the table: a count of
    // 40 with 35 kept points gives 35 lines.
    const uint16_t n = std::min<uint16_t>(count, points.GetCount());
    const TFormatter<double>& pressure = GetPressureRelFormatter();
    const TFormatter<double>& thickness = GetDThicknessFormatter();
    std::ostringstream out;
    for (uint16_t i = 0; i < n; ++i) {
        const CPressureData& point = points.GetAt(i);
        // One line per point: relative pressure, a tab, the thickness and an explicit CR LF. The
        // text is gathered in memory, so the target is written in a single step.
        out << pressure.FromInternal(point.m_values[1]) << '\t' << thickness.FromInternal(point.m_values[4] * f)
            << "\r\n";
    }
    // Cleared first so that an error left by an earlier call is not reported for this write. If
    // the write fails without setting errno, EIO stands in, so a failure comes with a nonzero
    // code.
    errno = 0;
    if (!plat::WriteFileReplacing(target.GetNativePath(), out.str())) {
        error = errno ? errno : EIO;
        return false;
    }
    return true;
}
