#include "app/CReportLogDlg.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "app/ShellReports.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/window/Controls.h"

namespace {
constexpr int kTextBadStartDate = 3365;
constexpr int kTextAuditTrailCaption = 3674;
} // namespace

CReportLogDlg::CReportLogDlg(plat::Window* parent, int templateId, CReportDest& destination,
                             std::shared_ptr<CInstConfigBase> unit)
    : CMMFormDialog(parent, templateId), m_destination(destination), m_saved(destination), m_unit(std::move(unit))
{
    AddCopiesField();
}

CReportLogDlg::CReportLogDlg(plat::Window* parent, int templateId, int captionTextId, CReportDest& destination,
                             std::shared_ptr<CInstConfigBase> unit)
    : CMMFormDialog(parent, templateId, CStr(captionTextId)), m_destination(destination), m_saved(destination),
      m_unit(std::move(unit))
{
    AddCopiesField();
}

void CReportLogDlg::AddCopiesField()
{
    // The copies are typed as every number of the program is: one rule in
    // every locale ("1,5" or "12abc" is no number of copies, not 1 or 12).
    const unsigned short copies = m_destination.GetCopies();
    m_copies = copies >= 1 && copies <= MaxCopies ? copies : 1;
    m_copiesField = new CMMNumericEditField<unsigned short>(IdCopies, &m_copies, 8, 0);
    m_copiesField->SetRange(1, MaxCopies);
    AddField(m_copiesField);
}

bool CReportLogDlg::OnInitDialog()
{
    const bool result = CMMFormDialog::OnInitDialog();
    plat::Rect place{70, 7, 200, 27};
    if (plat::Window* placeholder = GetDlgItem(IdDate)) {
        place = placeholder->GetRect();
        placeholder->Destroy();
    }
    m_picker.CreatePicker(this, IdDate, place);

    int64_t start = int64_t(std::time(nullptr)) - DefaultSpan;
    if (m_unit) {
        char def[32];
        std::snprintf(def, sizeof def, "%" PRId64, start);
        CStr text;
        m_unit->ReadUnitString(CStr(u"LogStartDate"), text, CStr(def), nullptr, 0);
        start = std::strtoll(text.ToUtf8().c_str(), nullptr, 10);
    }
    if (start > 0) {
        const std::time_t t = std::time_t(start);
        std::tm local{};
        if (localtime_r(&t, &local))
            m_picker.SetDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    if (auto* screen = GetDlgItemAs<plat::Button>(IdScreen))
        screen->SetCheck(m_destination.GetKind() == 1 ? 0 : 1);
    if (auto* printer = GetDlgItemAs<plat::Button>(IdPrinter))
        printer->SetCheck(m_destination.GetKind() == 1 ? 1 : 0);
    return result;
}

bool CReportLogDlg::StartOfDay(int year, int month, int day, int64_t& time)
{
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    const std::time_t converted = std::mktime(&local);
    // A day the month does not have (02/30) would roll over: refused.
    if (converted == std::time_t(-1) || local.tm_mday != day || local.tm_mon != month - 1)
        return false;
    time = int64_t(converted);
    return true;
}

bool CReportLogDlg::CanClose()
{
    if (!CMMFormDialog::CanClose())
        return false;
    // The destination part: screen or printer with 1 to 9 copies; copies
    // that are no such number keep the dialog open with the box marked.
    if (m_copiesField && m_copiesField->IsCreated()) {
        unsigned short n = 0;
        if (m_copiesField->GetValue(n) != 0) {
            m_copiesField->SetError(false, m_copiesField->Validate(), true);
            m_copiesField->Repaint();
            m_copiesField->SetFocus();
            return false;
        }
        m_destination.SetCopies(n);
    }
    if (auto* printer = GetDlgItemAs<plat::Button>(IdPrinter))
        if (m_destination.GetKind() <= 1)
            m_destination.SetKind(printer->GetCheck() ? 1 : 0);

    // The picker's date, not its text: the text is in the user's digits
    // (Arabic-Indic ones under an Arabic locale), and a text the picker
    // does not take as a date gives none.
    int year = 0, month = 0, day = 0;
    int64_t time = 0;
    if (!m_picker.GetDate(year, month, day) || !StartOfDay(year, month, day, time)) {
        CUserMessage().Error(CStr(kTextBadStartDate), this);
        return false;
    }
    m_startTime = time;
    if (m_unit && time >= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%" PRId64, time);
        m_unit->WriteUnitString(CStr(u"LogStartDate"), CStr(text));
    }
    return true;
}

bool CReportLogDlg::CanCancel()
{
    m_destination = m_saved;
    return true;
}

void RunAuditTrailCommand(plat::Window* parent)
{
    CReportDest destination(0, CFileSpec(), 1, 1, 0, 1);
    CReportLogDlg dlg(parent, 1267, kTextAuditTrailCaption, destination);
    if (dlg.RunModal())
        ShowAuditTrailReport(destination, dlg.GetStartTime());
}
