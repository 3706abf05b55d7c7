#include "app/ShellReports.h"
#include "platform/os/AsciiCase.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "services/CDefaults.h"
#include "app/CExportOptions.h"
#include "files/CFileManager.h"
#include "foundation/CLogger.h"
#include "foundation/CTimeStamp.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "files/CReportDest.h"

namespace {

constexpr int kShellTextListTitle = 1676;
constexpr int kShellTextAuditTitle = 3674;
constexpr int kShellTextInstLogTitle = 2260;
constexpr int32_t kShellTableLeft = 75;
constexpr int32_t kShellTableRight = 775;

std::function<bool(const CFileSpec&)>& ListFilesStatusQuery()
{
    static std::function<bool(const CFileSpec&)> query;
    return query;
}
std::function<CStr(int)>& ListFilesStatusText()
{
    static std::function<CStr(int)> provider;
    return provider;
}

CStr ShellReportProgramName()
{
    if (auto* app = plat::Application::Instance())
        return CStr::FromUtf8(app->Name());
    return CStr();
}

// The model with one report; the header filled when the report has one.
CReportTypeData* StartShellReport(CReportModel& model, const CStr& title, const CStr& headerText,
                                  const std::function<void(CReportHeaderData&)>& instrument)
{
    model.SetTitle(title);
    CReportTypeData* report = model.AddReport(title);
    if (!report)
        return nullptr;
    if (CReportHeaderData* header = report->AddHeaderItem()) {
        header->SetHeaderText(headerText);
        header->SetProgramCell(ShellReportProgramName());
        if (instrument)
            instrument(*header);
        header->SetPageCell(1);
    }
    return report;
}

void SetShellColumn(CReportColumnTable& table, int index, int heading, int32_t width, bool flag4)
{
    if (heading)
        table.SetHeading(index, CStr(heading));
    if (STableColumnInfo* info = table.GetColumnInfo(index)) {
        info->columnWidth = width;
        info->flags = uint8_t(info->flags & ~(STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight));
        if (flag4)
            info->flags |= STableColumnInfo::AlignRight;
    }
}

// "03/02/2021 02:05:07 PM" (or a two-digit year, as the log writes it) into
// local time.
bool ParseAuditStamp(const std::string& text, int64_t& out)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char marker[3] = {};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2s%n", &month, &day, &year, &hour, &minute,
                    &second, marker, &consumed) != 7 ||
        size_t(consumed) != text.size())
        return false;
    const std::string slash = text.substr(0, text.find(' '));
    const size_t yearDigits = slash.size() - slash.rfind('/') - 1;
    if (yearDigits == 2)
        year += year < 69 ? 2000 : 1900;
    else if (yearDigits != 4)
        return false;
    const char m0 = plat::AsciiUpper(marker[0]), m1 = plat::AsciiUpper(marker[1]);
    if ((m0 != 'A' && m0 != 'P') || m1 != 'M' || hour < 1 || hour > 12 || month < 1 || month > 12 || day < 1 ||
        day > 31 || minute > 59 || second > 60)
        return false;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = (hour % 12) + (m0 == 'P' ? 12 : 0);
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    const std::time_t tt = std::mktime(&t);
    if (tt == std::time_t(-1))
        return false;
    out = int64_t(tt);
    return true;
}

// The UTF-16 text of a file, its byte order from the byte-order mark
// (big-endian without one).
std::u16string ReadUtf16File(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool little = false;
    size_t start = 0;
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
        little = true;
        start = 2;
    } else if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF) {
        start = 2;
    }
    std::u16string text;
    text.reserve((bytes.size() - start) / 2);
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const uint8_t a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        text.push_back(little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
    }
    return text;
}

} // namespace

namespace NListFilesSeams {
void SetStatusTypeQuery(std::function<bool(const CFileSpec&)> query) { ListFilesStatusQuery() = std::move(query); }
void SetStatusTextProvider(std::function<CStr(int)> provider) { ListFilesStatusText() = std::move(provider); }
bool IsStatusTypeQuerySet() { return bool(ListFilesStatusQuery()); }
bool IsStatusTextProviderSet() { return bool(ListFilesStatusText()); }
} // namespace NListFilesSeams

// ---- list of files ----

void FillListFilesTable(CReportColumnTable& table, const std::vector<CFileSpec>& paths)
{
    const int headings[6] = {2289, 2290, 2261, 2262, 1674, 1675};
    const int32_t widths[6] = {40, 200, 80, 80, 200, 100};
    const bool flag4[6] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i)
        SetShellColumn(table, i, headings[i], widths[i], flag4[i]);

    CFileManager* manager = CFileManager::GetApp();
    bool anyStatus = false;
    int row = 0;
    for (const CFileSpec& path : paths) {
        CTimeStamp changed;
        changed.Clear();
        if (manager)
            if (const uint32_t* time = manager->GetFileTime(path))
                changed.SetFromTime64(int64_t(*time));
        CStr status;
        if (ListFilesStatusQuery() && ListFilesStatusQuery()(path)) {
            anyStatus = true;
            const CStr value = manager ? manager->GetFileAttribute(path, 3) : CStr();
            const int number = std::atoi(value.ToUtf8().c_str());
            status = ListFilesStatusText() ? ListFilesStatusText()(number) : CStr(std::to_string(number));
        }
        const CStr description = manager ? manager->GetFileAttribute(path, 4) : CStr();
        table.AddText(0, CStr(wformat(u"%d") % ++row));
        table.AddText(1, path.GetFileName());
        table.AddText(2, changed.IsEmpty() ? CStr() : changed.FormatLocaleDate());
        table.AddText(3, changed.IsEmpty() ? CStr() : changed.FormatLocaleTime());
        table.AddText(4, description);
        table.AddText(5, status);
    }
    if (!anyStatus) {
        STableColumnInfo* status = table.GetColumnInfo(5);
        if (status) {
            status->flags = uint8_t(status->flags & ~STableColumnInfo::Visible);
            const int32_t half = status->columnWidth / 2;
            if (STableColumnInfo* name = table.GetColumnInfo(1))
                name->columnWidth += half;
            if (STableColumnInfo* description = table.GetColumnInfo(4))
                description->columnWidth += half;
        }
    }
}

std::shared_ptr<CReportModel> ShowListFilesReport(const CStr& title, const std::vector<CFileSpec>& paths,
                                                  const CReportDest& destination)
{
    plat::WaitCursor wait;
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* report = StartShellReport(*model, CStr(kShellTextListTitle), title, nullptr);
    if (!report)
        return model;
    CReportColumnTable table;
    CReportDataItemBase* previous = nullptr;
    table.Create(report, previous, CStr(kShellTextListTitle), 6, kShellTableLeft, kShellTableRight, *model);
    FillListFilesTable(table, paths);
    table.Release();
    CFileSpec file;
    if (!paths.empty())
        file = paths.front();
    file.SetName(CStr(u"List"));
    NReportSeams::OpenReportFrame(CLogger::MainWindow(), model, destination, file);
    return model;
}

// ---- audit trail ----

bool ParseAuditLine(const CStr& line, SAuditLine& out)
{
    const int d = line.FindChar(u' ');
    if (d < 0)
        return false;
    const int f = line.FindChar(u' ', d + 1);
    if (f < 0)
        return false;
    int g = line.FindChar(u' ', f + 1);
    if (g < 0)
        g = line.GetLength();
    if (!ParseAuditStamp(line.Left(g).ToUtf8(), out.stamp))
        return false;
    out.date = line.Left(d);
    out.time = line.Mid(d + 1, g - d - 1);
    // Two blanks stand between the time stamp and the message.
    out.text = g + 2 <= line.GetLength() ? line.Mid(g + 2, line.GetLength() - g - 2) : CStr();
    return true;
}

std::vector<SAuditLine> ReadAuditTrail(const CFileSpec& logFile, int64_t startTime)
{
    std::vector<SAuditLine> rows;
    const std::u16string text = ReadUtf16File(logFile.GetNativePath());
    SAuditLine last;
    bool haveLast = false;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find(u'\n', begin);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string raw = text.substr(begin, end - begin);
        if (!raw.empty() && raw.back() == u'\r')
            raw.pop_back();
        begin = end + 1;
        SAuditLine line;
        if (ParseAuditLine(CStr(raw), line)) {
            last = line;
            haveLast = true;
        } else {
            // A continuation of the message before: its time stamp.
            if (!haveLast || raw.empty())
                continue;
            line = last;
            line.text = CStr(raw);
        }
        if (line.stamp >= startTime)
            rows.push_back(line);
    }
    return rows;
}

std::shared_ptr<CReportModel> ShowAuditTrailReport(const CReportDest& destination, int64_t startTime)
{
    plat::WaitCursor wait;
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* report = StartShellReport(*model, CStr(kShellTextAuditTitle), CStr(kShellTextAuditTitle), nullptr);
    if (!report)
        return model;
    CReportColumnTable table;
    CReportDataItemBase* previous = nullptr;
    table.Create(report, previous, CStr(u" "), 8, kShellTableLeft, kShellTableRight, *model);
    SetShellColumn(table, 0, 2261, 70, false);
    SetShellColumn(table, 1, 2262, 100, false);
    SetShellColumn(table, 2, 2264, 400, false);
    CFileSpec logFile;
    CFileSpec program;
    if (CDefaults* defaults = CDefaults::Get()) {
        logFile = defaults->GetProfileSpec();
        logFile.SetExtension(CStr(u"LOG"));
        program.SetFolder(defaults->GetProgramFolder());
    }
    for (const SAuditLine& row : ReadAuditTrail(logFile, startTime)) {
        table.AddText(0, row.date);
        table.AddText(1, row.time);
        table.AddText(2, row.text);
    }
    table.Release();
    program.SetName(CStr(u"audit-trail"));
    NReportSeams::OpenReportFrame(CLogger::MainWindow(), model, destination, program);
    return model;
}

// ---- instrument log ----

std::shared_ptr<CReportModel> ShowInstrumentLogReport(const std::vector<CStr>& dates,
                                                      const std::vector<CStr>& times,
                                                      const std::vector<CStr>& categories,
                                                      const std::vector<CStr>& numbers,
                                                      const std::vector<CStr>& texts, const CFileSpec& settingsFile,
                                                      const CReportDest& destination, const CStr& serial,
                                                      int unitNumber)
{
    plat::WaitCursor wait;
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* report =
        StartShellReport(*model, CStr(kShellTextInstLogTitle), CStr(kShellTextInstLogTitle), [&](CReportHeaderData& h) {
            // The program cell names the program already: the instrument
            // cell holds the unit alone (its serial number and number).
            h.SetInstrumentCell(CStr(), serial, unitNumber, 0);
        });
    if (!report)
        return model;
    const bool withNumbers = !numbers.empty();
    CReportColumnTable table;
    CReportDataItemBase* previous = nullptr;
    table.Create(report, previous, CStr(u" "), 8, kShellTableLeft, kShellTableRight, *model);
    SetShellColumn(table, 0, 2261, 70, false);
    SetShellColumn(table, 1, 2262, 100, false);
    SetShellColumn(table, 2, 2263, withNumbers ? 130 : 100, false);
    SetShellColumn(table, 3, 2264, withNumbers ? 370 : 400, false);
    for (size_t i = 0; i < dates.size(); ++i) {
        CStr category = i < categories.size() ? categories[i] : CStr();
        if (i < numbers.size() && !numbers[i].IsEmpty())
            category.Append(CStr(wformat(u" %-8s") % numbers[i]));
        table.AddText(0, dates[i]);
        table.AddText(1, i < times.size() ? times[i] : CStr());
        table.AddText(2, category);
        table.AddText(3, i < texts.size() ? texts[i] : CStr());
    }
    table.Release();
    NReportSeams::OpenReportFrame(CLogger::MainWindow(), model, destination, settingsFile);
    return model;
}
