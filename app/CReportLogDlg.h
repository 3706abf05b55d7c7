#pragma once
// The log report dialog: a start date (a date picker in place of control
// 1000 of the template, read as the date it holds, whatever digits the
// user's locale shows it in) and where the report goes. Used by the instrument
// log view (template 1267) and by the audit-trail command (caption text
// 3674, no unit). With a unit the start is kept under "LogStartDate" of the
// unit's section. The copies box is a number field of 1 to 9, read as the
// user's locale writes numbers; a text that is no such number is marked and
// keeps the dialog open.

#include <cstdint>
#include <memory>

#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "platform/datepicker/DatePicker.h"
#include "files/CReportDest.h"

class CInstConfigBase;

class CReportLogDlg : public CMMFormDialog {
public:
    static constexpr int64_t DefaultSpan = 2678400; // 31 days
    static constexpr int IdDate = 1000, IdScreen = 1260, IdPrinter = 1261, IdCopies = 1262;
    static constexpr unsigned short MaxCopies = 9;

    CReportLogDlg(plat::Window* parent, int templateId, CReportDest& destination,
                  std::shared_ptr<CInstConfigBase> unit = nullptr);
    CReportLogDlg(plat::Window* parent, int templateId, int captionTextId, CReportDest& destination,
                  std::shared_ptr<CInstConfigBase> unit = nullptr);

    bool OnInitDialog() override;
    bool CanClose() override;
    bool CanCancel() override;

    // The chosen start (seconds since 1970); -1 before OK.
    int64_t GetStartTime() const { return m_startTime; }
    plat::DatePicker& Picker() { return m_picker; }
    CMMNumericEditField<unsigned short>* CopiesField() const { return m_copiesField; }

    // The local midnight of a day (month 1 to 12); false for a date that
    // does not exist (year before 1900, month or day out of range, a day
    // the month does not have).
    static bool StartOfDay(int year, int month, int day, int64_t& time);

private:
    void AddCopiesField();

    CReportDest& m_destination;
    CReportDest m_saved;
    std::shared_ptr<CInstConfigBase> m_unit;
    plat::DatePicker m_picker;
    int64_t m_startTime = -1;
    unsigned short m_copies = 1;
    CMMNumericEditField<unsigned short>* m_copiesField = nullptr;
};

// The main frame's audit-trail command: the dialog, then the report.
void RunAuditTrailCommand(plat::Window* parent);
