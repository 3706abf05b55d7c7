/*
 * Ties form views to a data object, a container and, for the hub-bound kind, the status of a
 * document. Field errors and modifications are reported to the container, while the undo calls go
 * to the data object, which is looked up anew through GetDataObject because it may be gone.
 * CMMIEditor registers its file with the hub and uses the resulting key both to ask for the lock
 * mask and to recognise status notices; ApplyLockMask turns either into enabled or disabled
 * fields.
 */
#include "forms/Editor.h"

#include "forms/CContainer.h"
#include "forms/CMMField.h"
#include "foundation/CDataContainer.h"
#include "foundation/CUnitsType.h"

namespace {
constexpr int InvalidEntryTextId = 1713;
}

// --- Editor -----------------------------------------------------------------------

Editor::Editor(int templateId, CContainer* container, CDataContainer* data, const plat::Rect& rect)
    : CMMFormView(container, templateId, rect), m_container(container), m_data(data),
      m_invalidText(InvalidEntryTextId)
{
    // The token is taken while the object exists, so that GetDataObject can later tell whether the
    // raw pointer is still good.
    if (m_data)
        m_dataLifetime = m_data->GetLifetime();
    AddTabGuards();
    if (m_container)
        m_container->AddView(this);
}

Editor::~Editor()
{
    // An editor may go without its window being destroyed first (its
    // container deletes its pages): whoever keeps a pointer to it learns
    // that it goes all the same. (Those told already look for a pointer
    // they no longer keep.)
    FireEvent(nullptr, EventFrame, FrameEventClose);
    if (m_container)
        m_container->CloseChildrenOf(this);
}

CDataContainer* Editor::GetDataObject() const
{
    // The shared reference wins while it can be locked. The lock ends on return, so the caller
    // gets a plain pointer that does not keep the object alive.
    if (std::shared_ptr<CDataContainer> locked = m_dataRef.lock())
        return locked.get();
    return m_data && !m_dataLifetime.expired() ? m_data : nullptr;
}

void Editor::SetModified(bool on)
{
    CMMFormView::SetModified(on);
    if (m_container)
        m_container->UpdateButtons(this);
}

void Editor::ShowMessage(const CStr& text)
{
    if (!m_container)
        return;
    // Only an empty text on a form with errors asks for the reason of the error; anything else
    // goes to the status line as it is.
    if (!text.IsEmpty() || !HasErrors()) {
        m_container->SetStatusText(text);
        return;
    }
    // A field in error says why it is (a number that does not read, one
    // outside its range); the editor's own text stands for one that cannot.
    const CMMField* wrong = FirstFieldInError();
    m_container->SetStatusText(wrong && !wrong->GetMessage().IsEmpty() ? wrong->GetMessage() : m_invalidText);
}

void Editor::OnFieldError(CMMField*)
{
    if (m_container)
        m_container->MarkFieldError(this);
}

void Editor::OnFieldErrorCleared(CMMField*)
{
    if (m_container)
        m_container->UpdateButtons(this);
}

void Editor::OnViewDestroying()
{
    // The snapshots are dropped, not restored, so closing keeps what was edited.
    AcceptChanges();
    FireEvent(GetWnd(), EventFrame, FrameEventClose);
}

void Editor::BeginEdit()
{
    if (CDataContainer* data = GetDataObject())
        data->PushSnapshot();
}

void Editor::AcceptChanges()
{
    if (CDataContainer* data = GetDataObject())
        data->ClearSnapshots();
}

bool Editor::CanRevert()
{
    CDataContainer* data = GetDataObject();
    return data && data->HasSnapshot();
}

void Editor::RevertChanges()
{
    if (CanRevert())
        GetDataObject()->RestoreSnapshot();
    UpdateAllFields();
}

void Editor::SetFormSize(int width, int height)
{
    if (!IsCreated())
        return;
    SetScrollSizes(plat::Size{width, height}, plat::Size{0, 0});
}

// --- CMMIEditor ---------------------------------------------------------------------

CMMIEditor::CMMIEditor(int templateId, CContainer* container, CDataContainer* data, Hub* hub, const CFileSpec& file,
                       const plat::Rect& rect)
    : Editor(templateId, container, data, rect), m_binding(hub, this), m_units(std::make_unique<CUnitsList>())
{
    // Without a hub, or with an empty file specification, nothing is registered and the key keeps
    // its default value.
    if (hub && file.DiffersFrom(CFileSpec()))
        m_key = m_binding.Register(0, file.GetFullPath(), 1);
}

CMMIEditor::~CMMIEditor()
{
    m_units.reset();
    // The hub lets go of the binding here, while the key and the lock list that its notices use
    // still exist.
    if (CBaseMMI* b = &m_binding; b->GetHub())
        b->GetHub()->UnregisterAll(b);
}

void CMMIEditor::AddLockableField(CMMField* field, uint16_t mask) { m_lockable.push_back({field, mask}); }

int CMMIEditor::ApplyLockMask(uint16_t mask, bool leaveOthers)
{
    for (const LockEntry& e : m_lockable) {
        if (!e.field)
            continue;
        // One shared bit is enough: with mask 6 a field of mask 2 is disabled, while one of mask 1
        // is enabled or, with leaveOthers, left as it is.
        if (mask & e.mask)
            e.field->Disable();
        else if (!leaveOthers)
            e.field->Enable(true);
    }
    return static_cast<int>(m_lockable.size());
}

void CMMIEditor::QueryLockMask()
{
    Hub* hub = m_binding.GetHub();
    if (!hub)
        return;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    if (hub->Ask(&m_binding, m_key, &request) == 1)
        ApplyLockMask(request.m_value, true);
}

void CMMIEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    if (key.id != m_key.id || !key.text.Equals(m_key.text) || !request)
        return;
    // Checked before the cast below, since m_value is read as part of a CodeRequest.
    if (request->m_carrier != CBaseRequest::CarrierCode || request->m_code != StatusChangedCode)
        return;
    ApplyLockMask(static_cast<CodeRequest*>(request)->m_value, false);
}

// 2 is also what the binding answers when it has no owner; a derived editor can override this to
// answer requests.
int CMMIEditor::OnDataRequest(const HubKey&, CBaseRequest*) { return 2; }
