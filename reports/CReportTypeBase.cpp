/*
 * Gathers the error texts of a report run and lays them out as a one-column table, and holds
 * helpers that report types share. The Add functions fill one list, which DoError turns into rows
 * without clearing it, so an object used for a second run needs ClearErrors in between. The option
 * query is a single function for the whole process, asked by IsEnabled of each report type with
 * its own program switch. The remaining helpers are static and work on their arguments alone.
 */
#include "reports/CReportTypeBase.h"

#include <locale>
#include <sstream>
#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"

namespace {

constexpr int kTextUnknown = 3433;
constexpr int kTextUserReport = 3432;
constexpr int kTextRangeStart = 3574;
constexpr int kTextRangeEnd = 3575;
constexpr int kLineBuffer = 1000;

// A function-local static is built at the first call, so it can be used while other static objects
// are still being made. Replacing the query later is not synchronised with calls to it.
CReportTypeBase::OptionQuery& Query()
{
    static CReportTypeBase::OptionQuery query;
    return query;
}

// The first two tokens of a line separated by blanks, commas, tabs or line
// feeds, parsed as numbers in the C locale.
bool ParsePair(const std::string& line, double& x, double& y)
{
    // Text after the second number is ignored: "1.5, 2.5 7" gives 1.5 and 2.5. A token needs only
    // to begin with a number, so "4kg" reads as 4.
    const char* separators = " ,\t\n";
    double values[2];
    size_t pos = 0;
    for (double& value : values) {
        size_t begin = line.find_first_not_of(separators, pos);
        if (begin == std::string::npos)
            return false;
        size_t end = line.find_first_of(separators, begin);
        std::istringstream s(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        // Keeps the point as decimal sign whatever locale the program runs in.
        s.imbue(std::locale::classic());
        if (!(s >> value))
            return false;
        pos = end == std::string::npos ? line.size() : end;
    }
    // Written only once both tokens have parsed, so a false answer leaves the caller's values
    // alone.
    x = values[0];
    y = values[1];
    return true;
}

} // namespace

// --- CReport -------------------------------------------------------------------

CReport::CReport(int32_t programSwitch) : m_programSwitch(programSwitch) {}

CReport::~CReport() = default;

int CReport::AddError(const CStr& text)
{
    // Texts offered while collecting is off are lost; DoError then finds an empty list unless
    // earlier texts remain.
    if (!m_collectErrors)
        return 0;
    m_errors.push_back(text);
    return 1;
}

int CReport::AddErrorId(int textId)
{
    // Tested here as well, so that no text is built from the id just to be dropped.
    if (!m_collectErrors)
        return 0;
    return AddError(CStr(textId));
}

int CReport::AddErrorNoData()
{
    // GetReportClassText is pure virtual here, so this must not be called from a CReport
    // constructor or destructor.
    return AddError(CStr(CStr(u"1001-  INTERNAL ERROR: No sample data items passed to class "),
                         GetReportClassText()));
}

int CReport::AddErrorMemory() { return AddError(CStr(u"1002-  INTERNAL: Memory Exhausted Generating This Report")); }

CReportTableData* AddMessageTable(CReportTypeData& report, const CStr& title, CDataSetColumn& column,
                                  CReportDataItemBase* previous, int32_t spacing)
{
    CReportTableData* table = report.AddTableItem();
    if (!table)
        return nullptr;
    table->SetTitle(title);
    table->SetRect(75, 0, 775, 50, true);
    if (previous)
        table->LinkTo(previous, spacing);
    else
        table->ClearLinks();
    table->SetFlag1(false);
    table->SetShowHeadings(false);
    table->SetFlag2(false);
    STableColumnInfo* info = table->AddColumn(column.GetId(), CStr(), &column);
    // Left has no bit of its own: it is what remains when centred and right are both cleared.
    info->flags = uint8_t(info->flags & ~(STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight));
    info->columnWidth = 500;
    return table;
}

CReportTableData* CReport::DoError(CReportTypeData& report, CReportModel& model, CReportDataItemBase* previous)
{
    CDataSetColumn* column = model.NewColumn();
    // An empty list still yields one row, so the reader sees a message and not a blank table.
    if (m_errors.empty()) {
        column->AddText(CStr(CStr(u"9997- (INTERNAL) "), CStr(u"::DoError called with no errors.")));
    } else {
        for (const CStr& e : m_errors)
            column->AddText(e);
    }
    return AddMessageTable(report, GetErrorTitle(), *column, previous, ErrorTableSpacing);
}

// --- CReportTypeBase -----------------------------------------------------------

CReportTypeBase::CReportTypeBase(CCoordSubset* parent, int32_t programSwitch)
    : CCoordSubset(parent), CReport(programSwitch)
{
}

CReportTypeBase::CReportTypeBase(Hub* hub, const CFileSpec& file, uint16_t subsetId, int32_t programSwitch, int mode)
    : CCoordSubset(hub, file, mode, 0), CReport(programSwitch), m_subsetId(subsetId)
{
}

CReportTypeBase::~CReportTypeBase() = default;

// Passing an empty function restores the default, in which every type is enabled.
void CReportTypeBase::SetOptionQuery(OptionQuery query) { Query() = std::move(query); }

bool CReportTypeBase::HasOptionQuery() { return bool(Query()); }

bool CReportTypeBase::IsEnabled() const
{
    const OptionQuery& q = Query();
    return q ? q(GetProgramSwitch()) : true;
}

uint32_t CReportTypeBase::GetDefaultCurveColor(int index)
{
    static constexpr uint8_t kColors[16][3] = {
        {224, 0, 0},   {0, 128, 0},   {0, 0, 225},     {0, 128, 128}, {128, 0, 128}, {128, 128, 0},
        {0, 0, 0},     {128, 128, 128}, {0, 255, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 0},
        {0, 128, 128}, {128, 0, 128}, {0, 255, 0},     {0, 0, 128},
    };
    // The mask wraps the index into the table: 16 gives entry 0, and -1 gives entry 15.
    const uint8_t* c = kColors[index & 15];
    // Red goes into the lowest byte: {224, 0, 0} becomes 0x0000E0 and {0, 0, 225} becomes
    // 0xE10000.
    return uint32_t(c[0]) | (uint32_t(c[1]) << 8) | (uint32_t(c[2]) << 16);
}

// Markers repeat after 9 and colour entries after 16, so the same pair of both returns only after
// 144 curves.
int CReportTypeBase::GetDefaultCurveMarker(uint16_t index) { return index % 9; }

void CReportTypeBase::SetTableColumnFormat(STableColumnInfo& info, const SNumberFormat& format)
{
    ::SetTableColumnFormat(info, format);
}

void CReportTypeBase::SkipLegacyPlotRecord(std::istream& in)
{
    // The two texts are either string records or fixed fields of 80 bytes. Both forms end with the
    // same 8 bytes, so the fixed form takes 168 in all. The values are dropped; only the stream
    // position matters.
    if (IsStringRecord(in)) {
        CStr a, b;
        a.Read(in);
        b.Read(in);
    } else {
        char text[80];
        in.read(text, sizeof text);
        in.read(text, sizeof text);
    }
    NBinary::Get<int32_t>(in);
    NBinary::Get<int16_t>(in);
    NBinary::Get<int16_t>(in);
}

// Appends to xs and ys without clearing them, and `maximum` counts what xs already held. Lines
// without two numbers are passed over. A `stop` of -1 means no limit. False means a bad start
// position or stop value; finding no pairs still answers true.
bool CReportTypeBase::ReadNumberPairs(std::istream& in, std::vector<double>& xs, std::vector<double>& ys,
                                      size_t maximum, int64_t stop)
{
    std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1) || stop < -1)
        return false;
    std::istream::pos_type accepted = start;
    char buffer[kLineBuffer];
    while (in.good() && xs.size() < maximum) {
        in.getline(buffer, kLineBuffer);
        if (in.fail())
            break; // no line, or a line longer than the buffer
        double x = 0, y = 0;
        bool ok = ParsePair(std::string(buffer), x, y);
        // tellg would answer -1 with the end flag set, so the flag is remembered, cleared, and set
        // again below when the input ended.
        bool atEnd = in.eof();
        in.clear();
        std::istream::pos_type here = in.tellg();
        if (ok) {
            xs.push_back(x);
            ys.push_back(y);
            accepted = here;
        }
        // With stop 100, a pair line ending at 104 is kept and the stream stays at 104. If that
        // line held no pair, the stream goes back to just after the last pair.
        if (stop != -1 && int64_t(here) > stop) {
            in.seekg(accepted);
            break;
        }
        if (atEnd) {
            in.setstate(std::ios::eofbit);
            break;
        }
    }
    return true;
}

// Maps report ids to text ids, several sharing one label: 103 and 2001 both give 3403. In the
// ranges below, 105 gives 3405, 2004 gives 3429, and 2010 gives the numbered user report text with
// 4.
CStr CReportTypeBase::ReportIdText(int id)
{
    int text = kTextUnknown;
    switch (id) {
    case 100: case 2000: text = 3400; break;
    case 101: case 1002: case 2018: text = 3401; break;
    case 102: case 1000: text = 3402; break;
    case 103: case 2001: text = 3403; break;
    case 104: case 1004: case 2002: text = 3404; break;
    case 112: case 1003: case 2019: text = 3412; break;
    case 113: case 1005: text = 3413; break;
    case 114: case 1006: text = 3414; break;
    case 124: case 1008: case 2017: text = 3424; break;
    case 125: text = 3425; break;
    case 1001: text = 3426; break;
    case 1007: text = 3427; break;
    default:
        if ((id >= 105 && id <= 111) || (id >= 115 && id <= 123))
            text = id + 3300;
        else if (id >= 2003 && id <= 2006)
            text = 3428 + (id - 2003);
        else if (id >= 2007 && id <= 2016)
            return CStr(wformat(CStr(kTextUserReport)) % (id - 2006));
        break;
    }
    return CStr(text);
}

CStr CReportTypeBase::ScaleEnumText(int value)
{
    // Values 2 and 3 reuse the texts of 0 and 1, each paired with "2".
    switch (value) {
    case 0: return CStr(kTextRangeStart);
    case 1: return CStr(kTextRangeEnd);
    case 2:
        return NMeta::CallLabel(
            NMeta::MakeLabelPair(NMeta::LabelFunctionFromTextId(kTextRangeStart), NMeta::LabelFunctionFromText(CStr(u"2"))));
    case 3:
        return NMeta::CallLabel(
            NMeta::MakeLabelPair(NMeta::LabelFunctionFromTextId(kTextRangeEnd), NMeta::LabelFunctionFromText(CStr(u"2"))));
    default: return CStr(kTextUnknown);
    }
}
