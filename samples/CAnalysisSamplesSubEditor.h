#pragma once
// CAnalysisSamplesSubEditor: the rows of an analysis wizard page through
// which the user fills an analysis sample list, one row per port: the
// port's file and sample name, optionally its mass fields, and the New,
// Browse, Edit and Clear buttons. An optional method picker regenerates
// the samples of every port from a chosen method. The editor follows the
// document windows in which a port's sample is edited and the saving of
// sample documents, so that the rows stay in step with them.
//
// A port file is deleted only when the window made it from a method for
// that port (the list remembers which, across a restart too); a file the
// user brought to a port, browsed or saved under a name of the user's, is
// only released from the port, never deleted.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleMass.h"

class CAnalysisSamplesData;
class CMMButtonField;
class CMMTextEditField;
class CMassFieldsSubEditor;
class CMethodCombo;

class CAnalysisSamplesSubEditor : public CSubEditor,
                                  public CBaseEvtNotify<CSampleBase>,
                                  public CContainer::CObserver {
public:
    enum : uint32_t {
        NewButtonBase = 550, BrowseButtonBase = 600, EditButtonBase = 650, ClearButtonBase = 700,
        FileFieldBase = 750, NameFieldBase = 800, MassBase = 260, DensityBase = 290, TareBase = 270,
        TotalBase = 280, MethodPickerId = 1169, CommentItem = 1117, DescriptionItem = 1043,
        CountItem = 1670, CountFlagItem = 1669
    };
    static constexpr int MethodLabelTextId = 1834;
    static constexpr int CountFlagTextId = 2168;

    // What the editor needs of the main window and the views that host it;
    // the program fills these, tests replace them.
    struct Services {
        // The main window makes the next new sample document of the kind and
        // opens it in a window; null when it made none.
        std::function<CContainer*(uint16_t kind)> newSampleDocument;
        // Every document window whose document belongs to the file.
        std::function<std::vector<CContainer*>(const CFileSpec&)> windowsOfFile;
        // The file of a window's document (empty without a document).
        std::function<CFileSpec(CContainer*)> documentFileOf;
        // The service-test information's count and flag (controls 1670 and
        // 1669), when the sample has them.
        std::function<bool(CSampleBase&, uint16_t& count, bool& flag)> serviceCount;
    };
    static Services& GetServices();

    CAnalysisSamplesSubEditor(CMMBaseView* view, std::shared_ptr<CAnalysisSamplesData> list, bool withMass,
                              uint16_t methodFileType);
    ~CAnalysisSamplesSubEditor() override;

    virtual void RefreshAll();
    virtual void CommitAll();
    void Update() override { RefreshAll(); }

    virtual void RefreshRow(uint32_t port);
    virtual void CommitRow(uint32_t port);
    virtual bool CloseWindowsAndSave();
    virtual void ShowRow(uint32_t port, bool show);
    virtual bool ValidateAndCommitRow(uint32_t port);
    virtual int OnBrowseClicked(zEvent* event);
    virtual int OnClearClicked(zEvent* event);
    virtual int OnNewClicked(zEvent* event);
    virtual int OnEditClicked(zEvent* event);
    virtual void ClearPort(uint32_t port);
    virtual void AdjustNewSampleFile(CFileSpec& /*newFile*/, const CFileSpec& /*methodFile*/) {}
    // A port's sample was made from the method (or the default settings)
    // and written; a sample kind may count its method's numbering on.
    virtual void OnSampleMadeFromMethod(uint32_t /*port*/, CSampleBase& /*sample*/, const CFileSpec& /*methodFile*/) {}
    virtual void UpdateRowEnable(uint32_t port, bool loaded, bool busy);

    void Browse(uint32_t port, bool severalFiles);
    // After Browse: the windows of the chosen samples that it closed are
    // told in the view's status line.
    void TellClosedWindows();
    void NewSample(uint32_t port);
    void EditSample(uint32_t port);
    int OnMethodChosen(zEvent* event);
    bool HasPendingNewSample() const;
    void ShowSampleInfo(CSampleBase& sample);
    void WatchWindowsOf(const CFileSpec& fileSpec);
    void SetPendingNewSample(uint32_t port, const CFileSpec& fileSpec);
    void SetSavedAsFile(uint32_t port, const CFileSpec& fileSpec);

    // CBaseEvtNotify<CSampleBase>
    void OnSampleSaved(const CFileSpec& documentSpec, const CFileSpec& fileSpec) override;
    // CContainer::CObserver: the views were built, the window was
    // destroyed, its document saved, stored, or opened again elsewhere.
    void OnContainerCreated(CContainer* window) override;
    void OnContainerDestroyed(CContainer* window) override;
    void OnContainerSaved(CContainer* window) override;
    void OnContainerReattached(CContainer* window) override;
    void OnContainerReplaced(CContainer* oldWindow, CContainer* newWindow) override;

    // Read access for the hosting views and tests.
    CMethodCombo* GetMethodPicker() const { return m_methodPicker; }
    const CStr& GetFileText(uint32_t port) const { return m_rows[port].fileText; }
    const CStr& GetNameText(uint32_t port) const { return m_rows[port].nameText; }
    const CFileSpec& GetPendingNewSample(uint32_t port) const { return m_rows[port].pending; }
    const CFileSpec& GetSavedAsFile(uint32_t port) const { return m_rows[port].savedAs; }
    CSampleMass& GetMassCopy(uint32_t port) { return *m_rows[port].mass; }
    // Whether the port's file is one the window made from a method for it.
    bool IsGeneratedPortFile(uint32_t port) const;
    uint32_t GetPortCount() const { return uint32_t(m_rows.size()); }
    CAnalysisSamplesData& GetList() const { return *m_list; }

protected:
    struct Row {
        CMMTextEditField* fileField = nullptr;
        CMMTextEditField* nameField = nullptr;
        CStr fileText;
        CStr nameText;
        // Owned by the view, as every sub-editor of it.
        CMassFieldsSubEditor* massEditor = nullptr;
        CMMButtonField* newButton = nullptr;
        CMMButtonField* browseButton = nullptr;
        CMMButtonField* editButton = nullptr;
        CMMButtonField* clearButton = nullptr;
        std::unique_ptr<CSampleMass> mass;
        CFileSpec pending;
        CFileSpec savedAs;
        // The window this row follows: the pending new sample's or the one
        // editing the port's sample. Known by identity: its document may be
        // saved under another name, or be gone, before the window is.
        CContainer* window = nullptr;
    };

    bool HasControl(uint32_t id) const;
    bool HoldsSample(uint32_t port) const;
    // The port's file, the empty fspec for a port that is not active.
    const CFileSpec& PortFile(uint32_t port) const;
    CContainer* WindowOfPort(uint32_t port) const;
    bool IsRowBusy(uint32_t port) const;
    void UpdateViewState();
    void PrepareFileManager();
    // Lets the port's file go: released from the port, and deleted only
    // when the window made it from a method for that port.
    void DeletePortFile(uint32_t port);
    // Registers with a window and keeps it, so that the editor leaves every
    // window it observes when it goes, whatever the window's document is
    // called by then.
    void Watch(CContainer* window);
    // The window's pending new sample was saved under a name: the port takes it.
    void TakeSavedNewSample(uint32_t port, CContainer* window);

    std::vector<Row> m_rows;
    std::vector<CContainer*> m_watched;
    CMethodCombo* m_methodPicker = nullptr;
    std::shared_ptr<CAnalysisSamplesData> m_list;
};
