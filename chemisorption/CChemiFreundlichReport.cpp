#include "chemisorption/CChemiFreundlichReport.h"

#include <cmath>

#include "chemisorption/CAD.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace freundlich_report_cpp {
CStr FreundlichPlain(int digits, double value) { return GetPlainNumberFormatter(digits)->FormatA(value); }
CStr FreundlichPlusMinus(const CStr& value, const CStr& error, const CStr& units)
{
    return CStr(wformat(u"%s \u00b1 %s %s") % value % error % units);
}
} // namespace freundlich_report_cpp
using namespace freundlich_report_cpp;

// ---- calculation -------------------------------------------------------------------

CFreundlichCalc::CFreundlichCalc(const CAD& cad, int isotherm, double divisor)
{
    cad.BuildPointTableFor(m_windowPoints, KindCode, isotherm, 0);
    cad.BuildPointTableFor(m_fitPoints, KindCode, isotherm, 1);
    cad.BuildPointTableFor(m_outsidePoints, KindCode, isotherm, 2);
    auto logs = [](const Points& from, Points& to) {
        for (uint16_t i = 0; i < from.GetCount(); ++i)
            if (from[i].x > 0 && from[i].y > 0)
                to.Append(CMMPoint(std::log10(from[i].x), std::log10(from[i].y)));
    };
    logs(m_fitPoints, m_logFitPoints);
    logs(m_outsidePoints, m_logOutsidePoints);
    m_fit.FitPoints(m_logFitPoints);
    if (!m_fit.valid)
        return;
    const double s = m_fit.slope;
    const double b = m_fit.intercept;
    m_exponent = 1 / s;
    m_exponentError = m_fit.slopeError / (s * s);
    const double lq = DLogVolumeAds().GetFormatter()->FromInternal(0);
    const double lp = DLogPressureAbs().GetFormatter()->FromInternal(0);
    m_constant = std::pow(10.0, b + lq - s * lp);
    m_constantError = m_fit.interceptError * m_constant;
    const DMonolayerCapacity capacity(divisor);
    if (capacity.GetValueText() != DMonolayerCapacity(0).GetValueText()) {
        const double shown = capacity.GetFormatter()->FromInternal(divisor);
        if (shown != 0) {
            m_constant /= shown;
            m_constantError /= shown;
        }
    }
    for (uint16_t i = 0; i < m_windowPoints.GetCount(); ++i) {
        const double p = m_windowPoints[i].x;
        const double logP = p > 0 ? std::log10(p) : 1e-9;
        m_fittedPoints.Append(CMMPoint(p, std::pow(10.0, s * logP + b)));
    }
}

// ---- construction and record -------------------------------------------------------

CChemiFreundlichReportType::CChemiFreundlichReportType(CCoordSubset* parent) : CChemStatReportType(parent)
{
    SetDefaults();
    if (parent)
        AttachAndRead();
}

CChemiFreundlichReportType::CChemiFreundlichReportType(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    SetDefaults();
    AttachAndRead();
}

CChemiFreundlichReportType::~CChemiFreundlichReportType() = default;

CChemiFreundlichReportType::GraphBuilder& CChemiFreundlichReportType::GraphRef()
{
    static GraphBuilder builder;
    return builder;
}

void CChemiFreundlichReportType::SetLogPlotDefaults()
{
    m_logPlot.SetDefaults();
    m_logPlot.m_xMin = -5;
    m_logPlot.m_xMax = 3;
    m_logPlot.m_yMin = -4;
    m_logPlot.m_yMax = 4;
}

void CChemiFreundlichReportType::SetDefaults()
{
    m_perCapacity = 0;
    m_capacity = DMonolayerCapacity().GetValue();
    m_showResults = m_showLogPlot = 1;
    m_showIsothermPlot = 0;
    m_useFirst = 1;
    m_useRepeat = m_useDifference = 0;
    SetLogPlotDefaults();
    m_isothermPlot.SetDefaults();
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

uint32_t CChemiFreundlichReportType::GetStreamSize() const
{
    return m_logPlot.GetStreamSize() + m_isothermPlot.GetStreamSize() + GetPressureWindow().GetStreamSize() +
           GetFitRange().GetStreamSize() + 23;
}

bool CChemiFreundlichReportType::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version < 7)
        SkipLegacyPlotRecord(in);
    uint8_t layout = version;
    if (version < 4) {
        if (!NStreamRoom::HasRoomFor(in, 1, 1))
            return false;
        layout = NBinary::Get<uint8_t>(in);
    }
    if (!NStreamRoom::HasRoomFor(in, 1, 14))
        return false;
    m_perCapacity = NBinary::Get<int16_t>(in);
    m_capacity = NBinary::GetDouble(in);
    m_showResults = NBinary::Get<int16_t>(in);
    m_showLogPlot = NBinary::Get<int16_t>(in);
    bool logRead = false;
    if (layout < 4) {
        CPlotData legacy;
        logRead = in.good() && legacy.Read(in);
        if (logRead)
            m_logPlot = LogPlot(legacy);
    } else {
        logRead = in.good() && m_logPlot.Read(in);
    }
    const auto* capacity = DMonolayerCapacity().GetFormatter();
    if (m_capacity < capacity->GetMinValue() || m_capacity > capacity->GetMaxValue() || m_logPlot.m_xMin < -5 ||
        m_logPlot.m_xMax > 3 || m_logPlot.m_yMin < -4 || m_logPlot.m_yMax > 4)
        SetDefaults();
    m_showIsothermPlot = 0;
    if (layout > 1) {
        if (!NStreamRoom::HasRoomFor(in, 1, 2))
            return false;
        m_showIsothermPlot = NBinary::Get<int16_t>(in);
    }
    if (logRead) {
        if (layout >= 4) {
            m_isothermPlot.Read(in);
        } else if (layout > 1) {
            CPlotData legacy;
            if (legacy.Read(in))
                m_isothermPlot = Plot(legacy);
        }
    }
    if (layout < 3) {
        m_useFirst = 1;
        m_useRepeat = m_useDifference = 0;
    } else {
        if (!NStreamRoom::HasRoomFor(in, 3, 2))
            return false;
        m_useFirst = NBinary::Get<int16_t>(in);
        m_useRepeat = NBinary::Get<int16_t>(in);
        m_useDifference = NBinary::Get<int16_t>(in);
    }
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
    if (version >= 5 && !GetPressureWindow().Read(in))
        return false;
    if (version >= 6 && !GetFitRange().Read(in))
        return false;
    return bool(in);
}

bool CChemiFreundlichReportType::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_perCapacity);
    NBinary::PutDouble(out, m_capacity);
    NBinary::Put<int16_t>(out, m_showResults);
    NBinary::Put<int16_t>(out, m_showLogPlot);
    bool ok = m_logPlot.Write(out);
    NBinary::Put<int16_t>(out, m_showIsothermPlot);
    ok = m_isothermPlot.Write(out) && ok;
    for (int16_t v : {m_useFirst, m_useRepeat, m_useDifference})
        NBinary::Put<int16_t>(out, v);
    ok = GetPressureWindow().Write(out) && GetFitRange().Write(out) && ok;
    return ok && bool(out);
}

int CChemiFreundlichReportType::AddToReport(void* item, void* model, void*, int row)
{
    if (!item || !model)
        return row;
    auto* report = static_cast<CReportTypeData*>(item);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* previous = nullptr;
    CReportParamTable table;
    CReportParamTable::Create(table, true, report, previous, CStr(), 75, 550, reportModel);
    table.HideTitle();
    table.AddYesNoRow(7111, m_useFirst != 0);
    table.AddYesNoRow(7112, m_useRepeat != 0);
    table.AddYesNoRow(7113, m_useDifference != 0);
    table.AddYesNoRow(7232, m_perCapacity != 0);
    if (m_perCapacity) {
        const DMonolayerCapacity capacity(m_capacity);
        table.AddRowId(7233, CStr(capacity.GetValueText().Text() + u" " + capacity.GetUnitsText().Text()));
    }
    table.AddYesNoRow(7100, m_showResults != 0);
    table.AddYesNoRow(7101, m_showLogPlot != 0);
    CReportDataItemBase* last = table.GetTable();
    table.Release();
    if (m_showLogPlot)
        last = m_logPlot.AddSummaryWithUnits(report, reportModel, last, 8167, true, true,
                                             CStr(wformat(CStr(7224)) % DLogPressureAbs().GetUnitsText()), CStr(7225));
    CReportParamTable second;
    CreateChainedParamTable(second, report, last, CStr(), 75, 550, reportModel);
    second.HideTitle();
    second.AddYesNoRow(7102, m_showIsothermPlot != 0);
    last = second.GetTable() ? second.GetTable() : last;
    second.Release();
    if (m_showIsothermPlot)
        m_isothermPlot.AddSummary(report, reportModel, last, 8168, true, true);
    return row + 1;
}

// ---- set-up ------------------------------------------------------------------------

bool CChemiFreundlichReportType::UsesOverlays() const
{
    return (m_showLogPlot && m_logPlot.m_showOverlays) || (m_showIsothermPlot && m_isothermPlot.m_showOverlays);
}

const CFreundlichCalc* CChemiFreundlichReportType::GetCalc(int sample, int isotherm) const
{
    if (sample < 0 || sample >= Datasets || isotherm < 0 || isotherm > 2)
        return nullptr;
    return m_calcs[size_t(isotherm)][size_t(sample)].get();
}

bool CChemiFreundlichReportType::IsUsable(int sample, int isotherm) const
{
    const CFreundlichCalc* calc = GetCalc(sample, isotherm);
    return calc && calc->IsUsable();
}

bool CChemiFreundlichReportType::InitReport(const CADList& list)
{
    ClearErrors();
    const uint16_t count = GetOverlayCount(list);
    if (count == 0) {
        m_hasMessages = uint8_t(AddErrorNoData());
        return false;
    }
    for (auto& isotherm : m_calcs)
        for (auto& calc : isotherm)
            calc.reset();
    m_overlayFailed.fill(0);
    m_hasMessages = 0;
    const double divisor = m_perCapacity ? m_capacity : 0;
    for (uint16_t i = 0; i < count && i < Datasets; ++i) {
        const CAD& cad = *list.GetAt(i);
        if (i == 0) {
            AddErrorId(5422);
        } else {
            AddErrorId(5417);
            AddError(CStr(CStr(5416).Text() + cad.GetFileSpec().GetCompactPath(54).Text()));
        }
        for (int k = 0; k < 3; ++k)
            m_calcs[size_t(k)][i] = std::make_unique<CFreundlichCalc>(cad, k, divisor);
        if (m_calcs[0][i]->GetFitPoints().GetCount() <= 1) {
            AddErrorId(8119);
        } else if (m_useRepeat || m_useDifference) {
            if (m_calcs[1][i]->GetFitPoints().GetCount() < 2)
                AddErrorId(13379);
            if (m_useDifference && m_calcs[2][i]->GetFitPoints().GetCount() <= 1)
                AddErrorId(13380);
        }
        bool failed = false, anyUsable = false;
        const int16_t used[3] = {m_useFirst, m_useRepeat, m_useDifference};
        for (int k = 0; k < 3; ++k) {
            if (!used[k])
                continue;
            if (m_calcs[size_t(k)][i]->IsUsable()) {
                anyUsable = true;
            } else {
                AddErrorId(13376 + k);
                failed = true;
            }
        }
        if (!failed) {
            AddErrorId(5420);
            continue;
        }
        m_hasMessages = 1;
        if (i > 0 || anyUsable)
            m_overlayFailed[i] = 1;
        else
            return false;
    }
    return true;
}

// ---- sub-reports -------------------------------------------------------------------

int CChemiFreundlichReportType::GetReportCount() const
{
    return (m_hasMessages != 0) + (m_showResults != 0) + (m_showLogPlot != 0) + (m_showIsothermPlot != 0);
}

CStr CChemiFreundlichReportType::GetSubReportName(int index) const
{
    const std::u16string base = CStr(7211).Text();
    if (m_hasMessages && index-- == 0)
        return CStr(base + CStr(3070).Text());
    if (m_showResults && index-- == 0)
        return CStr(base + CStr(3071).Text());
    if (m_showLogPlot && index-- == 0)
        return CStr(base + CStr(3072).Text());
    if (m_showIsothermPlot && index-- == 0)
        return CStr(base + u" " + CStr(13211).Text());
    return CStr();
}

CReportDataItemBase* CChemiFreundlichReportType::GenerateSubReport(int index, CChemStatSample*,
                                                                   CReportTypeData& report, const CADList& list,
                                                                   CReportModel& model,
                                                                   CReportDataItemBase* previous)
{
    if (m_hasMessages && index-- == 0)
        return DoError(report, model, previous);
    if (list.GetCount() == 0) {
        AddErrorNoData();
        return previous;
    }
    if (m_showResults && index-- == 0)
        return GenerateResults(previous, report, model);
    if (m_showLogPlot && index-- == 0)
        return GraphRef() ? GraphRef()(*this, report, list, model, previous, false) : previous;
    if (m_showIsothermPlot && index-- == 0)
        return GraphRef() ? GraphRef()(*this, report, list, model, previous, true) : previous;
    return DoError(report, model, previous);
}

CReportDataItemBase* CChemiFreundlichReportType::GenerateResults(CReportDataItemBase* previous,
                                                                 CReportTypeData& report, CReportModel& model)
{
    CReportDataItemBase* last = previous;
    const int16_t used[3] = {m_useFirst, m_useRepeat, m_useDifference};
    for (int k = 0; k < 3; ++k) {
        if (!used[k] || !IsUsable(0, k))
            continue;
        CReportParamTable table;
        CreateChainedParamTable(table, &report, last,
                                CStr(CStr(7212).Text() + u" - " + CStr(13368 + k).Text()), 75, 775, model);
        AddResults(table, k);
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    }
    return last;
}

void CChemiFreundlichReportType::AddResults(CReportParamTable& table, int isotherm) const
{
    static constexpr int titles[3] = {13261, 13347, 13270};
    if (CReport::IsInteractive()) {
        table.AddBlankRow();
        table.AddRow(CStr(), CStr(titles[isotherm < 0 || isotherm > 2 ? 0 : isotherm]));
    }
    const CFreundlichCalc* calc = GetCalc(0, isotherm);
    if (!calc)
        return;
    if (!calc->IsUsable()) {
        table.AddRow(CStr(CStr(13407).Text() + u":"), CStr(8119));
        return;
    }
    if (m_perCapacity) {
        const DMonolayerCapacity capacity(m_capacity);
        table.AddRowId(7217, CStr(capacity.GetValueText().Text() + u" " + capacity.GetUnitsText().Text()));
        table.AddRowId(7215, FreundlichPlusMinus(FreundlichPlain(4, calc->GetConstant()), FreundlichPlain(4, calc->GetConstantError()), CStr()));
    } else {
        const auto* formatter = DVolumeAds().GetFormatter();
        auto shown = [formatter](double display) {
            const double internal = std::clamp(formatter->ToInternal(display), formatter->GetMinValue(),
                                               formatter->GetMaxValue());
            return DVolumeAds(internal).GetValueText();
        };
        table.AddRowId(7216, FreundlichPlusMinus(shown(calc->GetConstant()), shown(calc->GetConstantError()),
                                       DVolumeAds().GetUnitsText()));
    }
    table.AddRowId(7214, FreundlichPlusMinus(FreundlichPlain(4, calc->GetExponent()), FreundlichPlain(4, calc->GetExponentError()), CStr()));
    table.AddRowId(7221, FreundlichPlain(6, calc->GetFit().correlation));
}
