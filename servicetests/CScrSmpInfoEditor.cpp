/*
 * Ties the controls for a script sample's information to the sample's own record, so that the
 * fields work on that record directly. The import and save handlers ask for a file and pass it to
 * ImportFrom or SaveAsFile, which also work on a file given by another caller.
 * CScrSmpInfoSubEditor binds a smaller set of the same controls for a page that belongs to a view.
 */
#include "servicetests/CScrSmpInfoEditor.h"

#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrAnalysisCondEditor.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSampleInfo.h"

// A null sample, or one without script information, gives an editor with no fields: the base gets
// a null record and the body stops at once. The fields are given pointers into m_info, so it must
// outlive them.
CScrSmpInfoEditor::CScrSmpInfoEditor(CScrSample* sample, CContainer* container)
    : CMMIEditor(TemplateId, container, sample ? sample->GetScriptInformation() : nullptr,
                 sample ? sample->GetHub() : nullptr, sample ? sample->GetFileSpec() : CFileSpec()),
      m_sample(sample), m_info(sample ? sample->GetScriptInformation() : nullptr)
{
    if (!m_info)
        return;
    AddField(new CMMTextEditField(Description1, &m_info->DescriptionRef(1), 51));
    AddField(new CMMTextEditField(Description2, &m_info->DescriptionRef(2), 41));
    AddField(new CMMTextEditField(Comment, &m_info->CommentRef(), 0));
    auto* prefix = new CMMTextEditField(Prefix, &m_info->ShortCodeRef(), PrefixChars);
    AddField(prefix);
    AddLockableField(prefix, 7);
    // The check field works through a pointer to short, so m_confirm has to keep the size of a
    // short.
    AddField(new CMMCheckField(Confirm, reinterpret_cast<short*>(&m_info->m_confirm)));
    auto* number = new CMMNumericEditField<uint16_t>(Number, &m_info->m_number, 5, 0);
    number->SetRange(1, 5000);
    AddField(number);
    auto* comment = new CMMButtonField(AddCommentButton);
    auto* import = new CMMButtonField(ImportButton);
    auto* saveAs = new CMMButtonField(SaveAsButton);
    AddField(comment);
    AddField(import);
    AddField(saveAs);
    AddLockableField(import, 7);
    // Attached once the whole set has been added; the values are put into the controls at the end
    // by UpdateAllFields.
    AttachFields();
    comment->SubscribeClick(this, &CScrSmpInfoEditor::OnAddComment, AddCommentButton);
    import->SubscribeClick(this, &CScrSmpInfoEditor::OnImport, ImportButton);
    saveAs->SubscribeClick(this, &CScrSmpInfoEditor::OnSaveAs, SaveAsButton);
    // Description 3 is not used here; the prefix is.
    for (uint32_t id : {uint32_t(Description3), uint32_t(Prompt3)})
        if (plat::Window* w = GetDlgItem(int(id)))
            w->Show(false);
    for (uint32_t id : {uint32_t(Prefix), uint32_t(PrefixLabel)})
        if (plat::Window* w = GetDlgItem(int(id)))
            w->Show(true);
    // The prompt texts come from the record, not from the dialog template.
    if (plat::Window* p = GetDlgItem(int(Prompt1)))
        p->SetText(m_info->GetPrompt(1).Text());
    if (plat::Window* p = GetDlgItem(int(Prompt2)))
        p->SetText(m_info->GetPrompt(2).Text());
    UpdateAllFields();
}

CScrSmpInfoEditor::~CScrSmpInfoEditor() = default;

bool CScrSmpInfoEditor::AddComment()
{
    // Mixing the log with nullptr makes the conditional yield a shared_ptr of its own, so the log
    // stays alive while the prompt is open.
    const std::shared_ptr<CSampleLog>& log = m_info ? m_info->GetSampleLog() : nullptr;
    if (!log)
        return false;
    // A false answer leaves the modified mark as it was.
    if (!log->PromptAddComment(this))
        return false;
    SetModified(true);
    return true;
}

bool CScrSmpInfoEditor::ImportFrom(const CFileSpec& file)
{
    if (!m_sample)
        return false;
    if (!m_sample->CopySettingsFrom(file, 0)) {
        CUserMessage().FileErrorForSpec(m_sample->GetFileError(), file);
        return false;
    }
    // The copy changed the settings behind the controls, so they and the container's views have to
    // be refreshed.
    UpdateAllFields();
    if (CContainer* container = GetContainer())
        container->UpdateAllViews();
    SetModified(true);
    return true;
}

// Success leaves the modified mark untouched; a failed write shows an error and sets it.
bool CScrSmpInfoEditor::SaveAsFile(const CFileSpec& file)
{
    if (!m_sample)
        return false;
    if (m_sample->WriteTo(file))
        return true;
    CUserMessage().ErrorById(TextSaveFailed);
    SetModified(true);
    return false;
}

int CScrSmpInfoEditor::OnAddComment(zEvent*)
{
    AddComment();
    return 1;
}

namespace scr_smp_info_editor {
constexpr int kSampleSelectorKind = 3;
constexpr int kSampleSaveSelectorKind = 15;

// Joins the browse folder and the file pattern, adding a slash only where one is missing. With no
// folder the pattern stands alone.
CStr DialogPath(uint32_t family)
{
    std::u16string folder = CFileSubsystem::GetDirectoryInfo(3).GetBrowseFolder().Text();
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    return CStr(folder) + CScrSample::SamplePattern(family);
}

bool ChooseFile(CScrSample& sample, bool save, plat::Window* parent, CFileSpec& chosen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(save ? kSampleSaveSelectorKind : kSampleSelectorKind);
    settings.LoadTitle(save ? CScrSmpInfoEditor::TextSaveAsTitle : CScrSmpInfoEditor::TextImportTitle);
    settings.LoadOkButtonLabel(save ? CScrSmpInfoEditor::TextSave : CScrSmpInfoEditor::TextChoose);
    settings.SetFileMask(CScrSample::SamplePattern(sample.GetFamily()));
    settings.SetInitialPath(DialogPath(sample.GetFamily()));
    settings.SetMultiSelect(false);
    // An import needs a file that exists, while saving may name a new one.
    settings.SetMustExist(!save);
    CFileSelector selector(settings);
    return RunScrEditorFileDialog(selector, parent, chosen);
}
} // namespace scr_smp_info_editor

// When no file is chosen nothing is imported, and the handler still answers 1.
int CScrSmpInfoEditor::OnImport(zEvent*)
{
    CFileSpec chosen;
    if (m_sample && scr_smp_info_editor::ChooseFile(*m_sample, false, GetWnd(), chosen))
        ImportFrom(chosen);
    return 1;
}

int CScrSmpInfoEditor::OnSaveAs(zEvent*)
{
    CFileSpec chosen;
    if (m_sample && scr_smp_info_editor::ChooseFile(*m_sample, true, GetWnd(), chosen))
        SaveAsFile(chosen);
    return 1;
}

// Binds the two descriptions and the prefix straight to info. The fields are added before the page
// is looked up, so they are there even when the view has no window; only the prompt texts and the
// hiding need the page.
CScrSmpInfoSubEditor::CScrSmpInfoSubEditor(CMMBaseView* view, CScrSampleInfo* info) : CSubEditor(view)
{
    if (!info)
        return;
    AddField(new CMMTextEditField(CScrSmpInfoEditor::Description1, &info->DescriptionRef(1), 51));
    AddField(new CMMTextEditField(CScrSmpInfoEditor::Description2, &info->DescriptionRef(2), 41));
    AddField(new CMMTextEditField(CScrSmpInfoEditor::Prefix, &info->ShortCodeRef(), PrefixChars));
    plat::Window* page = view ? view->GetWnd() : nullptr;
    if (!page)
        return;
    // The prompts label the answers; description 3 is not used here.
    if (plat::Window* p = page->GetDlgItem(int(CScrSmpInfoEditor::Prompt1)))
        p->SetText(info->GetPrompt(1).Text());
    if (plat::Window* p = page->GetDlgItem(int(CScrSmpInfoEditor::Prompt2)))
        p->SetText(info->GetPrompt(2).Text());
    for (uint32_t id : {uint32_t(CScrSmpInfoEditor::Description3), uint32_t(CScrSmpInfoEditor::Prompt3)})
        if (plat::Window* w = page->GetDlgItem(int(id)))
            w->Show(false);
}
