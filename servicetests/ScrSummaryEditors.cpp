/*
 * Runs the dialogs that edit a summary report: the report with its two lists, one variable, and
 * one sub-report. The dialogs work directly on the object they are given: the constructor pushes a
 * snapshot, Cancel restores it, and the destructor drops it if one is still held. The Edit and
 * EditWith methods build a dialog on the stack and return the result of its modal run, which the
 * report dialog uses to decide whether a new item is kept. In the report dialog, list 0 is the
 * variables and list 1 the sub-reports, and a row number is also the index in the matching vector.
 * After a change to a vector the rows are refilled, the selection is set and the buttons are
 * updated, in that order. Each dialog's CanClose does the final checks, and the report's repeats
 * the formula checks for all sub-reports.
 */
#include "servicetests/ScrSummaryEditors.h"

#include <map>

#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "platform/window/Dialog.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrShowIfButton.h"
#include "servicetests/CScrRptSummary.h"
#include "servicetests/ScrReportEditors.h"

namespace NScrSummaryEditText {
// Ids of message texts, given either to the ById calls of CUserMessage or to the CStr constructor
// that takes an int.
enum : int {
    DeleteAllQuestion = 2388,
    NoName = 2668,
    BlankInName = 2669,
    FormulaProblem = 2670,
    NoSubName = 2676,
    NoTitle = 2678,
    DuplicateNames = 2679,
    VariablesNamedAlike = 2680,
    VariablesLabelledAlike = 2681,
    SubReportsTitledAlike = 2682,
    SubReportsNamedAlike = 2683,
    SavedAnyway = 2699,
};
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;
} // namespace NScrSummaryEditText

// --- the lists ------------------------------------------------------------------------------------------

CScrSummaryListBox::CScrSummaryListBox(uint32_t controlId, CScrRptSummary& summary, CScrRptSummaryEdit& editor)
    : CMMListBoxField(controlId), m_summary(summary), m_editor(editor)
{
}

// Ctrl with Up or Down moves the selected item instead of the selection. Returning true without
// calling the base keeps the list box from handling the same key as well; other keys go to the
// base unchanged.
bool CScrSummaryListBox::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    if (control && (virtualKey == NScrSummaryEditText::KeyUp || virtualKey == NScrSummaryEditText::KeyDown)) {
        // The box does not store which list it shows, so it finds out by comparing itself with the
        // editor's list 0.
        m_editor.Move(m_editor.GetList(0) == this ? 0 : 1, virtualKey == NScrSummaryEditText::KeyUp ? -1 : 1);
        return true;
    }
    return CMMListBoxField::OnKeyDown(virtualKey, shift, control, alt);
}

// --- the summary report's editor ------------------------------------------------------------------------

CScrRptSummaryEdit::CScrRptSummaryEdit(uint32_t family, plat::Window* parent, CScrRptSummary& summary,
                                       const CScrRecordingSets* recordings)
    : CMessageFormDlg(parent, NScrSummaryIds::ReportTemplate), m_family(family), m_summary(summary),
      m_recordings(recordings)
{
    // Must come before any field can write to the summary, otherwise Cancel would bring back a
    // state that is already edited.
    m_summary.PushSnapshot();
    AddField(new CMMTextEditField(NameId, &m_summary.m_name, 64));
    m_variables = new CScrSummaryListBox(VariablesId, m_summary, *this);
    m_subReports = new CScrSummaryListBox(SubReportsId, m_summary, *this);
    AddField(m_variables);
    AddField(m_subReports);
    for (uint32_t id : {NewVariableId, NewSubReportId, EditVariableId, EditSubReportId, CopyVariableId,
                        CopySubReportId, DeleteVariableId, DeleteSubReportId, DeleteAllVariablesId,
                        DeleteAllSubReportsId, UpVariableId, UpSubReportId, DownVariableId, DownSubReportId}) {
        auto* button = new CMMButtonField(id);
        AddField(button);
        // The id given here is what OnButton switches on, so one handler serves all the buttons. A
        // new button needs an entry in the id list above and a case in OnButton.
        button->SubscribeClick(this, &CScrRptSummaryEdit::OnButton, id);
    }
    m_variables->SubscribeSelChange(this, &CScrRptSummaryEdit::OnSelection, VariablesId);
    m_subReports->SubscribeSelChange(this, &CScrRptSummaryEdit::OnSelection, SubReportsId);
    // A double click is subscribed under the Edit button's id and so takes the same path as that
    // button.
    m_variables->SubscribeDblClick(this, &CScrRptSummaryEdit::OnButton, EditVariableId);
    m_subReports->SubscribeDblClick(this, &CScrRptSummaryEdit::OnButton, EditSubReportId);
}

CScrRptSummaryEdit::~CScrRptSummaryEdit()
{
    // The check lets the destructor run whether or not a snapshot is left at this point.
    if (m_summary.HasSnapshot())
        m_summary.DropSnapshot();
}

// The rows are filled after the base has initialised the dialog. In an empty report row 0 is the
// blank row, so UpdateButtons then turns off everything that needs an item.
bool CScrRptSummaryEdit::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    Refill();
    m_variables->SetCurSel(0, false);
    m_subReports->SetCurSel(0, false);
    UpdateButtons();
    return answer;
}

void CScrRptSummaryEdit::OnCancel()
{
    if (m_summary.HasSnapshot())
        m_summary.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

// Counts the items, not the rows: the box has one row more, the blank one, whose index equals this
// count.
int CScrRptSummaryEdit::Count(int list) const
{
    return int(list == 0 ? m_summary.m_variables.size() : m_summary.m_subReports.size());
}

// Rebuilds both boxes from the vectors, even when just one has changed. The old selection is put
// back by number, not by item, so callers that insert, delete or move set the selection again
// afterwards.
void CScrRptSummaryEdit::Refill()
{
    for (int list = 0; list < 2; ++list) {
        CMMListBoxField* box = GetList(list);
        // Read before ResetContent, which empties the box.
        const int selection = box->GetCurSel();
        box->ResetContent();
        if (list == 0)
            for (const auto& v : m_summary.m_variables)
                box->AddString(v->m_name);
        else
            for (const auto& s : m_summary.m_subReports)
                box->AddString(s->m_title);
        // The blank last row gives the user a place to select for appending; see New.
        box->AddString(CStr());
        box->SetCurSel(selection, false);
    }
}

// With three items, row 0 allows Down but not Up, row 1 both, and row 2 Up but not Down. Row 3 is
// the blank row and, like no selection (-1), turns off all five buttons of that list. The New and
// Delete All buttons are not touched here.
void CScrRptSummaryEdit::UpdateButtons()
{
    for (int list = 0; list < 2; ++list) {
        const int at = GetList(list)->GetCurSel();
        const int count = Count(list);
        const bool on = at >= 0 && at < count;
        EnableControl(list == 0 ? UpVariableId : UpSubReportId, count >= 2 && at >= 1 && at < count);
        EnableControl(list == 0 ? DownVariableId : DownSubReportId, count >= 2 && at >= 0 && at <= count - 2);
        EnableControl(list == 0 ? EditVariableId : EditSubReportId, on);
        EnableControl(list == 0 ? CopyVariableId : CopySubReportId, on);
        EnableControl(list == 0 ? DeleteVariableId : DeleteSubReportId, on);
    }
}

// Inserts before the selected item, or at the end when the blank row or nothing is selected. The
// item joins the vector after its dialog was accepted; on Cancel the unique_ptr destroys it and
// the report stays as it was.
void CScrRptSummaryEdit::New(int list)
{
    CMMListBoxField* box = GetList(list);
    const int selection = box->GetCurSel();
    const int at = selection >= 0 && selection < Count(list) ? selection : Count(list);
    if (list == 0) {
        auto v = std::make_unique<CScrRptSummaryVar>(m_family, &m_summary, m_recordings);
        if (!v->Edit(this, m_recordings))
            return;
        m_summary.m_variables.insert(m_summary.m_variables.begin() + at, std::move(v));
    } else {
        auto s = std::make_unique<CScrSummarySubRpt>(m_family, &m_summary, m_recordings);
        if (!s->EditWith(this, m_recordings))
            return;
        m_summary.m_subReports.insert(m_summary.m_subReports.begin() + at, std::move(s));
    }
    Refill();
    // Selects the row after the new item. With three items and row 1 selected, the new one becomes
    // row 1 and the earlier selection is row 2. From the blank row 3, the new item becomes row 3
    // and the blank row 4 is selected, so repeated use appends in order.
    box->SetCurSel(at + 1, false);
    UpdateButtons();
}

void CScrRptSummaryEdit::Edit(int list)
{
    CMMListBoxField* box = GetList(list);
    const int at = box->GetCurSel();
    // Also catches a double click on the blank row, which no disabled button prevents.
    if (at < 0 || at >= Count(list))
        return;
    const bool ok = list == 0 ? m_summary.m_variables[size_t(at)]->Edit(this, m_recordings)
                              : m_summary.m_subReports[size_t(at)]->EditWith(this, m_recordings);
    if (!ok)
        return;
    // The edit may have changed the name or title shown in the row.
    Refill();
    box->SetCurSel(at, false);
    UpdateButtons();
}

// Puts the clone directly after its source and selects it. Variables that share a name stop the
// report dialog from closing, so a copied variable needs a name of its own before OK.
void CScrRptSummaryEdit::Copy(int list)
{
    CMMListBoxField* box = GetList(list);
    const int at = box->GetCurSel();
    if (at < 0 || at >= Count(list))
        return;
    if (list == 0)
        m_summary.m_variables.insert(m_summary.m_variables.begin() + at + 1, m_summary.m_variables[size_t(at)]->Clone());
    else
        m_summary.m_subReports.insert(m_summary.m_subReports.begin() + at + 1,
                                      m_summary.m_subReports[size_t(at)]->Clone());
    Refill();
    box->SetCurSel(at + 1, false);
    UpdateButtons();
}

void CScrRptSummaryEdit::Delete(int list)
{
    CMMListBoxField* box = GetList(list);
    const int at = box->GetCurSel();
    if (at < 0 || at >= Count(list))
        return;
    if (list == 0)
        m_summary.m_variables.erase(m_summary.m_variables.begin() + at);
    else
        m_summary.m_subReports.erase(m_summary.m_subReports.begin() + at);
    Refill();
    // The row number stays, so the following item becomes the selected one. After deleting row 2
    // of three items, row 2 is the blank row and Delete is turned off.
    box->SetCurSel(at, false);
    UpdateButtons();
}

// The question is asked even when the list is empty. Afterwards row 0 is the blank row.
void CScrRptSummaryEdit::DeleteAll(int list)
{
    CUserMessage question;
    question.AskYesNoById(NScrSummaryEditText::DeleteAllQuestion, this);
    if (!question.IsYes())
        return;
    if (list == 0)
        m_summary.m_variables.clear();
    else
        m_summary.m_subReports.clear();
    Refill();
    GetList(list)->SetCurSel(0, false);
    UpdateButtons();
}

// Swaps the item with its neighbour; direction is -1 for up and 1 for down. The selection follows
// the item, so repeated moves carry the same one along.
void CScrRptSummaryEdit::Move(int list, int direction)
{
    CMMListBoxField* box = GetList(list);
    const int at = box->GetCurSel();
    const int count = Count(list);
    const int to = at + direction;
    // The limits are checked again here because Ctrl with an arrow key arrives without passing
    // through the buttons' enabled state. On the last item, moving down gives to == count, the
    // blank row, and is refused.
    if (count < 2 || at < 0 || at >= count || to < 0 || to >= count)
        return;
    if (list == 0)
        std::swap(m_summary.m_variables[size_t(at)], m_summary.m_variables[size_t(to)]);
    else
        std::swap(m_summary.m_subReports[size_t(at)], m_summary.m_subReports[size_t(to)]);
    Refill();
    box->SetCurSel(to, false);
    UpdateButtons();
}

int CScrRptSummaryEdit::OnButton(zEvent* event)
{
    // A missing event becomes id 0, which is meant to fall through to the default.
    switch (event ? event->id : 0) {
    case NewVariableId: New(0); break;
    case NewSubReportId: New(1); break;
    case EditVariableId: Edit(0); break;
    case EditSubReportId: Edit(1); break;
    case CopyVariableId: Copy(0); break;
    case CopySubReportId: Copy(1); break;
    case DeleteVariableId: Delete(0); break;
    case DeleteSubReportId: Delete(1); break;
    case DeleteAllVariablesId: DeleteAll(0); break;
    case DeleteAllSubReportsId: DeleteAll(1); break;
    case UpVariableId: Move(0, -1); break;
    case UpSubReportId: Move(1, -1); break;
    case DownVariableId: Move(0, 1); break;
    case DownSubReportId: Move(1, 1); break;
    default: break;
    }
    return 1;
}

int CScrRptSummaryEdit::OnSelection(zEvent*)
{
    UpdateButtons();
    return 1;
}

namespace {

// The lines of the elements whose keys occur more than once, in key order,
// under a header; empty when no key repeats.
CStr DuplicateList(const std::vector<std::pair<CStr, CStr>>& keyed, int header)
{
    // Keys are compared as exact UTF-16 text, so "Rate" and "rate" are different, while two empty
    // keys count as a repeat. Keys a, b, a give two lines for a and none for b.
    std::map<std::u16string, std::vector<CStr>> byKey;
    for (const auto& [key, line] : keyed)
        byKey[key.Text()].push_back(line);
    CStr lines;
    for (const auto& [key, found] : byKey)
        if (found.size() > 1)
            for (const CStr& line : found)
                lines = lines + line + CStr(u"\r\n");
    // Returning the empty text without a header lets CanClose use IsEmpty as its test for "no
    // duplicates".
    if (lines.IsEmpty())
        return lines;
    return CStr(header) + CStr(u"\r\n") + lines + CStr(u"\r\n");
}

} // namespace

// Sorts the problems by weight. Equal variable names and formula problems keep the dialog open;
// equal labels, sub-report titles or sub-report names produce a warning and the dialog closes.
// When it stays open, the message holds just the blocking problems.
bool CScrRptSummaryEdit::CanClose()
{
    using namespace NScrSummaryEditText;
    if (!CMessageFormDlg::CanClose())
        return false;
    std::vector<std::pair<CStr, CStr>> names, labels, titles, subNames;
    for (const auto& v : m_summary.m_variables) {
        names.emplace_back(v->m_name, v->m_name);
        // The first part is compared and the second is shown, so equal labels are reported by the
        // variables' names. Equal sub-report names are likewise reported by title.
        labels.emplace_back(v->m_label, v->m_name);
    }
    for (const auto& s : m_summary.m_subReports) {
        titles.emplace_back(s->m_title, s->m_title);
        subNames.emplace_back(s->m_name, s->m_title);
    }
    const CStr d0 = DuplicateList(names, VariablesNamedAlike);
    const CStr d1 = DuplicateList(labels, VariablesLabelledAlike);
    const CStr d2 = DuplicateList(titles, SubReportsTitledAlike);
    const CStr d3 = DuplicateList(subNames, SubReportsNamedAlike);
    CStr formulas;
    for (const auto& s : m_summary.m_subReports) {
        // The formulas are checked against the variables as they are now. A formula accepted in
        // the sub-report's own dialog can fail here because a variable was renamed or deleted
        // since.
        CSymExpressionContextScrFormula context(m_family, m_summary.m_variables, m_recordings, nullptr);
        s->CheckFormula(context, formulas);
    }
    if (d0.IsEmpty() && formulas.IsEmpty()) {
        const CStr warnings = d1 + d2 + d3;
        if (!warnings.IsEmpty()) {
            m_lastProblem = warnings + CStr(u"\r\n") + CStr(SavedAnyway);
            CMMPostErrorDlg dialog(this, m_lastProblem, false, false);
            dialog.RunModal();
        }
        return true;
    }
    const CStr shown = (d0.IsEmpty() ? d0 : CStr(DuplicateNames) + d0) +
                       (formulas.IsEmpty() ? formulas : CStr(FormulaProblem) + formulas);
    m_lastProblem = shown;
    plat::Window* owner = CLogger::MainWindow();
    // Shown modeless, so it outlives this call and cannot be a local object like the warning
    // dialog above. It is deleted here just when its window could not be created.
    auto* dialog = new CMMPostErrorDlg(owner ? owner : this, shown, true, false);
    if (!dialog->CreateModeless(owner ? owner : this))
        delete dialog;
    return false;
}

bool CScrRptSummary::Edit(plat::Window* parent, const CScrRecordingSets* definitions)
{
    CScrRptSummaryEdit editor(m_family, parent, *this, definitions);
    return editor.RunModal();
}

// --- one variable ---------------------------------------------------------------------------------------

CScrRptSummaryVarEdit::CScrRptSummaryVarEdit(uint32_t family, plat::Window* parent, CScrRptSummaryVar& variable,
                                             const CScrRecordingSets* recordings)
    : CMessageFormDlg(parent, NScrSummaryIds::VariableTemplate), m_variable(variable), m_recordings(recordings)
{
    (void)family;
    m_variable.PushSnapshot();
    // The radio field works on a short, so the kind is kept here as 0 or 1 and goes back to
    // m_statKind in CanClose. Any stored kind other than TwoVariable shows as one-variable.
    m_kind = short(m_variable.m_statKind == CScrRptSummaryVar::TwoVariable ? 1 : 0);
    m_recording = new CMMComboBoxField(RecordingId);
    AddField(m_recording);
    AddField(new CMMTextEditField(NameId, &m_variable.m_name, 64));
    AddField(new CMMTextEditField(LabelId, &m_variable.m_label, 64));
    AddField(new CMMCheckField(ShowId, &m_variable.m_showInReport));
    auto* decimals = new CMMNumericEditField<short>(DecimalsId, &m_variable.m_decimals, 6, 0);
    decimals->SetRange(0, 9);
    AddField(decimals);
    AddField(new CMMRadioField(OneVariableId, TwoVariableId, &m_kind));
    m_recording->SubscribeSelChange(this, &CScrRptSummaryVarEdit::OnRecordingChosen, RecordingId);
}

CScrRptSummaryVarEdit::~CScrRptSummaryVarEdit()
{
    if (m_variable.HasSnapshot())
        m_variable.DropSnapshot();
}

bool CScrRptSummaryVarEdit::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    m_recording->ResetContent();
    // A recording name that is not among the known ones gets a row of its own, so the variable's
    // present value can still be shown and kept. Without any recordings it is the sole entry.
    if (!m_recordings || !m_recordings->Find(m_variable.m_recordingName))
        m_recording->AddString(m_variable.m_recordingName);
    for (uint16_t i = 0; m_recordings && i < m_recordings->GetCount(); ++i)
        m_recording->AddString(m_recordings->GetAt(i)->GetName());
    m_recording->SelectString(m_variable.m_recordingName, false);
    const CScrRecordingSet* definition = m_recordings ? m_recordings->Find(m_variable.m_recordingName) : nullptr;
    // Both sub-editors are made whatever the kind is, each on its own selection in the variable;
    // ApplyStatKind then disables the unused one. The definition is null when the recording is
    // unknown.
    m_single = new CNoviceRpt1DStatSubEditor(m_variable.m_family, this, definition, m_variable.m_single,
                                             &m_variable.m_singleStat, true);
    m_pair = new CNoviceRpt2DStatSubEditor(m_variable.m_family, this, definition, m_variable.m_pair,
                                           &m_variable.m_pairStat, true);
    // Each radio button is subscribed under its own id, which is how OnKindChosen tells them
    // apart.
    if (auto* kind = dynamic_cast<CMMRadioField*>(FindField(OneVariableId)))
        for (CMMRadioButton* button : kind->Buttons())
            button->SubscribeClick(this, &CScrRptSummaryVarEdit::OnKindChosen, uint32_t(button->GetId()));
    // The sub-editors were added after the base had initialised the dialog, so the fields are
    // updated once more.
    UpdateAllFields();
    ApplyStatKind();
    return answer;
}

// Brings the enabled state of both sub-editors and the related template controls in line with
// m_kind. It must run again after anything that changes m_kind or refreshes the sub-editors.
void CScrRptSummaryVarEdit::ApplyStatKind()
{
    const bool single = m_kind == 0;
    if (m_single) {
        if (single)
            m_single->EnableAll();
        else
            m_single->DisableAll();
    }
    if (m_pair) {
        if (single)
            m_pair->DisableAll();
        else
            m_pair->EnableAll();
    }
    for (int id : {2325, 2326, 2327, 1582})
        EnableControl(uint32_t(id), single);
    for (int id = 2328; id <= 2332; ++id)
        EnableControl(uint32_t(id), !single);
}

int CScrRptSummaryVarEdit::OnKindChosen(zEvent* event)
{
    // Takes the kind from the clicked button's id, so ApplyStatKind works with the new choice at
    // once.
    if (event)
        m_kind = short(event->id == TwoVariableId ? 1 : 0);
    ApplyStatKind();
    return 1;
}

int CScrRptSummaryVarEdit::OnRecordingChosen(zEvent*)
{
    const int at = m_recording->GetCurSel();
    if (at < 0)
        return 1;
    // Written to the variable immediately, not on OK; Cancel depends on the snapshot to undo it.
    m_variable.m_recordingName = m_recording->GetItemText(at);
    const CScrRecordingSet* definition = m_recordings ? m_recordings->Find(m_variable.m_recordingName) : nullptr;
    // Both sub-editors get the new definition, including the disabled one, so a later switch of
    // kind offers the channels of the right recording. Their channel and statistic choices start
    // again.
    if (m_single)
        m_single->SetDefinition(definition);
    if (m_pair)
        m_pair->SetDefinition(definition);
    ApplyStatKind();
    return 1;
}

void CScrRptSummaryVarEdit::OnCancel()
{
    if (m_variable.HasSnapshot())
        m_variable.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

bool CScrRptSummaryVarEdit::CanClose()
{
    using namespace NScrSummaryEditText;
    if (!CMessageFormDlg::CanClose())
        return false;
    if (m_variable.m_name.IsEmpty()) {
        CUserMessage().ErrorById(NoName, this);
        return false;
    }
    // A position of 0 counts too, so a leading blank is refused like one in the middle.
    if (m_variable.m_name.FindChar(u' ') >= 0) {
        CUserMessage().ErrorById(BlankInName, this);
        return false;
    }
    // The sub-editors keep the channel ids of their choices in the
    // variable's selections.
    m_variable.m_statKind = m_kind == 1 ? CScrRptSummaryVar::TwoVariable : CScrRptSummaryVar::OneVariable;
    // An empty label takes the name. This also keeps several unlabelled variables from being
    // reported as labelled alike when the report closes.
    if (m_variable.m_label.IsEmpty())
        m_variable.m_label = m_variable.m_name;
    return true;
}

bool CScrRptSummaryVar::Edit(plat::Window* parent, const CScrRecordingSets* recordings)
{
    CScrRptSummaryVarEdit editor(m_family, parent, *this, recordings);
    return editor.RunModal();
}

// --- one sub-report -------------------------------------------------------------------------------------

CScrSummarySubRptEdit::CScrSummarySubRptEdit(uint32_t family, plat::Window* parent, CScrSummarySubRpt& subReport,
                                             const CScrRecordingSets* recordings)
    : CMessageFormDlg(parent, NScrSummaryIds::SubReportTemplate), m_subReport(subReport), m_recordings(recordings)
{
    (void)family;
    m_subReport.PushSnapshot();
    AddField(new CMMTextEditField(TitleId, &m_subReport.m_title, 64));
    AddField(new CScrShowIfButton(m_subReport, this));
    AddField(new CMMTextEditField(NameId, &m_subReport.m_name, 64));
    AddField(new CMMTextEditField(FormulaId, &m_subReport.m_formula, 255));
    AddField(new CMMTextEditField(UnitsId, &m_subReport.m_units, 64));
    auto* decimals = new CMMNumericEditField<short>(DecimalsId, &m_subReport.m_decimals, 6, 0);
    decimals->SetRange(0, 9);
    AddField(decimals);
    for (uint32_t k = 0; k < 4; ++k) {
        // Each of the four limits uses three consecutive ids: check box, value, message. For k = 2
        // these are LimitBase + 6, + 7 and + 8, so the template's controls must keep this order.
        auto* check = new CMMCheckField(LimitBase + 3 * k, &m_subReport.m_limitOn[k]);
        auto* value = new CMMNumericEditField<double>(LimitBase + 1 + 3 * k, &m_subReport.m_limitValue[k], 10, 4);
        value->SetRange(-999999.9999, 999999.9999);
        auto* message = new CMMTextEditField(LimitBase + 2 + 3 * k, &m_subReport.m_limitMessage[k], 255);
        AddField(check);
        AddField(value);
        AddField(message);
        // Ties the value and the message to the check box, so they can be used while their limit
        // is switched on.
        check->EnableWhenChecked(value);
        check->EnableWhenChecked(message);
    }
}

CScrSummarySubRptEdit::~CScrSummarySubRptEdit()
{
    if (m_subReport.HasSnapshot())
        m_subReport.DropSnapshot();
}

void CScrSummarySubRptEdit::OnCancel()
{
    if (m_subReport.HasSnapshot())
        m_subReport.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

// Stops at the first problem, in the order title, name, formula. Unlike the report's check, it
// looks at this one formula, and its error box is shown before the method returns.
bool CScrSummarySubRptEdit::CanClose()
{
    using namespace NScrSummaryEditText;
    if (!CMessageFormDlg::CanClose())
        return false;
    if (m_subReport.m_title.IsEmpty()) {
        CUserMessage().ErrorById(NoTitle, this);
        return false;
    }
    if (m_subReport.m_name.IsEmpty()) {
        CUserMessage().ErrorById(NoSubName, this);
        return false;
    }
    CSymExpressionContextScrFormula context = m_subReport.MakeContext(m_recordings, nullptr);
    CStr problems;
    m_subReport.CheckFormula(context, problems);
    if (!problems.IsEmpty()) {
        CUserMessage().Error(CStr(FormulaProblem) + problems, this);
        return false;
    }
    return true;
}

bool CScrSummarySubRpt::EditWith(plat::Window* parent, const CScrRecordingSets* recordings)
{
    CScrSummarySubRptEdit editor(m_family, parent, *this, recordings);
    return editor.RunModal();
}

// Callers here have a single recording set, while the dialog needs the whole collection, so that
// is taken from the set's owner. Without a set, the collection stored in the sub-report is used.
bool CScrSummarySubRpt::Edit(plat::Window* parent, const CScrRecordingSet* definition)
{
    return EditWith(parent, definition ? definition->GetOwner() : m_recordings);
}
