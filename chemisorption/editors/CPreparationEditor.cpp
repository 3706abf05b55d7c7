#include "chemisorption/editors/CPreparationEditor.h"

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUnitsType.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace preparation_editor_cpp {
constexpr uint16_t kPrepViewLockMask = 4;
constexpr int kPrepTextRatePer = 1452;
constexpr uint16_t kPrepStateViewOnly = 1;
constexpr uint16_t kPrepStateLocked = 4;

bool SameGasText(const CTaskBase* a, const CTaskBase* b)
{
    return a && b && a->Gas().GetDescription().Text() == b->Gas().GetDescription().Text();
}
} // namespace preparation_editor_cpp
using namespace preparation_editor_cpp;

CPreparationEditor::CPreparationEditor(CContainer* container, CPreparationOptions& options,
                                       CAnalysisConditions& conditions)
    : CMMIEditor(TemplateId, container, &options, conditions.GetHub(), conditions.GetFileSpec()),
      m_options(options), m_conditions(conditions), m_tasks(options.GetTaskList())
{
    options.PushSnapshot();
    const uint16_t standard = StandardMask();
    auto add = [this](CMMField* field, uint16_t mask) {
        AddField(field);
        AddLockableField(field, mask);
        return field;
    };
    auto* pretreatment = new CMMCheckField(PretreatmentSwitch, &options.PretreatmentSwitch());
    add(pretreatment, standard);
    add(new CMMStaticField(14338), standard);
    m_gasPicker = new CLocalAdsorptiveCombo(GasPicker, &options.GetGas());
    m_gasPicker->ResetGasTableOnPick = true;
    add(m_gasPicker, standard);
    options.GetEvacuation().CreateSubEditor(this, standard);
    m_listSwitch = new CMMCheckField(TaskListSwitch, &options.TaskListSwitch());
    add(m_listSwitch, standard);
    m_list = new CMMListBoxField(TaskList);
    // The row chosen in the list only points at a task: choosing one (also
    // the end row chosen as the page opens) changes nothing to save.
    m_list->SetMarksViewModified(false);
    AddField(m_list);
    m_edit = new CMMButtonField(EditButton);
    add(m_edit, kPrepViewLockMask);
    m_insert = new CMMButtonField(InsertButton);
    add(m_insert, standard);
    m_delete = new CMMButtonField(DeleteButton);
    add(m_delete, standard);
    m_clear = new CMMButtonField(ClearButton);
    add(m_clear, standard);
    for (CMMField* f : {static_cast<CMMField*>(m_list), static_cast<CMMField*>(m_edit),
                        static_cast<CMMField*>(m_insert), static_cast<CMMField*>(m_delete),
                        static_cast<CMMField*>(m_clear)})
        m_listSwitch->EnableWhenChecked(f);
    for (uint32_t id = 14340; id <= 14345; ++id)
        add(new CMMStaticField(id), kPrepViewLockMask);
    for (uint32_t id : {14346u, 14347u, 14348u, 14349u})
        AddField(new CMMStaticField(id));
    AttachFields();
    if (!options.IsOptionSet(NChemiOption::PretreatmentSwitch))
        pretreatment->Show(false);
    m_edit->SubscribeClick(this, &CPreparationEditor::OnEdit, EditButton);
    m_list->SubscribeDblClick(this, &CPreparationEditor::OnEdit, TaskList);
    m_insert->SubscribeClick(this, &CPreparationEditor::OnInsert, InsertButton);
    m_delete->SubscribeClick(this, &CPreparationEditor::OnDelete, DeleteButton);
    m_clear->SubscribeClick(this, &CPreparationEditor::OnClear, ClearButton);
    m_list->SubscribeSelChange(this, &CPreparationEditor::OnSelectionChanged, TaskList);
    // A row is its number (under "No.", at the list's left edge), then its
    // task's columns under the headings Task, Gas, Temp., Rate and Time.
    if (auto* box = dynamic_cast<plat::ListBox*>(m_list->GetWnd())) {
        std::vector<const plat::Window*> headings;
        for (int id = 14341; id <= 14345; ++id)
            headings.push_back(GetDlgItem(id));
        box->SetTabStopsUnder(headings);
    }
    Hub* hub = Binding().GetHub();
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    if (hub && hub->Ask(&Binding(), GetHubKey(), &request) == 1) {
        ApplyLockMask(request.m_value, true);
        if (request.m_value == kPrepStateLocked)
            m_list->Enable(false);
        if (request.m_value == kPrepStateViewOnly) {
            m_editMode = false;
            if (plat::Window* button = GetDlgItem(int(EditButton)))
                button->SetText(CStr(TextViewButton).Text());
            if (options.TaskListSwitch() != 0) {
                m_list->Enable(true);
                m_edit->Enable(true);
            }
        }
    }
    RefreshList();
    SetUnitLabels();
}

CPreparationEditor::~CPreparationEditor() = default;

uint16_t CPreparationEditor::StandardMask() const
{
    return m_conditions.GetSubsetOptions().GetOption(NChemiOption::LockMask5) != 0 ? 5 : 7;
}

bool CPreparationEditor::IsEnabledButton(CMMButtonField* button) const
{
    return button && button->GetWnd() && button->GetWnd()->IsEnabled();
}

void CPreparationEditor::SelectRow(int row)
{
    if (m_list && m_list->GetWnd())
        m_list->SetCurSel(row < 0 ? m_list->GetCount() - 1 : row, true);
}

void CPreparationEditor::RefreshList()
{
    if (!m_list || !m_list->GetWnd())
        return;
    m_list->ResetContent();
    for (uint16_t i = 0; i < m_tasks.GetCount(); ++i)
        m_tasks.GetAt(i)->FormatListRow(*m_list, i);
    m_list->AddString(CStr());
    if (m_remembered < 0) {
        m_remembered = m_tasks.GetCount();
        SelectRow(m_remembered);
    }
}

void CPreparationEditor::SetUnitLabels()
{
    auto label = [this](uint32_t id, const CStr& text) {
        if (plat::Window* w = GetDlgItem(int(id)))
            w->SetText(text.Text());
    };
    const CStr temperature = DTaskTemperature().GetUnitsText();
    label(14346, CStr((wformat(u"(%s)") % temperature).str()));
    label(14347, CStr((wformat(u"(%s/%s)") % temperature % CStr(kPrepTextRatePer)).str()));
    label(14349, CStr((wformat(u"(%s)") % DPressureAbs().GetUnitsText()).str()));
}

void CPreparationEditor::OnUnitsChanged()
{
    SetUnitLabels();
    const int row = m_remembered;
    RefreshList();
    SelectRow(row);
}

void CPreparationEditor::UpdateAllFields()
{
    if (m_refreshing) {
        CMMIEditor::UpdateAllFields();
        return;
    }
    m_refreshing = true;
    RefreshList();
    if (m_remembered >= 0)
        AutoInsertEvacuations();
    CMMIEditor::UpdateAllFields();
    RefreshList();
    SelectRow(m_remembered);
    m_refreshing = false;
}

void CPreparationEditor::AutoInsertEvacuations()
{
    const int k = m_remembered;
    if (!m_editMode || k < 0 || k >= m_tasks.GetCount())
        return;
    int s = m_list ? m_list->GetCurSel() : -1;
    if (m_tasks.GetCount() < MaxTasks) {
        int second = k + 1;
        if (InsertEvacuationIfNeeded(k)) {
            SetModified(true);
            if (s >= k)
                ++s;
            second = k + 2;
        }
        if (InsertEvacuationIfNeeded(second)) {
            SetModified(true);
            if (s >= second)
                ++s;
        }
    }
    RefreshList();
    SelectRow(s);
}

bool CPreparationEditor::NeedsEvacuationBefore(int index) const
{
    if (index <= 0 || index >= m_tasks.GetCount())
        return false;
    const CTaskBase* before = m_tasks.GetAt(uint16_t(index - 1));
    const CTaskBase* task = m_tasks.GetAt(uint16_t(index));
    auto free = [](const CTaskBase* t) { return t->GetTaskKind() == TaskEvacuation || t->GetTaskKind() == TaskLeak; };
    return !free(before) && !free(task) && !SameGasText(before, task);
}

bool CPreparationEditor::InsertDefaultEvacuation(int index)
{
    auto* evacuation = new EvacuationTask(&m_conditions);
    if (!m_tasks.InsertAt(evacuation, uint16_t(index))) {
        delete evacuation;
        return false;
    }
    m_remembered = index;
    EditTask(index);
    RefreshList();
    SelectRow(index);
    return true;
}

bool CPreparationEditor::InsertEvacuationIfNeeded(int index)
{
    if (!NeedsEvacuationBefore(index))
        return false;
    return InsertDefaultEvacuation(index);
}

bool CPreparationEditor::EnsureEvacuationBeforeLeak(int index)
{
    const CTaskBase* task = m_tasks.GetAt(uint16_t(index));
    if (!task || task->GetTaskKind() != TaskLeak)
        return false;
    const CTaskBase* before = index > 0 ? m_tasks.GetAt(uint16_t(index - 1)) : nullptr;
    if (!before || before->GetTaskKind() != TaskEvacuation)
        return InsertDefaultEvacuation(index);
    const CTaskBase* next = m_tasks.GetAt(uint16_t(index + 1));
    if (next && next->GetTaskKind() == TaskLeak)
        InsertDefaultEvacuation(index + 1);
    return false;
}

bool CPreparationEditor::EditTask(int index)
{
    bool editable = true;
    if (auto* sample = dynamic_cast<CChemStatSample*>(m_conditions.GetParent())) {
        const uint16_t status = sample->GetStatus();
        editable = status != CSampleBase::StatusComplete && status != CSampleBase::StatusEnteredByHand &&
                   status != CSampleBase::StatusStopped;
    }
    CTaskBase* task = index >= 0 ? m_tasks.GetAt(uint16_t(index)) : nullptr;
    if (!task) {
        CUserMessage().ErrorById(ErrorBadIndex, GetWnd());
        return false;
    }
    m_options.PushSnapshot();
    const CTaskBase* before = index > 0 ? m_tasks.GetAt(uint16_t(index - 1)) : nullptr;
    const CTaskBase* after = m_tasks.GetAt(uint16_t(index + 1));
    STaskEditArgs args;
    args.parent = GetWnd();
    args.editable = editable;
    args.maxTemperature = CAnalysisConditions::GetMaximumTaskTemperature(m_conditions);
    args.sampleFile = m_conditions.GetFileSpec();
    args.previousGas = before ? &before->Gas() : nullptr;
    args.nextGas = after ? &after->Gas() : nullptr;
    args.previousKind = before ? before->GetTaskKind() : uint16_t(TaskAnalysis);
    args.nextKind = after ? after->GetTaskKind() : uint16_t(TaskAnalysis);
    if (task->Edit(args) != 0) {
        m_options.RestoreSnapshot();
        m_options.DropSnapshot();
        return false;
    }
    m_options.DropSnapshot();
    UpdateAllFields();
    SetModified(true);
    return true;
}

int CPreparationEditor::OnEdit(zEvent*)
{
    if (!IsEnabledButton(m_edit))
        return 1;
    const int row = m_list->GetCurSel();
    if (row < 0) {
        CUserMessage().ErrorById(ErrorNoSelection, GetWnd());
        return 1;
    }
    if (row >= m_tasks.GetCount())
        return 1;
    m_remembered = row;
    EditTask(row);
    return 1;
}

int CPreparationEditor::OnInsert(zEvent*)
{
    if (!IsEnabledButton(m_insert))
        return 1;
    int chosen = -1;
    CTaskSelector selector(GetWnd(), m_options, &chosen);
    if (!selector.RunModal() || selector.IsCancelled() || chosen < 0)
        return 1;
    if (m_tasks.GetCount() >= MaxTasks) {
        CUserMessage().ErrorById(ErrorTooMany, GetWnd());
        return 1;
    }
    const int index = m_tasks.GetCount() == 0 ? 0 : m_list->GetCurSel();
    if (index < 0 || index > m_tasks.GetCount()) {
        CUserMessage().ErrorById(ErrorNoSelection, GetWnd());
        return 1;
    }
    const CTaskBase* prototype = GetFilledTaskCatalogue().GetAt(uint16_t(chosen));
    if (!prototype)
        return 1;
    CTaskBase* task = prototype->Clone(&m_conditions);
    if (!m_tasks.InsertAt(task, uint16_t(index))) {
        delete task;
        return 1;
    }
    task->FormatListRow(*m_list, index);
    m_remembered = index;
    if (EditTask(index)) {
        SetModified(true);
        if (m_tasks.GetCount() < MaxTasks && EnsureEvacuationBeforeLeak(index))
            m_remembered = index + 1;
        RefreshList();
        SelectRow(m_remembered + 1);
    } else {
        m_tasks.RemoveAt(uint16_t(index));
        RefreshList();
        SelectRow(index);
    }
    return 1;
}

int CPreparationEditor::OnDelete(zEvent*)
{
    if (!IsEnabledButton(m_delete))
        return 1;
    const int count = m_tasks.GetCount();
    const int index = m_list->GetCurSel();
    if (index == count)
        return 1;
    if (index < 0 || index > count || count == 0) {
        CUserMessage().ErrorById(ErrorNoSelection, GetWnd());
        return 1;
    }
    const CTaskBase* task = m_tasks.GetAt(uint16_t(index));
    if (task->GetTaskKind() == TaskEvacuation && index < count - 1) {
        const CTaskBase* next = m_tasks.GetAt(uint16_t(index + 1));
        const CTaskBase* before = index > 0 ? m_tasks.GetAt(uint16_t(index - 1)) : nullptr;
        if (next->GetTaskKind() == TaskLeak && (!before || before->GetTaskKind() != TaskEvacuation)) {
            CStr name;
            next->GetTaskName(name);
            CUserMessage().Error(CStr((wformat(CStr(ErrorLeakNeedsEvacuation)) % name).str()), GetWnd());
            return 1;
        }
        if (before && before->GetTaskKind() != TaskEvacuation && next->GetTaskKind() != TaskEvacuation &&
            !SameGasText(before, next)) {
            CUserMessage().ErrorById(ErrorGasesNeedEvacuation, GetWnd());
            return 1;
        }
    }
    m_tasks.RemoveAt(uint16_t(index));
    SetModified(true);
    const CTaskBase* now = m_tasks.GetAt(uint16_t(index));
    if (now && now->GetTaskKind() == TaskLeak)
        EnsureEvacuationBeforeLeak(index);
    else
        InsertEvacuationIfNeeded(index);
    RefreshList();
    SelectRow(index);
    return 1;
}

int CPreparationEditor::OnClear(zEvent*)
{
    if (!IsEnabledButton(m_clear))
        return 1;
    if (CUserMessage().AskYesNoById(QuestionClear, GetWnd()) != CUserMessage::AnswerYes)
        return 1;
    m_tasks.SetDefaults();
    m_remembered = -1;
    RefreshList();
    SetModified(true);
    return 1;
}

int CPreparationEditor::OnSelectionChanged(zEvent*)
{
    if (!IsEnabledButton(m_edit))
        return 1;
    const int row = m_list->GetCurSel();
    const CTaskBase* task = row >= 0 ? m_tasks.GetAt(uint16_t(row)) : nullptr;
    if (!task)
        return 1;
    CStr description;
    task->Describe(description);
    if (plat::Window* w = GetDlgItem(int(Description)))
        w->SetText(description.Text());
    m_remembered = row;
    return 1;
}

void CPreparationEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    if (request && key.id == m_key.id && key.text.Equals(m_key.text) &&
        request->m_carrier == CBaseRequest::CarrierCode && request->m_code == StatusChangedCode && m_list)
        m_list->Enable(static_cast<CodeRequest*>(request)->m_value != kPrepStateLocked);
    CMMIEditor::OnDataNotify(key, argument);
}

// --- CTaskSelector ----------------------------------------------------------------------

CTaskSelector::CTaskSelector(plat::Window* owner, CPreparationOptions&, int* chosen)
    : CMMFormDialog(owner, TemplateId), m_chosen(chosen)
{
}

bool CTaskSelector::OnInitDialog()
{
    m_list = new CMMListBoxField(CPreparationEditor::TaskList);
    AddField(m_list);
    if (!CMMFormDialog::OnInitDialog())
        return false;
    const CTaskList& catalogue = GetFilledTaskCatalogue();
    for (uint16_t i = 0; i < catalogue.GetCount(); ++i) {
        CStr name;
        catalogue.GetAt(i)->GetTaskName(name);
        m_list->AddString(name);
    }
    m_list->SubscribeDblClick(this, &CTaskSelector::OnDoubleClick, CPreparationEditor::TaskList);
    return true;
}

int CTaskSelector::OnDoubleClick(zEvent*)
{
    OnOK();
    return 1;
}

void CTaskSelector::OnOK()
{
    if (m_chosen && m_list)
        *m_chosen = m_list->GetCurSel();
    CMMFormDialog::OnOK();
}
