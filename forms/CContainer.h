#pragma once
// The editor container frame: the MDI child in which one document (a
// file-backed subset) is edited. It hosts the document's editors as pages,
// one at a time (with a tab strip when a document has several), a status
// bar above a button bar (Save and Close, or OK and Cancel for a child), a
// view-mode combo and a Reports button. It opens child containers for parts
// of the document, keeps title and icon in line with the document's file,
// tracks changes, saves and closes with the questions of the program, and
// tells its observers when it is created, saved, re-attached, replaced or
// destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "forms/CMMViewFrame.h"
#include "forms/NotifyMMI.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/NMeta.h"

namespace plat { class MdiChild; }
class CCoordSubset;
class CMMButtonField;
class CMMView;
class CTabPanel;
class CTimeStamp;
class CContainer;
class Editor;
template <class T> class CMMComboBoxTypedField;

// What the container needs of the sample documents, the report system and
// the main window's Save As. The program fills these in at start-up; tests
// replace them. An empty function answers as "no" (false, 0, nothing).
struct SContainerServices {
    std::function<bool(CCoordSubset*)> isSampleDocument;
    // The user rights allow the document (only asked of sample documents).
    std::function<bool(CCoordSubset*)> isAccessAllowed;
    std::function<bool(CCoordSubset*)> isScriptReportType;
    std::function<void(CCoordSubset*, const CFileSpec&)> runScriptReports;
    // The reports of a file to the default report destination with that file.
    std::function<void(const CFileSpec&)> generateReportsForFile;
    std::function<void(CCoordSubset*, const CTimeStamp&, const CStr&)> addSampleLogEntry;
    // The settings description of a document.
    std::function<NMeta::STypeValue(CCoordSubset*)> describeSettings;
    // The main window's Save As for the container (flag as Save's); non-zero on success.
    std::function<int(CContainer&, int)> saveAs;
    // The main window drops the attributes it keeps for a file not written yet.
    std::function<void(const CFileSpec&)> dropCachedAttributes;
};

class CContainer : public CMMViewFrame {
public:
    // Observers of a container's life.
    class CObserver {
    public:
        virtual ~CObserver() = default;
        virtual void OnContainerCreated(CContainer*) {}
        virtual void OnContainerDestroyed(CContainer*) {}
        virtual void OnContainerSaved(CContainer*) {}
        virtual void OnContainerReattached(CContainer*) {}
        virtual void OnContainerReplaced(CContainer*, CContainer*) {}
    };

    enum LayoutMode { ModeFull = 0, ModeRestricted = 1, ModeChild = 2 };
    enum CreationKind { TopContainer = 0, ChildOnPart = 1, ChildWithoutData = 2 };
    enum ControlIds : uint32_t { SaveButtonId = 1422, CloseButtonId = 2, ReportsButtonId = 1428, ViewModeComboId = 1474 };

    // Top container on a document.
    CContainer(CCoordSubset* document, bool owns);
    // Child container on a part of the parent's document.
    CContainer(CCoordSubset* part, CContainer* parent, bool owns);
    // Child container without data.
    explicit CContainer(CContainer* parent);
    ~CContainer() override;

    static SContainerServices& Services();

    // Creates the MDI child window; OnCreated builds everything else.
    bool CreateFrame(const plat::Rect& rect);

    // --- what the main window asks of every document window ---
    // Asks QueryClose and sends WM_CLOSE when allowed.
    virtual bool Close() { return Close(true); }
    bool Close(bool send);
    virtual int Save(int flag);
    virtual CCoordSubset* GetSubset() { return m_document; }
    virtual uint16_t GetSubsetType();
    virtual plat::MdiChild* GetChildFrame() { return this; }
    // The innermost container whose window is the child (this one, or a child container's).
    virtual CContainer* GetInnermost(plat::MdiChild* child);
    virtual void CommitPendingEdit() {}
    virtual bool IsNewDocument() const { return m_newDocument != 0; }
    virtual void SetNewDocument(bool flag);
    void Activate() override;

    // --- pages ---
    using CMMViewFrame::AddView;
    void AddView(Editor* editor);
    void ShowPage(int index, bool setFocus);
    // Shows the page `step` tabs on (negative: back), round the end; only
    // with a tab strip.
    void TurnPage(int step);
    Editor* GetCurrentView() const;
    int IndexOfView(const Editor* editor) const;
    Editor* FindViewByTemplate(int templateId) const;
    void UpdateButtons(Editor* editor);
    void MarkFieldError(Editor* editor);
    void UpdateAllViews();
    const std::vector<Editor*>& Pages() const { return m_pages; }
    int GetCurrentPage() const { return m_currentPage; }

    // --- child containers ---
    int FindChild(int templateId) const;
    int OpenChild(Editor* opener, CCoordSubset* part);
    CContainer* GetChildContainer(int index) const;
    CMMViewFrame* GetChildFrameAt(int index) const { return GetChildContainer(index); }
    void LayoutChild(int index);
    void ShowChild(int index, bool show);
    void CloseChild(int index);
    void CloseChildrenOf(const Editor* editor);
    void RemoveChild(const CContainer* child);
    CContainer* FindSelfOrChild(const plat::Window* window);
    CContainer* GetTopContainer();
    CContainer* GetParentContainer() const { return m_parent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }

    // --- view modes, bars and state ---
    bool SetViewMode(int selection);
    void Relayout() { Layout(true); }
    void SetOwnsSubset(bool flag) { m_ownsDocument = flag; }
    void SetCloseAfterSave() { m_closeAfterSave = 1; }
    void AddObserver(CObserver* observer);
    void RemoveObserver(CObserver* observer);
    bool IsObservedBy(const CObserver* observer) const;
    void NotifyReattached();
    void NotifyReplaced(CContainer* newContainer);
    bool HasReportParts();
    int GetLayoutMode() const { return m_layoutMode; }
    int GetCreationKind() const { return m_creationKind; }
    int GetViewModeSelection() const { return m_selection; }
    int GetTabHeight() const { return m_tabHeight; }
    int GetBarHeight() const { return m_barHeight; }
    CTabPanel* GetTabPanel() const { return m_tabPanel; }
    CMMView* GetButtonBar() const { return m_buttonBar; }
    CMMButtonField* GetSaveButton() const { return m_saveButton; }
    CMMButtonField* GetCloseButton() const { return m_closeButton; }
    CMMButtonField* GetReportsButton() const { return m_reportsButton; }
    CMMComboBoxTypedField<int>* GetViewModeCombo() const { return m_viewModeCombo; }
    const NMeta::STypeValue* GetSettingsSnapshot() const { return m_snapshot.get(); }

    // --- save and close ---
    bool IsModified();
    bool HasInvalidField();
    void SetModified(bool flag);
    virtual short QueryClose();
    void CloseWithPrompt();
    // Closes the window without asking anything (the program is made to
    // end): changes not saved are let go.
    void CloseUnasked();
    bool IsForeignTypeFile();
    // Writes the changes of the settings since the snapshot into the sample's
    // log; false when the document cannot be audited.
    bool LogSettingChanges(NMeta::STypeValue* snapshot, CCoordSubset* document);

    // Hub handlers (through the container's NotifyMMI).
    void OnDataNotify(const HubKey& key, intptr_t request);
    int OnDataRequest(const HubKey& key, CBaseRequest* request);

    // Frame overrides.
    bool OnCreated() override;
    void OnClosing() override;
    bool CanClose() override;
    void OnSized(int state, int width, int height) override;
    void OnMoved(int x, int y) override;
    void OnMdiActivated(bool activated, plat::Window* activatedWnd, plat::Window* deactivated) override;
    void OnActivate(bool active) override;
    // Escape that no control of a child's page took is its Cancel.
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnFinalDestroy() override;

    // Title and icon.
    void SetTitle(const CStr& text);
    CStr BuildTitle();
    void UpdateIcon();
    int GetIconId() const { return m_iconId; }

protected:
    // A bare container for the main window's tests: no document, no window.
    CContainer();

private:
    struct ChildEntry {
        CContainer* child;
        const Editor* opener;
    };

    bool BuildContents();
    void CreateBars();
    void CreateButtons();
    CMMButtonField* CreateButton(uint32_t controlId, int textId);
    void CreateViewModeCombo();
    void FillViewModeCombo();
    plat::Size MeasureViewModeCombo();
    int OnViewModeChanged(zEvent* event);
    int OnSaveClicked(zEvent* event);
    int OnCloseClicked(zEvent* event);
    int OnReportsButton(zEvent* event);
    bool ApplyViewMode(bool relayout);
    void DestroyPagesAndChildren();
    void DestroyChildren();
    void Layout(bool sizeFrame);
    plat::Rect ComputeFrameRect();
    void ShowChildren(bool show);
    void PositionChild(CContainer* child);
    void PositionChildren();
    void RememberChildOffset();
    void Discard();
    int AfterSave();
    void BringToTop();
    bool IsReportSelection() const;
    bool IsSampleDocument();
    bool IsDefaultDocument() const;
    void RegisterOnHub(const CFileSpec& file);

    CTabPanel* m_tabPanel = nullptr;
    CMMView* m_buttonBar = nullptr;
    int m_tabHeight = 0;
    bool m_pageKeysBound = false;
    int m_clientWidth = 0;
    int m_barHeight = 0;
    int m_statusHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    std::vector<Editor*> m_pages;
    std::vector<plat::Rect> m_pageRects;
    int m_currentPage = -1;
    int m_layoutMode = ModeFull;
    int m_creationKind = TopContainer;
    int m_selection = -1;
    int m_lastSelection = -1;
    CMMComboBoxTypedField<int>* m_viewModeCombo = nullptr;
    std::vector<ChildEntry> m_children;
    CContainer* m_parent = nullptr;
    CMMButtonField* m_saveButton = nullptr;
    CMMButtonField* m_closeButton = nullptr;
    CMMButtonField* m_reportsButton = nullptr;
    int m_childOffsetX = 0;
    int m_childOffsetY = 0;
    uint8_t m_modified = 0;
    uint8_t m_automaticTitle = 1;
    uint8_t m_newDocument = 0;
    NotifyMMI<CContainer> m_binding;
    std::vector<CObserver*> m_observers;
    void ForgetGoneDocument();
    CCoordSubset* m_document = nullptr;
    // Ends with the document: a frame that does not own it may outlive it.
    std::weak_ptr<const void> m_documentLifetime;
    uint8_t m_closeAfterSave = 0;
    uint8_t m_ownsDocument = 0;
    std::unique_ptr<NMeta::STypeValue> m_snapshot;
    int m_iconId = 200;
    bool m_closing = false;
    bool m_deleteWithWindow = false;
    // Closed by its own buttons while active: the window it was opened from
    // comes back to the front when it goes (not whichever window the
    // workspace takes next, a maximised unit window perhaps).
    bool m_returnToParent = false;
};

// The comparison of two settings descriptions that the audit writes: the
// changed, added and removed members, each under the names of the nested
// descriptions it lies in, printed once, 2 spaces per level.
void CompareSettings(const NMeta::STypeValue& oldValue, const NMeta::STypeValue& newValue, CStr& out);
