#pragma once
// Port sequences: the samples one analysis port analyses one after another.
// Each entry is an analysis sample list in single-port mode on that port,
// made by the unit's port-sequence configuration for the kind of sample.
//
// Sequence file (*.SEQ), little-endian: u8 version (3 written; 1, 2, 3
// read; 0 means no entries), u16 entry count, then per entry: from version
// 2 on an i16 gas flag, from version 3 on an i16 group-5 flag, then the
// entry list's stored record. The port count is not stored: a file is read
// with the port count of the unit that wrote it.
//
// CSeqOnePortSubEditor: the fields through which the user builds one
// port's sequence: append, insert, remove, open and clear entries, store
// the sequence in a sequence file and read it back, and set the run's
// report and export destinations.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "samples/CSeqPortConfig.h"
#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CAnalysisSamplesData;
class CMMButtonField;
class CMMListBoxField;
class CReportDest;
class CSampleBase;

// Stores the sequence; false (nothing reported) when the file cannot be
// written completely.
bool WriteSequenceFile(const CFileSpec& fileSpec, const CPortSequence& sequence);
// Reads the sequence (emptied first); a missing file gives an empty one.
void ReadSequenceFile(const CFileSpec& fileSpec, CPortSequence& sequence, uint32_t port, uint32_t portCount,
                      CSeqPortConfig& config);
void PrepareSequence(CPortSequence& sequence, uint32_t port, CSeqPortConfig& config);

// Where the view keeps its sequence files.
class CSeqFolderSource {
public:
    virtual ~CSeqFolderSource() = default;
    virtual CStr GetSequenceFolder() = 0;
};

class CSeqOnePortSubEditor : public CSubEditor, public CContainer::CObserver {
public:
    enum : uint32_t {
        EntryListId = 1476, DetailsListId = 1475, AppendId = 2160, InsertId = 2162, ClearId = 2163,
        RemoveId = 2164, EditId = 2165, SaveId = 1477, OpenId = 1478, ReportDestId = 1460
    };
    static constexpr int TextAlreadyInSequence = 2604;
    static constexpr int TextStatusRefused = 1518;
    static constexpr int TextAskClear = 2568;
    static constexpr int TextChooseSamples = 1613;
    static constexpr int TextExportNone = 3148;
    static constexpr int TextSaveSequence = 3149;
    static constexpr int TextOpenSequence = 3150;

    // The file dialog and the documents as this editor uses them; the
    // program's main window and file dialog fill these, tests replace them.
    struct FileRequest {
        int selectorKind = 1; // 1 open, 2 save, 3 choose samples
        int titleTextId = 0;
        CStr mask;
        CFileSpec initialFile;
        bool several = false;
        bool mustExist = true;
        uint32_t statusFilter = 0;
    };
    struct Services {
        // False when the user cancelled.
        std::function<bool(const FileRequest&, std::vector<CFileSpec>&)> chooseFiles;
        // A new sample document for the file name (not yet written); null when none.
        std::function<std::unique_ptr<CSampleBase>(const CFileSpec&)> createSampleDocumentFor;
        // Every document window of the main window.
        std::function<std::vector<CContainer*>()> documentWindows;
        // The report-destination dialog; false when cancelled.
        std::function<bool(CReportDest*, CReportDest*)> editDestinations;
    };
    static Services& GetServices();

    CSeqOnePortSubEditor(CMMBaseView* view, CPortSequence* sequence, std::shared_ptr<CSeqFolderSource> folderSource,
                         uint32_t port, uint32_t portCount, CReportDest* reportDest, CReportDest* exportDest,
                         std::shared_ptr<CSeqPortConfig> config);
    ~CSeqOnePortSubEditor() override;

    void Update() override { Refresh(); }
    void Refresh();
    void FillList();
    CStr GetEntryText(size_t index) const;
    void UpdateEnable(bool busy);
    void AddSamples(bool insert);

    int ShowSelectedDetails(zEvent* event = nullptr);
    int OnAppendClicked(zEvent*);
    int OnInsertClicked(zEvent*);
    int OnClearClicked(zEvent*);
    int OnRemoveClicked(zEvent*);
    int OnEditClicked(zEvent*);
    int OnSaveClicked(zEvent*);
    int OnOpenClicked(zEvent*);
    int OnReportDestClicked(zEvent*);

    void OnContainerDestroyed(CContainer* window) override;

    CMMListBoxField* GetEntryList() const { return m_entries; }
    CMMListBoxField* GetDetailsList() const { return m_details; }
    CAnalysisSamplesData& GetTemplateEntry() const { return *m_template; }

private:
    CMMButtonField* MakeButton(uint32_t id, int (CSeqOnePortSubEditor::*handler)(zEvent*));
    void RefreshView();
    int SelectedIndex() const;
    CFileSpec InitialSequenceFile() const;
    bool HasFamily(const CFileSpec& file, int group) const;

    CMMListBoxField* m_entries = nullptr;
    CMMListBoxField* m_details = nullptr;
    CMMButtonField* m_append = nullptr;
    CMMButtonField* m_insert = nullptr;
    CMMButtonField* m_clear = nullptr;
    CMMButtonField* m_remove = nullptr;
    CMMButtonField* m_edit = nullptr;
    CMMButtonField* m_save = nullptr;
    CMMButtonField* m_open = nullptr;
    std::shared_ptr<CSeqFolderSource> m_folderSource;
    CPortSequence* m_sequence;
    std::shared_ptr<CAnalysisSamplesData> m_template;
    uint32_t m_port;
    uint32_t m_portCount;
    CReportDest* m_reportDest;
    CReportDest* m_exportDest;
    std::shared_ptr<CSeqPortConfig> m_config;
};
