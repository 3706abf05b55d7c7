/*
 * Fits the Temkin line of quantity adsorbed against ln P and reports its constant, A0 and
 * correlation as tables and plots. CTemkinFit does its arithmetic in the constructor; the report
 * type creates one through MakeFit, passing capacity and heat only when their switches are on, and
 * later just reads the results. Points, slope and intercept stay in internal units, while the
 * constant and A0 are worked out in display units. The options are stored field by field, so
 * WriteBody and ReadBody must keep the same order.
 */
#include "chemisorption/reports/CChemiTemkinReport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chemisorption/reports/CAD.h"
#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace temkin_report_cpp {
// Entered values closer to 0 than this count as not entered.
constexpr double kTemkinEntered = 2.220446049250313e-16;

// These three helpers turn an internal value into the user's display unit. For a logarithm of
// pressure a change of unit is a shift and not a factor, which is why TemkinShownLn(0) serves
// further down as the size of that shift.
double TemkinShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double TemkinShownQuantity(double internal) { return DVolumeAds().GetFormatter()->FromInternal(internal); }
double TemkinShownLn(double internal) { return DLnPressureAbs().GetFormatter()->FromInternal(internal); }
CStr TemkinWithUnit(int textId, const CStr& unit) { return CStr(wformat(CStr(textId)) % unit); }
// Both numbers get the same number of digits, and the unit is left off together with its space
// when it is empty. With 4 digits, 1.24716 and 0.06236 give "1.2472 ± 0.0624".
CStr TemkinPlusMinus(int digits, double value, double error, const CStr& units)
{
    const auto* plain = GetPlainNumberFormatter(digits);
    std::u16string text = plain->FormatA(value).Text() + u" \u00B1 " + plain->FormatA(error).Text();
    if (!units.IsEmpty())
        text += u" " + units.Text();
    return CStr(text);
}
} // namespace temkin_report_cpp
using namespace temkin_report_cpp;

// ---- the fit -----------------------------------------------------------------------

CTemkinFit::CTemkinFit(const CAD& cad, int isotherm, double capacity, double heat)
{
    // The points have to be selected first, because the transforms below read the resulting lists.
    SelectPoints(cad, KindCode, isotherm);
    // Points whose pressure or quantity is not above 0 are dropped, so a transformed list can be
    // shorter than its source and the two must not be matched by index.
    auto transform = [](const Points& from, Points& to) {
        for (uint16_t i = 0; i < from.GetCount(); ++i)
            if (from[i].x > 0 && from[i].y > 0)
                to.Append(CMMPoint(std::log(from[i].x), from[i].y));
    };
    transform(m_fitPoints, m_fitTransformed);
    transform(m_otherPoints, m_otherTransformed);
    // Without a line the constants stay 0 and the curve stays empty, so callers test the fit's
    // validity before they show any of these values.
    if (!FitLine())
        return;
    // The constant is RT / slope, and its error follows from the derivative, RT * error / slope².
    // At 300 K with a slope of 2 and an error of 0.1 this gives 2.494 / 2 = 1.247 and 2.494 * 0.1
    // / 4 = 0.062.
    const double t = cad.GetTemperatureK();
    const double s = TemkinShownQuantity(m_fit.slope);
    const double e = TemkinShownQuantity(m_fit.slopeError);
    m_constant = t * GasConstant / s;
    m_constantError = t * GasConstant * e / (s * s);
    // An entered capacity multiplies the constant and an entered heat divides it, with the error
    // scaled alike so that the relative error is unchanged. From 1.247, a capacity of 4 gives
    // 4.989 and a heat of 50 then gives 0.0998. The threshold also keeps a heat of 0 out of the
    // division.
    if (std::abs(capacity) > kTemkinEntered) {
        const double vm = DMonolayerCapacity().GetFormatter()->FromInternal(capacity);
        m_constant *= vm;
        m_constantError *= vm;
    }
    if (std::abs(heat) > kTemkinEntered) {
        const double dh = DHeatOfAdsorption().GetFormatter()->FromInternal(heat);
        m_constant /= dh;
        m_constantError /= dh;
    }
    const double i = TemkinShownQuantity(m_fit.interceptError);
    // The intercept is moved to the display unit of pressure before A0 is taken from it, because
    // A0 is shown per that unit. V = s ln P + c equals s ln(A0 P) when ln A0 = c / s, so s = 2 and
    // c = 4 give A0 = e² = 7.389.
    const double c = TemkinShownQuantity(m_fit.intercept) - s * TemkinShownLn(0);
    m_a0 = std::exp(c / s);
    // The slope's part is A0 c / s² times its error and the intercept's part is A0 / s times its
    // error; the two are joined as the root of their squares.
    m_a0Error = std::sqrt(std::pow(m_a0 * c / (s * s) * e, 2) + std::pow(i * m_a0 / s, 2));
    for (uint16_t k = 0; k < m_allPoints.GetCount(); ++k) {
        const double p = m_allPoints[k].x;
        // The logarithm of 0 would be minus infinity and spoil the curve, so a point without
        // pressure gets a value so close to 0 that its quantity is practically the intercept.
        const double l = p > 0 ? std::log(p) : ZeroPressureLog;
        m_curve.Append(CMMPoint(p, m_fit.slope * l + m_fit.intercept));
    }
}

// ---- construction and record -------------------------------------------------------

CChemiTemkinReportType::CChemiTemkinReportType(CCoordSubset* parent) : TChemiEditableReportType(parent)
{
    // Defaults come before reading, because older records do not hold every field. Both steps run
    // in this constructor and not in a base one, so that virtual calls already reach this class's
    // overrides. Without a parent there is nothing to read and the defaults stand.
    SetDefaults();
    if (parent)
        AttachAndRead();
}

CChemiTemkinReportType::CChemiTemkinReportType(Hub* hub, const CFileSpec& file, int mode)
    : TChemiEditableReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    SetDefaults();
    AttachAndRead();
}

CChemiTemkinReportType::~CChemiTemkinReportType() = default;

void CChemiTemkinReportType::SetDefaults()
{
    // Capacity and heat get a starting value even though their switches are off; GetUsedCapacity
    // and GetUsedHeat hide them until they are switched on.
    m_useCapacity = m_useHeat = 0;
    m_capacity = DMonolayerCapacity().GetValue();
    m_heat = DHeatOfAdsorption().GetValue();
    m_tabular = m_plot = 1;
    m_isothermPlot = 0;
    m_useFirst = 1;
    m_useRepeat = m_useDifference = 0;
    m_temkinPlot.SetDefaults();
    m_isothermPlotOptions.SetDefaults();
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

uint32_t CChemiTemkinReportType::GetStreamSize() const
{
    // WriteBody puts eight 16-bit values and two doubles itself, 8 * 2 + 2 * 8 = 32 bytes; this
    // figure counts one byte more. A new field must be added here as well as in WriteBody and
    // ReadBody.
    return 33 + m_temkinPlot.GetStreamSize() + m_isothermPlotOptions.GetStreamSize() +
           GetPressureWindow().GetStreamSize() + GetFitRange().GetStreamSize();
}

bool CChemiTemkinReportType::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_useCapacity);
    NBinary::PutDouble(out, m_capacity);
    NBinary::Put<int16_t>(out, m_useHeat);
    NBinary::PutDouble(out, m_heat);
    NBinary::Put<int16_t>(out, m_tabular);
    NBinary::Put<int16_t>(out, m_plot);
    // A failed options block makes the result false and skips the later blocks, yet the plain
    // values are still put, so a false answer means that the output is not a usable record.
    bool ok = m_temkinPlot.Write(out);
    NBinary::Put<int16_t>(out, m_isothermPlot);
    ok = ok && m_isothermPlotOptions.Write(out);
    for (int16_t v : {m_useFirst, m_useRepeat, m_useDifference})
        NBinary::Put<int16_t>(out, v);
    ok = ok && GetPressureWindow().Write(out) && GetFitRange().Write(out);
    return ok && bool(out);
}

bool CChemiTemkinReportType::ReadBody(std::istream& in)
{
    if (ReadsEmptyEarlierRecord(in))
        return true;
    uint8_t version = GetStoredVersion();
    if (version < 7)
        SkipLegacyPlotRecord(in);
    // In these records a version byte inside the body replaces the stored one, and the tests
    // further down go by the new value.
    if (version < 4) {
        if (!NStreamRoom::HasRoomFor(in, 1, 1))
            return false;
        version = NBinary::Get<uint8_t>(in);
    }
    // Room is checked before each group of plain values, so a short record is refused before they
    // are read. The 12 bytes are the capacity switch, the capacity and the heat switch, 2 + 8 + 2;
    // the next 12 are the heat and two switches.
    if (!NStreamRoom::HasRoomFor(in, 1, 12))
        return false;
    m_useCapacity = NBinary::Get<int16_t>(in);
    m_capacity = NBinary::GetDouble(in);
    m_useHeat = NBinary::Get<int16_t>(in);
    if (!NStreamRoom::HasRoomFor(in, 1, 12))
        return false;
    // A stored heat below the formatter's minimum is raised to that minimum.
    m_heat = std::max(NBinary::GetDouble(in), DHeatOfAdsorption().GetFormatter()->GetMinValue());
    m_tabular = NBinary::Get<int16_t>(in);
    m_plot = NBinary::Get<int16_t>(in);
    bool ok = in.good();
    // Up to version 3 the plot options were stored as CPlotData and are converted after reading. A
    // version 3 record thus has an old Temkin plot, the isotherm switch, an old isotherm plot and
    // the three isotherm choices, but no pressure ranges.
    if (version > 3) {
        ok = ok && m_temkinPlot.Read(in);
    } else if (ok) {
        CPlotData legacy;
        ok = legacy.Read(in);
        if (ok)
            m_temkinPlot = TemkinPlot(legacy);
    }
    m_isothermPlot = 0;
    if (version > 1) {
        if (!NStreamRoom::HasRoomFor(in, 1, 2))
            return false;
        m_isothermPlot = NBinary::Get<int16_t>(in);
    }
    // A version 1 record has neither the isotherm switch nor its options, so the switch stays off
    // and the options keep what they held before.
    if (version < 4) {
        if (version > 1 && ok) {
            CPlotData legacy;
            ok = legacy.Read(in);
            if (ok)
                m_isothermPlotOptions = Plot(legacy);
        }
    } else if (ok) {
        ok = m_isothermPlotOptions.Read(in);
    }
    // Before version 3 there was no choice of isotherms in the record, so the first isotherm alone
    // is used.
    if (version < 3) {
        m_useFirst = 1;
        m_useRepeat = m_useDifference = 0;
    } else {
        if (!NStreamRoom::HasRoomFor(in, 3, 2))
            return false;
        m_useFirst = NBinary::Get<int16_t>(in);
        m_useRepeat = NBinary::Get<int16_t>(in);
        m_useDifference = NBinary::Get<int16_t>(in);
    }
    // The ranges are reset first because version 4 and older hold neither of them and version 5
    // holds only the pressure window.
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
    if (version >= 5 && !GetPressureWindow().Read(in))
        return false;
    if (version >= 6 && !GetFitRange().Read(in))
        return false;
    // This also runs on the defaults, so both ranges are absolute after a successful read,
    // whatever the record's version.
    GetPressureWindow().MakeAbsolute();
    GetFitRange().MakeAbsolute();
    return bool(in);
}

int CChemiTemkinReportType::AddToReport(void* item, void* model, void*, int row)
{
    CReportParamTable table;
    SOptionsTarget target;
    // When no table can be started the row comes back unchanged, so the caller's next entry takes
    // the same place.
    if (!StartOptionsTable(item, model, table, target))
        return row;
    table.AddYesNoRow(7111, m_useFirst != 0);
    table.AddYesNoRow(7112, m_useRepeat != 0);
    table.AddYesNoRow(7113, m_useDifference != 0);
    table.AddYesNoRow(7275, m_useCapacity != 0);
    // A value is listed only when its switch is on, so the summary does not show a number that the
    // fit leaves out.
    if (m_useCapacity)
        AddValueRowById(table, 7276, DMonolayerCapacity(m_capacity));
    table.AddYesNoRow(7277, m_useHeat != 0);
    if (m_useHeat)
        AddValueRowById(table, 7280, DHeatOfAdsorption(m_heat));
    table.AddYesNoRow(7100, m_tabular != 0);
    table.AddYesNoRow(7101, m_plot != 0);
    CReportDataItemBase* last = FinishOptionsTable(table);
    if (m_plot)
        last = m_temkinPlot.AddSummaryWithUnits(target.report, *target.model, last, 8169, true, false,
                                                TemkinWithUnit(7270, ChemiPressureSymbol()), DVolumeAds().GetUnitsText());
    AddIsothermPlotOptions(target, last, m_isothermPlot, m_isothermPlotOptions, 8170, false);
    return row + 1;
}

// ---- set-up ------------------------------------------------------------------------

bool CChemiTemkinReportType::UsesOverlays() const
{
    // Overlays count only for a plot that is itself switched on.
    return (m_plot && m_temkinPlot.m_showOverlays) || (m_isothermPlot && m_isothermPlotOptions.m_showOverlays);
}

// A value that is switched off stays stored but is reported as 0, which CTemkinFit takes as not
// entered.
double CChemiTemkinReportType::GetUsedCapacity() const { return m_useCapacity ? m_capacity : 0; }
double CChemiTemkinReportType::GetUsedHeat() const { return m_useHeat ? m_heat : 0; }

std::unique_ptr<CChemiFitRecord> CChemiTemkinReportType::MakeFit(const CAD& cad, int isotherm) const
{
    // Capacity and heat are worked into the constant at this point, so a later change of either
    // needs a new fit.
    return std::make_unique<CTemkinFit>(cad, isotherm, GetUsedCapacity(), GetUsedHeat());
}

// ---- sub-reports -------------------------------------------------------------------

CStr CChemiTemkinReportType::GetSubReportName(int index) const
{
    const std::u16string base = CStr(7241).Text();
    switch (PartOf(index)) {
    case TablePart: return CStr(base + CStr(3071).Text());
    case PlotPart: return CStr(base + CStr(3072).Text());
    case IsothermPart: return CStr(base + u" " + CStr(13211).Text());
    default: return CStr(base + CStr(3070).Text());
    }
}

CReportDataItemBase* CChemiTemkinReportType::GenerateSubReport(int index, CChemStatSample*,
                                                               CReportTypeData& report, const CADList& list,
                                                               CReportModel& model, CReportDataItemBase* previous)
{
    const Part part = PartOf(index);
    // The message part is handled before the check for data, so errors can still be reported when
    // the list is empty.
    if (part == MessagePart)
        return DoError(report, model, previous);
    if (list.GetCount() == 0) {
        AddErrorNoData();
        return previous;
    }
    switch (part) {
    case TablePart: return AddTabularReport(report, model, previous);
    case PlotPart: return AddGraph(report, list, model, previous, false);
    default: return AddGraph(report, list, model, previous, true);
    }
}

void CChemiTemkinReportType::AddFitSummary(CReportParamTable& table, int isotherm) const
{
    static constexpr int kinds[3] = {13261, 13347, 13270};
    // The index picks one of three heading texts, so anything outside 0 to 2 has to be turned away
    // before the array is read.
    if (isotherm < 0 || isotherm > 2)
        return;
    if (CReport::IsInteractive()) {
        table.AddBlankRow();
        table.AddRow(CStr(), CStr(kinds[isotherm]));
    }
    const CTemkinFit* fit = GetFit(0, isotherm);
    if (!fit || !fit->IsValid()) {
        table.AddRow(CStr(CStr(13407).Text() + u":"), CStr(8119));
        return;
    }
    // These tests must match those in CTemkinFit's constructor, because they choose the label and
    // unit for a constant that was already scaled there. If they differed, the number would appear
    // under the wrong unit.
    const bool vm = std::abs(GetUsedCapacity()) > kTemkinEntered;
    const bool dh = std::abs(GetUsedHeat()) > kTemkinEntered;
    if (vm)
        AddValueRowById(table, 7253, DMonolayerCapacity(m_capacity));
    if (dh)
        AddValueRowById(table, 7254, DHeatOfAdsorption(m_heat));
    const double k = fit->GetConstant(), ke = fit->GetConstantError();
    if (vm && dh) {
        // With both values entered the quantity units and the energy units cancel, so the constant
        // is printed without a unit.
        table.AddRowId(7250, TemkinPlusMinus(4, k, ke, CStr()));
    } else if (vm || dh) {
        // The constant is in display units of its quantity already.
        const TFormatter<double>* f =
            vm ? DMolarEnergy().GetFormatter() : DInverseVolume().GetFormatter();
        // The row's formatter expects internal values and converts them for display, so the
        // constant is first converted back to internal.
        table.AddValueErrorRow(CStr(vm ? 7246 : 7247), TFormattedNumeric<double>(f, f->ToInternal(k)),
                               TFormattedNumeric<double>(f, f->ToInternal(ke)));
    } else {
        // With as many decimals as A0 and the constant of the other choices.
        table.AddRowId(7244, TemkinPlusMinus(4, k, ke, TemkinWithUnit(7245, DVolumeAds().GetUnitsText())));
    }
    table.AddRowId(7251, TemkinPlusMinus(4, fit->GetA0(), fit->GetA0Error(), DInversePressure().GetUnitsText()));
    table.AddRow(CStr(7255), GetPlainNumberFormatter(6)->FormatA(fit->GetFit().correlation));
}

CReportDataItemBase* CChemiTemkinReportType::AddTabularReport(CReportTypeData& report, CReportModel& model,
                                                              CReportDataItemBase* previous)
{
    CReportDataItemBase* last = previous;
    for (int k = 0; k < 3; ++k) {
        // Isotherms that were not chosen or could not be fitted are passed over, which also makes
        // sure that the fit used further down exists.
        if (!IsUsed(k) || !IsFitValid(0, k))
            continue;
        CReportParamTable summary;
        CreateChainedParamTable(summary, &report, last,
                                CStr(CStr(7242).Text() + u" - " + CStr(13368 + k).Text()), 75, 775, model);
        AddFitSummary(summary, k);
        // Each table is placed after the one in last, so last moves on only when a table was
        // really made. It is updated before Release, while the helper still gives access to its
        // table.
        if (summary.GetTable()) {
            summary.GetTable()->SetHoldsResults(true); // its figures go to a workbook as numbers
            last = summary.GetTable();
        }
        summary.Release();

        CReportColumnTable points;
        // The points under their column headings; the table has no title.
        points.Create(&report, last, CStr(), 3, 75, 775, model);
        if (points.GetTable())
            points.GetTable()->SetShowTitle(false);
        points.SetHeading(0, TemkinWithUnit(7256, DPressureAbs().GetUnitsText()));
        points.SetHeading(1, TemkinWithUnit(7257, DVolumeAds().GetUnitsText()));
        points.SetHeading(2, TemkinWithUnit(7270, ChemiPressureSymbol()));
        const TFormatter<double>* formats[3] = {DPressureAbs().GetFormatter(), DVolumeAds().GetFormatter(),
                                                DLogPressureAbs().GetFormatter()};
        const int widths[3] = {100, 80, 100};
        for (int c = 0; c < 3; ++c)
            if (STableColumnInfo* info = points.GetColumnInfo(c)) {
                SetTableColumnFormat(*info, formats[c]->GetFormatA());
                info->columnWidth = widths[c];
            }
        const CChemiFitRecord::Points& fitPoints = GetFit(0, k)->GetFitPoints();
        for (uint16_t i = 0; i < fitPoints.GetCount(); ++i) {
            const CMMPoint& p = fitPoints[i];
            // This is the same test as in the fit's transform, so the rows are the points that the
            // line could use.
            if (!(p.x > 0 && p.y > 0))
                continue;
            points.AddNumber(0, TemkinShownPressure(p.x));
            points.AddNumber(1, TemkinShownQuantity(p.y));
            points.AddNumber(2, TemkinShownLn(std::log(p.x)));
        }
        if (points.GetTable())
            last = points.GetTable();
        points.Release();
    }
    return last;
}

// ---- graphs ------------------------------------------------------------------------

CStr CChemiTemkinReportType::GraphTitle(bool isothermMode) const { return CStr(isothermMode ? 7283 : 7243); }

void CChemiTemkinReportType::TitleAxes(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const
{
    x.m_title = isothermMode ? TemkinWithUnit(7256, DPressureAbs().GetUnitsText()) : TemkinWithUnit(7271, ChemiPressureSymbol());
    y.m_title = TemkinWithUnit(isothermMode ? 7257 : 7272, DVolumeAds().GetUnitsText());
}

void CChemiTemkinReportType::SetAxisRanges(CRSGraphAxisData& x, CRSGraphAxisData& y, bool isothermMode) const
{
    const int16_t autoX = isothermMode ? m_isothermPlotOptions.m_autoX : m_temkinPlot.m_autoX;
    const int16_t autoY = isothermMode ? m_isothermPlotOptions.m_autoY : m_temkinPlot.m_autoY;
    // Fixed limits are stored in internal units, pressure for the isotherm plot and ln P for the
    // Temkin plot, and need the matching conversion.
    if (!autoX) {
        double from = isothermMode ? TemkinShownPressure(m_isothermPlotOptions.m_xMin) : TemkinShownLn(m_temkinPlot.m_xMin);
        double to = isothermMode ? TemkinShownPressure(m_isothermPlotOptions.m_xMax) : TemkinShownLn(m_temkinPlot.m_xMax);
        const double storedMin = isothermMode ? m_isothermPlotOptions.m_xMin : m_temkinPlot.m_xMin;
        const double storedMax = isothermMode ? m_isothermPlotOptions.m_xMax : m_temkinPlot.m_xMax;
        // A minimum above the maximum asks for a reversed axis. Stored limits of 5 and -2 become
        // the range -2 to 5 with the reversed mark set, so SetFixedRange still gets its limits in
        // rising order.
        if (storedMin > storedMax) {
            std::swap(from, to);
            x.m_reversed = 1;
        }
        SetFixedRange(x, from, to);
    }
    if (!autoY) {
        const double from = isothermMode ? m_isothermPlotOptions.m_yMin : m_temkinPlot.m_yMin;
        const double to = isothermMode ? m_isothermPlotOptions.m_yMax : m_temkinPlot.m_yMax;
        SetFixedRange(y, TemkinShownQuantity(from), TemkinShownQuantity(to));
    }
}

CMMPoint CChemiTemkinReportType::ShowTransformed(const CMMPoint& point) const
{
    // The x value is already ln P, so it takes the logarithm's shift and not the conversion of a
    // pressure.
    return CMMPoint(TemkinShownLn(point.x), TemkinShownQuantity(point.y));
}

void CChemiTemkinReportType::GetFittedIsotherm(const CChemiFitRecord& fit, CChemiFitRecord::Points& out) const
{
    // The cast relies on MakeFit, which creates nothing but CTemkinFit. The points are passed on
    // in internal units.
    const CChemiFitRecord::Points& curve = static_cast<const CTemkinFit&>(fit).GetFitCurve();
    for (uint16_t i = 0; i < curve.GetCount(); ++i)
        out.Append(curve[i]);
}

void CChemiTemkinReportType::GetShownLine(const CChemiFitRecord& fit, double& slope, double& intercept) const
{
    // The line is restated for an x axis in display units. If the shift is 2, a slope of 3 and an
    // intercept of 10 give 10 - 3 * 2 = 4; internal ln P = 1 is shown as 3, and both forms yield
    // 13.
    slope = TemkinShownQuantity(fit.GetFit().slope);
    intercept = TemkinShownQuantity(fit.GetFit().intercept - fit.GetFit().slope * TemkinShownLn(0));
}
