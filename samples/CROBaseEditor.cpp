#include "samples/CROBaseEditor.h"

#include "platform/listitems/ListItemHeight.h"

#include "files/CFileTypeData.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUserMessage.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportOptionsBase.h"

namespace {
CROBaseEditor::PictureChooser& ThePictureChooser()
{
    static CROBaseEditor::PictureChooser chooser;
    return chooser;
}
constexpr int kGraphicFileLimit = 41;
constexpr uint32_t kGraphicEditStyle = 0x10100;
constexpr int kReportOptionsReadMode = 3;
constexpr int32_t kReportOptionsDocKind = 4;
} // namespace

void CROBaseEditor::SetPictureChooser(PictureChooser chooser) { ThePictureChooser() = std::move(chooser); }

CROBaseEditor::CROBaseEditor(int templateId, CReportOptionsBase* options, CContainer* container)
    : CMMIEditor(templateId, container, options, options ? options->GetHub() : nullptr,
                 options ? options->GetFileSpec() : CFileSpec()),
      m_options(options)
{
    if (m_options && GetWnd())
        BuildFields();
}

CROBaseEditor::~CROBaseEditor() = default;

bool CROBaseEditor::HasControl(uint32_t id) { return GetWnd() && GetWnd()->GetDlgItem(int(id)) != nullptr; }

// The fields and their rules; the holders' lock mask; the flags' states;
// the values shown; the check list.
void CROBaseEditor::BuildFields()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo optionsFolder =
        files ? files->GetDirectoryInfoForDocKind(kReportOptionsDocKind) : FallbackSelectorInfo();
    m_fileCombo = new CFileSelectComboField(FileCombo, &optionsFolder, &m_options->Description(),
                                            CFileTypeData::FindByDocKind(kReportOptionsDocKind).mask, true, CStr());
    AddField(m_fileCombo);
    m_fileCombo->SubscribeSelChange(this, &CROBaseEditor::OnFileChosen, FileCombo);
    m_list = new CMMCheckListBoxField(ReportList);
    AddField(m_list);
    m_list->SubscribeCheckToggled(this, &CROBaseEditor::OnCheckToggled, ReportList);
    m_list->SubscribeSelChange(this, &CROBaseEditor::OnListSelectionChanged, ReportList);
    m_list->SubscribeDblClick(this, &CROBaseEditor::OnEdit, ReportList);
    auto* edit = new CMMButtonField(EditButton);
    AddField(edit);
    edit->SubscribeClick(this, &CROBaseEditor::OnEdit, EditButton);
    if (HasControl(OverlayButton)) {
        auto* overlays = new CMMButtonField(OverlayButton);
        AddField(overlays);
        overlays->SubscribeClick(this, &CROBaseEditor::OnOverlays, OverlayButton);
    }
    CMMTextEditField* titleEdit = nullptr;
    if (HasControl(TitleEdit)) {
        titleEdit = new CMMTextEditField(TitleEdit, &m_options->TitleText(), CReportOptionsBase::TitleLimit);
        AddField(titleEdit);
    }
    if (HasControl(TitleCheck)) {
        m_titleCheck = new CMMCheckField(TitleCheck, reinterpret_cast<short*>(&m_options->TitleFlag()));
        AddField(m_titleCheck);
        if (titleEdit)
            m_titleCheck->EnableWhenChecked(titleEdit);
    }
    std::vector<CMMField*> graphicFields;
    if (HasControl(GraphicEdit)) {
        m_graphicEdit = new CMMTextEditField(GraphicEdit, &m_options->GraphicFile(), kGraphicFileLimit,
                                             kGraphicEditStyle, 0, 0);
        graphicFields.push_back(m_graphicEdit);
    }
    if (HasControl(GraphicBrowse)) {
        auto* browse = new CMMButtonField(GraphicBrowse);
        browse->SubscribeClick(this, &CROBaseEditor::OnPicture, GraphicBrowse);
        graphicFields.push_back(browse);
    }
    if (HasControl(HeightEdit))
        graphicFields.push_back(new CMMNumericEditField<double>(HeightEdit, &m_options->BitmapHeight(), HeightLabel,
                                                                HeightUnits));
    if (HasControl(WidthEdit))
        graphicFields.push_back(
            new CMMNumericEditField<double>(WidthEdit, &m_options->BitmapWidth(), WidthLabel, WidthUnits));
    if (HasControl(GraphicExtra))
        graphicFields.push_back(new CMMButtonField(GraphicExtra));
    for (CMMField* f : graphicFields)
        AddField(f);
    if (HasControl(GraphicCheck)) {
        m_graphicCheck = new CMMCheckField(GraphicCheck, reinterpret_cast<short*>(&m_options->GraphicFlag()));
        AddField(m_graphicCheck);
        for (CMMField* f : graphicFields)
            m_graphicCheck->EnableWhenChecked(f);
    }
    AttachFields();
    QueryLockMask();
    ApplyFlagStates();
    UpdateAllFields();
    EnableControl(EditButton, false);
}

int CROBaseEditor::ApplyLockMask(uint16_t mask, bool leaveOthers)
{
    const int count = CMMIEditor::ApplyLockMask(mask, leaveOthers);
    ApplyFlagStates();
    return count;
}

void CROBaseEditor::OnDataNotify(const HubKey& key, intptr_t request)
{
    CMMIEditor::OnDataNotify(key, request);
    ApplyFlagStates();
}

void CROBaseEditor::ApplyFlagStates()
{
    if (!m_options->IsTitleShown())
        EnableControl(TitleEdit, false);
    if (!m_options->IsGraphicShown())
        for (uint32_t id : {uint32_t(GraphicEdit), uint32_t(GraphicBrowse), uint32_t(HeightEdit),
                            uint32_t(WidthEdit), uint32_t(GraphicExtra)})
            EnableControl(id, false);
}

void CROBaseEditor::FillReportList()
{
    if (!m_list)
        return;
    m_list->ResetContent();
    const CReportListBase& list = m_options->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        CReportTypeBase* type = list.GetAt(i);
        if (!type || !type->IsEnabled())
            continue;
        const int item = m_list->AddItemWithData(type->GetName(), i, false);
        if (item >= 0 && m_list->IsCreated()) {
            m_list->SetCheck(item, m_options->IsSelectedAt(i) ? 1 : 0);
            // Each item is as high as its own text in the list's font.
            plat::SetListItemHeight(*m_list, item, plat::MeasureListItemText(*m_list, type->GetName().Text()));
        }
    }
}

void CROBaseEditor::UpdateAllFields()
{
    CMMIEditor::UpdateAllFields();
    if (!m_list || !m_list->IsCreated())
        return;
    const int current = m_list->GetCaretIndex();
    FillReportList();
    if (current >= 0 && current < m_list->GetCount())
        m_list->SetCurSel(current, true);
}

CReportTypeBase* CROBaseEditor::CurrentReportType()
{
    const int item = m_list ? m_list->GetCurSel() : -1;
    if (item < 0 || item >= m_list->GetCount())
        return nullptr;
    const uint32_t index = m_list->GetItemData(item);
    if (index >= m_options->GetReportList().GetCount())
        return nullptr;
    return m_options->GetReportList().GetAt(uint16_t(index));
}

int CROBaseEditor::OnFileChosen(zEvent*)
{
    CFileSpec chosen;
    if (m_fileCombo && m_fileCombo->GetFile(chosen) && !chosen.IsEmpty())
        LoadOptionsFrom(chosen);
    return 0;
}

int CROBaseEditor::OnCheckToggled(zEvent*)
{
    CReportTypeBase* type = CurrentReportType();
    if (!type)
        return 0;
    const int item = m_list->GetCurSel();
    const bool checked = m_list->IsItemChecked(item);
    if (checked != m_options->IsSelectedAt(uint16_t(m_list->GetItemData(item)))) {
        if (checked)
            m_options->SelectReport(type->GetKindCode());
        else
            m_options->DeselectReport(type->GetKindCode());
        SetModified(true);
    }
    return 0;
}

int CROBaseEditor::OnListSelectionChanged(zEvent*)
{
    CReportTypeBase* type = CurrentReportType();
    EnableControl(EditButton, type && type->HasOptions());
    return 0;
}

// The report type's options in a child of the editor frame: the child that
// shows them already comes to the front, else a new child holds them.
int CROBaseEditor::OnEdit(zEvent*)
{
    CReportTypeBase* type = CurrentReportType();
    if (!type || !type->HasOptions() || type->GetOptionsTemplateId() == 0 || !m_container)
        return 0;
    const int shown = m_container->FindChild(type->GetOptionsTemplateId());
    if (shown >= 0) {
        m_container->ShowChild(shown, true);
        return 0;
    }
    const int opened = m_container->OpenChild(this, type);
    CContainer* child = m_container->GetChildContainer(opened);
    if (!child)
        return 0;
    type->Edit(child);
    m_container->LayoutChild(opened);
    return 0;
}

int CROBaseEditor::OnPicture(zEvent*)
{
    if (!ThePictureChooser())
        return 0;
    const CFileSpec chosen = ThePictureChooser()();
    if (chosen.IsEmpty())
        return 0;
    m_options->GraphicFile() = chosen.GetFullPath();
    if (m_graphicEdit)
        m_graphicEdit->UpdateControl();
    SetModified(true);
    return 0;
}

int CROBaseEditor::OnOverlays(zEvent*)
{
    if (m_options->GetOverlayList().Edit())
        SetModified(true);
    return 0;
}

bool CROBaseEditor::LoadOptionsFrom(const CFileSpec& file)
{
    if (file.IsEmpty())
        return false;
    if (!m_options->ReadFrom(file, kReportOptionsReadMode)) {
        CUserMessage().FileErrorForSpec(m_options->GetFileError(), file);
        return false;
    }
    if (m_container)
        m_container->UpdateAllViews();
    else
        UpdateAllFields();
    SetModified(true);
    return true;
}
