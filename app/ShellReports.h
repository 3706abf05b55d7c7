#pragma once
// Three small reports of the shell, each a report model with one column
// table shown in a report window: the list of chosen data files, the audit
// trail (the lines of the message log from a start time on) and a unit's
// instrument log as its log view collected it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/FilePath.h"

class CReportDest;
class CReportModel;
class CReportColumnTable;

// Builds the list-files report (title text 1676, header text = title) and
// opens it; the window's file name is the first path named "List".
std::shared_ptr<CReportModel> ShowListFilesReport(const CStr& title, const std::vector<CFileSpec>& paths,
                                                  const CReportDest& destination);
void FillListFilesTable(CReportColumnTable& table, const std::vector<CFileSpec>& paths);

// The audit trail from a start time (64-bit seconds) on.
std::shared_ptr<CReportModel> ShowAuditTrailReport(const CReportDest& destination, int64_t startTime);

// One line of the message log: date, time with its AM/PM marker, the time
// and the message; false when the line does not begin with a time stamp.
struct SAuditLine {
    CStr date;
    CStr time;
    int64_t stamp = 0;
    CStr text;
};
bool ParseAuditLine(const CStr& line, SAuditLine& out);
// The rows of the audit trail of a log file: lines at or after the start;
// a line without a time stamp takes the time of the line before.
std::vector<SAuditLine> ReadAuditTrail(const CFileSpec& logFile, int64_t startTime);

// The instrument-log report from the columns the log view collected (the
// number list may be empty).
std::shared_ptr<CReportModel> ShowInstrumentLogReport(const std::vector<CStr>& dates,
                                                      const std::vector<CStr>& times,
                                                      const std::vector<CStr>& categories,
                                                      const std::vector<CStr>& numbers,
                                                      const std::vector<CStr>& texts, const CFileSpec& settingsFile,
                                                      const CReportDest& destination, const CStr& serial,
                                                      int unitNumber);

// What the list-files report asks of the main frame and the file selector:
// whether a file's type shows a status, and the text of a status value.
namespace NListFilesSeams {
void SetStatusTypeQuery(std::function<bool(const CFileSpec&)> query);
void SetStatusTextProvider(std::function<CStr(int status)> provider);
bool IsStatusTypeQuerySet();
bool IsStatusTextProviderSet();
} // namespace NListFilesSeams
