/*
 * Keeps the equilibration settings of an analysis in a fixed-size stream record, prints them in
 * reports, and lets a dialog page edit them. The page and its interval grid work on the record's
 * own fields, so an accepted edit lands in the record at once; the snapshot taken when the page
 * opens holds the earlier state. Grid operations change the interval array first and then rebuild
 * the grid from it through FillGrid, which needs the columns from SetupColumns. Pressures have one
 * stored form, and absolute display multiplies by 1000 on the way out and divides on the way in.
 */
#include "gasads/conditions/CGasAdsAnalysisEquil.h"

#include <algorithm>

#include "adsorptives/ChemiQuantities.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CondMeta.h"
#include "adsorptives/CPressureData.h"
#include "samples/DPressureRel.h"
#include "gasads/conditions/GasAdsCondQuantities.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"
#include "gasads/editors/CGasAdsAnalysisEquilEditor.h"
#include <cstdio>
#include "forms/CMMColumnInfo.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "platform/window/Window.h"

namespace {
constexpr int32_t kEquilOptMethodTable = 1029;
constexpr int32_t kEquilOptHighPressure = 1047;
} // namespace

CGasAdsAnalysisEquil::CGasAdsAnalysisEquil(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

void CGasAdsAnalysisEquil::SetDefaults()
{
    SetSingleInterval(5);
    highPressureDelay = 600;
    analysisMethod = MethodInterval;
    methodValue = 10;
}

// Only row 0 is written. Rows 1 to 9 keep their old contents, but with intervalCount at 1 the
// report and the grid do not show them.
void CGasAdsAnalysisEquil::SetSingleInterval(uint16_t interval)
{
    intervalCount = 1;
    intervals[0] = {interval, 1.0};
}

bool CGasAdsAnalysisEquil::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // These versions have no row count and no pressures, so the one interval is stored with
    // pressure 1.0. Version 1 ends after the delay; version 2 goes on with method and value.
    if (version <= 2) {
        const uint16_t interval = NBinary::Get<uint16_t>(in);
        const uint16_t delay = NBinary::Get<uint16_t>(in);
        if (!in)
            return false;
        SetSingleInterval(interval);
        highPressureDelay = delay;
        if (version == 2) {
            analysisMethod = NBinary::Get<uint16_t>(in);
            methodValue = NBinary::Get<uint16_t>(in);
        }
        return bool(in);
    }
    // The table holds ten rows: a larger stored count is taken as ten.
    // The table holds ten rows: a larger stored count is taken as ten. The
    // rows are kept only when the whole record was there.
    const uint16_t count = std::min<uint16_t>(NBinary::Get<uint16_t>(in), MaxIntervals);
    std::array<SEquil, MaxIntervals> rows{};
    // All ten rows are read whatever the count says, because the fields behind them sit at a fixed
    // offset. With a count of 3 the loop still takes 10 rows of 10 bytes before the delay is read.
    for (SEquil& row : rows) {
        row.interval = NBinary::Get<uint16_t>(in);
        row.pressure = NBinary::GetDouble(in);
    }
    const uint16_t delay = NBinary::Get<uint16_t>(in);
    const uint16_t method = NBinary::Get<uint16_t>(in);
    const uint16_t value = NBinary::Get<uint16_t>(in);
    // One check is enough for all the reads above, since a stream that has failed stays failed.
    // The members are assigned only after it, so a short record leaves the present settings as
    // they were.
    if (!in)
        return false;
    intervalCount = count;
    intervals = rows;
    highPressureDelay = delay;
    analysisMethod = method;
    methodValue = value;
    return true;
}

bool CGasAdsAnalysisEquil::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, intervalCount);
    // Rows beyond intervalCount are written too. This keeps the record at the constant length that
    // GetStreamSize reports and ReadBody expects.
    for (const SEquil& row : intervals) {
        NBinary::Put<uint16_t>(out, row.interval);
        NBinary::PutDouble(out, row.pressure);
    }
    NBinary::Put<uint16_t>(out, highPressureDelay);
    NBinary::Put<uint16_t>(out, analysisMethod);
    NBinary::Put<uint16_t>(out, methodValue);
    return bool(out);
}

CReportDataItemBase* CGasAdsAnalysisEquil::AddReportRows(CReportTypeData* report, CReportModel& model,
                                                         CReportDataItemBase* previous, bool highPressure,
                                                         bool titleShown) const
{
    // With this option the report shows either the method value or the first interval, and the
    // function returns before the interval table and the delay row. Any method other than 0 is
    // reported through methodValue.
    if (IsOptionSet(kEquilOptMethodTable)) {
        CReportParamTable table;
        CReportParamTable::Create(table, titleShown, report, previous, CStr(6707), 75, 775, model);
        table.AddRowIds(6924, analysisMethod != 0 ? 6927 : 6925);
        if (analysisMethod != 0) {
            const CStr unit(1452);
            table.AddNumberRow(6911, 0, methodValue, &unit);
        } else {
            const UIEquilibrationInterval interval(intervals[0].interval);
            table.AddRowId(6705, CStr(interval.GetValueText().Text() + u" " + interval.GetUnitsText().Text()));
        }
        table.Release();
        return previous;
    }
    CReportColumnTable columns;
    columns.CreateTitled(titleShown, report, previous, CStr(6702), 3, 75, 775, model);
    columns.SetHeading(0, CStr(u" "));
    columns.SetHeading(1, highPressure ? CStr(wformat(CStr(6300)) % DPressureAbs().GetUnitsText())
                                       : CStr(wformat(CStr(6295)) % RelativePressureSymbol()));
    columns.SetHeading(2, CStr(6312));
    // intervalCount is a public field, so it is limited again here before it indexes the
    // ten-element array. A count of 0 gives a table with headings and no rows.
    const uint16_t count = std::min<uint16_t>(intervalCount, MaxIntervals);
    for (uint16_t i = 0; i < count; ++i) {
        const SEquil& row = intervals[i];
        columns.AddText(0, CStr(wformat(u"%d") % (i + 1)));
        // Stored pressures are scaled only for absolute display: 0.76 prints as 760 when
        // highPressure is set and as 0.76 otherwise.
        columns.AddText(1, highPressure ? DPressureAbs(row.pressure * 1000.0).GetFieldText()
                                        : DPressureRel(row.pressure).GetFieldText());
        columns.AddText(2, CStr(wformat(u"%d") % row.interval));
    }
    columns.Release();
    // The delay row belongs to relative pressures only, just as the page hides its delay controls
    // in absolute mode.
    if (!highPressure && !IsOptionSet(kEquilOptHighPressure)) {
        CReportParamTable delay;
        CReportParamTable::Create(delay, titleShown, report, previous, CStr(), 75, 775, model);
        const DHighPressureEquilDelay value(highPressureDelay);
        delay.AddRow(CStr(wformat(CStr(6704)) % RelativePressureSymbol()),
                     CStr(value.GetValueText().Text() + u" " + value.GetUnitsText().Text()));
        delay.Release();
    }
    return previous;
}

// Only 0 and 1 have texts of their own; any other stored number gives the general text for unknown
// values.
CStr CGasAdsAnalysisEquil::AnalysisMethodText(long long value)
{
    return value == 0 ? CStr(8693) : value == 1 ? CStr(3535) : NMeta::GetUnknownValueText();
}

void CGasAdsAnalysisEquil::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registration starts, so each later call returns at once and the types are
    // registered a single time.
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    using S = SEquil;
    // The row type is registered ahead of the record, whose array entry visits its elements as
    // nested SEquil values. That entry covers all ten rows, not just the first intervalCount, and
    // labels them from 0, while the report numbers rows from 1.
    RegisterMetaType<S>(LabelFunction(),
                        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3536), OffsetOf<S>(&S::interval)),
                         MakeMemberEntry(NumberVisit<double>(6), MakeLabelPair(id(3514), id(3543)),
                                         OffsetOf<S>(&S::pressure))});
    using E = CGasAdsAnalysisEquil;
    RegisterMetaType<E>(
        id(8694),
        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3536), OffsetOf<E>(&E::intervalCount)),
         MakeMemberEntry(ArrayVisit(MaxIntervals, sizeof(S), RecordElementVisit(NestedVisit<S>()),
                                    [](size_t i) { return CStr(std::to_string(i)); }),
                         id(3537), OffsetOf<E>(&E::intervals)),
         MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3538), OffsetOf<E>(&E::highPressureDelay)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&E::AnalysisMethodText), id(3539), OffsetOf<E>(&E::analysisMethod)),
         MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3540), OffsetOf<E>(&E::methodValue))});
}

// --- The equilibration page ---------------------------------------------------------------



namespace equil_editor {
// The ids are looked up in the page's own window. Not every template has all of them: the
// constructor tests for the method buttons, the interval field and the grid, and builds the page
// from what it finds.
constexpr int kMethodFirst = 11607, kMethodLast = 11610;
constexpr uint32_t kInterval = 11601, kIntervalLabel = 11602, kIntervalUnits = 11603;
constexpr uint32_t kDelay = 11604, kRelativeUnits = 11605, kDelayUnits = 11606;
constexpr uint32_t kInsert = 2162, kDelete = 2164, kClear = 2163, kAppend = 2160;
constexpr int kTitleRelative = 6351, kHintRelative = 6211, kTitleAbsolute = 6352, kHintAbsolute = 6213;
constexpr int kTitleInterval = 6210, kHintInterval = 6212;
constexpr int32_t kOptionLockMask5 = 7178, kOptionHighPressure = 7180;
constexpr uint16_t kDefaultInterval = 5;
} // namespace equil_editor


// The formatter is built on the first call and lives until the program ends. SetupColumns depends
// on that, because it hands the formatter's address to the column info.
TFormatter<double>& GetPressureAbsHighFormatter()
{
    static TFormatter<double> formatter(0, 7500, 760, SNumberFormat::Fixed(11, 6), SNumberFormat::Fixed(0, 6),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

// --- The interval table ------------------------------------------------------------------

CEquilIntTableEditor::CEquilIntTableEditor(CMMBaseView* view, uint32_t gridId, bool absolutePressure,
                                           CGasAdsAnalysisEquil& record)
    : CMMGridSubEditor(view, gridId), m_absolute(absolutePressure), m_record(record)
{
}

// The option is asked for on each call and not cached. SetupColumns picks the display formatter by
// it and ParsePressure the parsing type, so the two must go on using the same test.
bool CEquilIntTableEditor::UsesHighPressures() const { return m_record.IsOptionSet(equil_editor::kOptionHighPressure); }

// Can be called again on a live grid, as SetAbsoluteMode does: the old columns are dropped first,
// then title, hint and formatter are chosen for the current pressure mode. Redrawing stays off
// until FillGrid turns it on again.
void CEquilIntTableEditor::SetupColumns()
{
    GetGrid()->SetRedraw(false);
    SetColumnUnit(1);
    SetRowLimits(1, MaxRows);
    TruncateColumns(0);
    const TFormatter<double>* pressure = &GetPressureRelFormatter();
    CStr title(equil_editor::kTitleRelative), hint(equil_editor::kHintRelative);
    if (m_absolute) {
        pressure = UsesHighPressures() ? &GetPressureAbsHighFormatter() : &GetDPressureAbsFormatter();
        title = CStr(equil_editor::kTitleAbsolute);
        hint = CStr(equil_editor::kHintAbsolute);
    }
    AddColumn(title, 12, hint);
    AddColumn(CStr(equil_editor::kTitleInterval), 10, CStr(equil_editor::kHintInterval));
    // Column info is numbered from 1 here, while the cell functions count data columns from 0:
    // info 1 describes cell column 0, the pressure, and info 2 describes cell column 1, the
    // interval.
    GetGrid()->SetColumnInfo(1, std::make_unique<CMMColumnInfo<double>>(1, title, hint, pressure));
    GetGrid()->SetColumnInfo(2, std::make_unique<CMMColumnInfo<unsigned short>>(
                                    2, CStr(equil_editor::kTitleInterval), CStr(equil_editor::kHintInterval), &GetUIEquilibrationIntervalFormatter()));
    FillGrid();
}

void CEquilIntTableEditor::FillGrid()
{
    if (GetDataColumnCount() < 2)
        return; // the columns come first (SetupColumns)
    GetGrid()->SetRedraw(false);
    // The base version is named on purpose. This class's own DeleteAllRows sets the count to 0 and
    // calls FillGrid, so an unqualified call would wipe the record and recurse.
    CMMGridSubEditor::DeleteAllRows();
    // The table never shows an empty record. A count of 0, read from a stream or set by
    // DeleteAllRows, becomes one row with interval 5 and pressure 1.0, and this changes the record
    // as well as the grid.
    if (m_record.intervalCount == 0) {
        m_record.intervalCount = 1;
        m_record.intervals[0] = {equil_editor::kDefaultInterval, 1.0};
    }
    const int n = std::min<int>(m_record.intervalCount, MaxRows);
    GetGrid()->SetRowCount(n + 1);
    for (int r = 0; r < n; ++r) {
        const double p = m_record.intervals[size_t(r)].pressure;
        SetNumericCell<double>(r, 0, m_absolute ? p * 1000.0 : p);
        SetNumericCell<unsigned short>(r, 1, m_record.intervals[size_t(r)].interval);
        SetRowNumber(r);
    }
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
}

// Returns the pressure in the form the record stores, the reverse of the scaling in FillGrid: in
// absolute mode 760 becomes 0.76, in relative mode 0.5 stays 0.5.
double CEquilIntTableEditor::ParsePressure(const CStr& text) const
{
    if (m_absolute) {
        DPressureAbs value;
        if (UsesHighPressures()) {
            DPressureAbsHigh high;
            high.ParseAndSet(text);
            return high.GetValue() / 1000.0;
        }
        value.ParseAndSet(text);
        return value.GetValue() / 1000.0;
    }
    DPressureRel value;
    value.ParseAndSet(text);
    return value.GetValue();
}

// Tests the whole sequence as it would be with value placed in row, without touching the record.
// Pressures may rise, fall, or rise and then fall once; equal neighbours are refused. So 0.2, 0.8,
// 0.4 passes, while 0.8, 0.2, 0.4 fails at the last step because it rises after a fall.
bool CEquilIntTableEditor::IsSequenceAcceptable(int row, double value) const
{
    const int n = std::min<int>(m_record.intervalCount, MaxRows);
    if (n == 0)
        return true;
    auto at = [&](int i) { return i == row ? value : m_record.intervals[size_t(i)].pressure; };
    bool rising = true;
    for (int i = 1; i < n; ++i) {
        const double previous = at(i - 1), current = at(i);
        if (current == previous)
            return false;
        // The first drop turns the direction for good. From then on only the second branch can
        // apply, and it rejects any new rise.
        if (rising && current < previous)
            rising = false;
        else if (!rising && current > previous)
            return false;
    }
    return true;
}

bool CEquilIntTableEditor::CheckCellValue(int row, int column, const CStr& text)
{
    if (column != 0)
        return true;
    return IsSequenceAcceptable(row, ParsePressure(text));
}

void CEquilIntTableEditor::OnCellChanged(int row, int column, const CStr& text)
{
    // The grid is given one row more than the record has, so an index outside the record's rows is
    // ignored instead of being written to the array.
    if (row < 0 || row >= std::min<int>(m_record.intervalCount, MaxRows))
        return;
    if (m_view)
        m_view->SetModified(true);
    if (column == 1) {
        UIEquilibrationInterval value;
        value.ParseAndSet(text);
        m_record.intervals[size_t(row)].interval = value.GetValue();
    } else if (column == 0) {
        m_record.intervals[size_t(row)].pressure = ParsePressure(text);
    }
}

bool CEquilIntTableEditor::InsertRow(int row)
{
    const int n = m_record.intervalCount;
    if (n >= MaxRows || row < 0 || row > n)
        return false;
    double pressure = 1.0;
    if (row == 0)
        pressure = n > 0 ? m_record.intervals[0].pressure * 0.5 : 1.0;
    else if (row < n)
        pressure = (m_record.intervals[size_t(row - 1)].pressure + m_record.intervals[size_t(row)].pressure) * 0.5;
    else
        pressure = m_record.intervals[size_t(row - 1)].pressure;
    // Runs from the end downwards so that each row is copied before it is overwritten. The check
    // for n >= MaxRows above keeps index n inside the array.
    for (int i = n; i > row; --i)
        m_record.intervals[size_t(i)] = m_record.intervals[size_t(i - 1)];
    m_record.intervals[size_t(row)] = {equil_editor::kDefaultInterval, pressure};
    ++m_record.intervalCount;
    FillGrid();
    return true;
}

bool CEquilIntTableEditor::AppendRow()
{
    const int n = m_record.intervalCount;
    if (n >= MaxRows)
        return false;
    double pressure = 1.0;
    if (n > 0) {
        const double last = m_record.intervals[size_t(n - 1)].pressure;
        const bool falling = n > 1 && m_record.intervals[size_t(n - 2)].pressure > last;
        // Continues the direction of the table. A rising one moves halfway to 1.0, so 0.5 is
        // followed by 0.75; after exactly 1.0 or a fall the value is halved, so 0.8, 0.4 is
        // followed by 0.2.
        pressure = last == 1.0 || falling ? last * 0.5 : last * 0.5 + 0.5;
    }
    m_record.intervals[size_t(n)] = {equil_editor::kDefaultInterval, pressure};
    ++m_record.intervalCount;
    FillGrid();
    return true;
}

bool CEquilIntTableEditor::DeleteRow(int row)
{
    const int n = m_record.intervalCount;
    // The last remaining row cannot be deleted, which keeps the count at 1 or more.
    if (n < 2 || row < 0 || row >= n)
        return false;
    for (int i = row; i + 1 < n; ++i)
        m_record.intervals[size_t(i)] = m_record.intervals[size_t(i + 1)];
    // The freed slot is cleared because WriteBody stores all ten rows, including unused ones.
    m_record.intervals[size_t(n - 1)] = {};
    --m_record.intervalCount;
    FillGrid();
    return true;
}

void CEquilIntTableEditor::DeleteAllRows()
{
    m_record.intervalCount = 0;
    FillGrid();
}

// --- The page -----------------------------------------------------------------------------

CGasAdsAnalysisEquilEditor::CGasAdsAnalysisEquilEditor(int templateId, Hub* hub, CGasAdsAnalysisEquil& record,
                                                       CContainer* container, const CFileSpec& file,
                                                       bool absolutePressure)
    : CMMIEditor(templateId, container, &record, hub, file), m_record(record), m_absolute(absolutePressure)
{
    // Must come before anything below can alter the record, such as the reset of an unknown
    // method, so that the snapshot holds the settings as they were on opening.
    record.PushSnapshot();
    uint16_t lockMask = 0;
    // An answer of 0 leaves the page without fields. m_table and m_method are then not created,
    // which is why later code tests them.
    if (AskLockState(lockMask) == 0) {
        m_empty = true;
        return;
    }
    const uint16_t mask = record.IsOptionSet(equil_editor::kOptionLockMask5) ? 5 : 7;
    if (HasControl(equil_editor::kMethodFirst)) {
        if (record.analysisMethod > 3)
            record.analysisMethod = 0;
        // The radio field works on the record's own 16-bit member through a short pointer. The
        // check above has already brought the value into 0 to 3, where signed and unsigned reading
        // agree.
        m_method = new CMMRadioField(equil_editor::kMethodFirst, equil_editor::kMethodLast, reinterpret_cast<short*>(&record.analysisMethod));
        AddField(m_method);
        AddLockableField(m_method, mask);
    }
    // A template offers either a single interval field, bound to row 0, or the grid with its four
    // buttons. The field wins if both are there.
    if (HasControl(int(equil_editor::kInterval))) {
        auto* interval = new CMMNumericEditField<unsigned short>(equil_editor::kInterval, &record.intervals[0].interval, 5, 0,
                                                                 equil_editor::kIntervalLabel, equil_editor::kIntervalUnits);
        interval->SetRange(1, 10000);
        AddField(interval);
        AddLockableField(interval, mask);
        if (m_method)
            m_method->EnableWhenSelected(interval, equil_editor::kMethodFirst);
    } else if (HasControl(int(CEquilIntTableEditor::GridId))) {
        m_table = new CEquilIntTableEditor(this, CEquilIntTableEditor::GridId, m_absolute, record);
        m_table->AttachButtons(new CMMButtonField(equil_editor::kInsert), new CMMButtonField(equil_editor::kDelete), new CMMButtonField(equil_editor::kClear),
                               new CMMButtonField(equil_editor::kAppend));
        AttachFields();
    }
    auto* delay = new CMMNumericEditField<unsigned short>(
        equil_editor::kDelay, HasControl(equil_editor::kMethodLast) ? &record.methodValue : &record.highPressureDelay, 5, 0, 0, equil_editor::kDelayUnits);
    delay->SetRange(1, 10000);
    AddField(delay);
    AddLockableField(delay, mask);
    auto* units = new CUnitText(equil_editor::kRelativeUnits, GasRelativePressure_T::Instance(), 38, 6208, 39, 6209, 0x7fff, 0);
    AddField(units);
    AddLockableField(units, 5);
    if (m_absolute)
        for (int id : {equil_editor::kDelay, equil_editor::kRelativeUnits, equil_editor::kDelayUnits})
            if (plat::Window* control = GetWnd() ? GetWnd()->GetDlgItem(id) : nullptr)
                control->Show(false);
    if (m_method)
        m_method->EnableWhenSelected(delay, equil_editor::kMethodLast);
    AttachFields();
    if (m_table)
        m_table->SetupColumns();
    // Asked a second time now that the fields exist. With answer 1 the grid becomes read-only when
    // the masks share a bit: lock mask 2 meets page mask 7 but not page mask 5.
    const int answer = AskLockState(lockMask);
    if (answer != 0) {
        ApplyLockMask(lockMask, true);
        if (m_table && ((answer == 1 && (mask & lockMask)) || (answer == 2 && (mask & 8))))
            m_table->SetReadOnly(true);
    }
}

CGasAdsAnalysisEquilEditor::~CGasAdsAnalysisEquilEditor() = default;

bool CGasAdsAnalysisEquilEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}

// Without a hub the answer is 2 and mask is left alone, so the caller has to initialise it. Since
// only 0 means an empty page, a page without a hub is still built.
int CGasAdsAnalysisEquilEditor::AskLockState(uint16_t& mask)
{
    Hub* hub = Binding().GetHub();
    if (!hub)
        return 2;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int answer = hub->Ask(&Binding(), GetHubKey(), &request);
    mask = request.m_value;
    return answer;
}

// The grid has to learn the mode before SetupColumns, which chooses titles and formatter by it.
// Stored pressures are not converted: a row holding 0.5 simply shows 500 instead of 0.5.
void CGasAdsAnalysisEquilEditor::SetAbsoluteMode(bool absolutePressure)
{
    m_absolute = absolutePressure;
    if (m_table) {
        m_table->SetAbsolute(absolutePressure);
        m_table->SetupColumns();
    }
    if (plat::Window* window = GetWnd())
        for (int id : {equil_editor::kDelay, equil_editor::kRelativeUnits, equil_editor::kDelayUnits})
            if (plat::Window* control = window->GetDlgItem(id))
                control->Show(!absolutePressure);
}
