#pragma once
// Editors: form views that edit one persistent data object inside an editor
// container frame. An Editor reports the state of its fields to the
// container and offers the undo protocol of its data object; a CMMIEditor
// is also bound to the hub, so that status changes of its document made
// elsewhere lock and unlock the fields whose lock mask matches.
//
// Hub notifications carry a request: the argument of Hub::Notify is a
// CBaseRequest pointer (a CodeRequest of code 10 for a status change).

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMFormView.h"
#include "forms/NotifyMMI.h"
#include "foundation/FilePath.h"
#include "foundation/Hub.h"

class CContainer;
class CDataContainer;
class CUnitsList;

// The code of the status-change notification of a document.
constexpr int32_t StatusChangedCode = 10;

class Editor : public CMMFormView {
public:
    Editor(int templateId, CContainer* container, CDataContainer* data, const plat::Rect& rect = {});
    ~Editor() override;

    // Base-view face.
    void SetModified(bool on) override;
    void ShowMessage(const CStr& text) override;
    void OnFieldError(CMMField* field) override;
    void OnFieldErrorCleared(CMMField* field) override;

    // The form view's destroy hook: accepts the changes and raises event 11/16.
    void OnViewDestroying() override;

    virtual void BeginEdit();
    virtual void AcceptChanges();
    virtual bool CanRevert();
    virtual void RevertChanges();
    virtual void SetFormSize(int width, int height);

    // The edited object; null once it is gone (an editor may close after
    // its document did, and must not touch it then).
    CDataContainer* GetDataObject() const;
    void SetDataReference(std::weak_ptr<CDataContainer> data) { m_dataRef = std::move(data); }
    CContainer* GetContainer() const { return m_container; }
    const CStr& GetInvalidEntryText() const { return m_invalidText; }

protected:
    CContainer* m_container;
    std::weak_ptr<CDataContainer> m_dataRef;
    CDataContainer* m_data;
    std::weak_ptr<const void> m_dataLifetime; // of m_data
    CStr m_invalidText;
};

class CMMIEditor : public Editor {
public:
    CMMIEditor(int templateId, CContainer* container, CDataContainer* data, Hub* hub, const CFileSpec& file,
               const plat::Rect& rect = {});
    ~CMMIEditor() override;

    void AddLockableField(CMMField* field, uint16_t mask) override;
    // Asks the hub for the document's status; an answer 1 disables the
    // fields whose mask shares a bit with it (the others stay as they are).
    void QueryLockMask();
    // Disables the fields whose mask shares a bit with `mask`; the others are
    // enabled unless leaveOthers. Answers the number of entries.
    int ApplyLockMask(uint16_t mask, bool leaveOthers);

    virtual void OnEditorHook() {}
    virtual void OnDataNotify(const HubKey& key, intptr_t request);
    virtual int OnDataRequest(const HubKey& key, CBaseRequest* request);

    const HubKey& GetHubKey() const { return m_key; }
    NotifyMMI<CMMIEditor>& Binding() { return m_binding; }

protected:
    struct LockEntry {
        CMMField* field;
        uint16_t mask;
    };
    HubKey m_key;
    std::vector<LockEntry> m_lockable;
    NotifyMMI<CMMIEditor> m_binding;
    CStr m_spare;
    std::unique_ptr<CUnitsList> m_units;
};
