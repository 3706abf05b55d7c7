#pragma once
// NewSampleIDControl: the sample-ID template every sample document carries
// (subset 250): a pattern such as "~~~-~~~" whose '~' places take the digits
// of a counter, a file-name template in which "$" stands for the ID, two
// flags that say whether samples made from the holder use its counter and
// its settings, and the folder new samples go to.
//
// Stored record, version 4: u32 counter, ID template, file-name template,
// u16 own sequence, u16 own settings, data folder (string records).
// Versions 0 to 3 are read as well.

#include <cstdint>
#include <map>

#include "files/CCoordSubset.h"

class CMMBaseView;
class CMMField;

class NewSampleIDControl : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 250;
    static constexpr uint8_t RecordVersion = 4;

    // The template of a document: attaches itself to the document's file
    // and reads its stored record (defaults when there is none).
    explicit NewSampleIDControl(CCoordSubset* document);
    // Free-standing under a hub, without a file, with the defaults.
    explicit NewSampleIDControl(Hub* hub);
    // Free-standing copy of another template.
    NewSampleIDControl(Hub* hub, const NewSampleIDControl& other);
    ~NewSampleIDControl() override;

    int HandleRequest(const HubKey&, CBaseRequest*) override { return 2; }
    uint16_t GetSubsetId() const override { return SubsetId; }
    // Reads the template of another file but keeps the counter held now.
    bool ReadFrom(const CFileSpec& fileSpec, int mode) override;
    plat::Window* OpenWindow() override { return nullptr; }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool Read(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }

    // The ID for the current counter: the '~' places, from the right, take
    // the counter's lowest digits.
    CStr FormatSampleId() const;
    // Advances the counter; one that outgrows the '~' places shows text
    // 1812 and restarts at 0. Answers false when it restarted.
    bool NextCounter();
    CStr ExpandFileNameTemplate(const CStr& text) const;
    CStr MakeFileName(bool advance, const CStr& text);
    CStr ExpandOwnFileNameTemplate() const { return ExpandFileNameTemplate(m_fileNameTemplate); }
    void SetCounterFor(const CFileSpec& fileSpec, uint32_t counter);
    bool HasCounterFor(const CFileSpec& fileSpec) const;
    void CopyFrom(const NewSampleIDControl& other);
    void ResetDataFolder();

    void SetIdTemplate(const CStr& text) { m_idTemplate = text; }
    const CStr& GetIdTemplate() const { return m_idTemplate; }
    uint32_t GetCounter() const { return m_counter; }
    void SetCounter(uint32_t counter) { m_counter = counter; }
    const CStr& GetFileNameTemplate() const { return m_fileNameTemplate; }
    void SetFileNameTemplate(const CStr& text) { m_fileNameTemplate = text; }
    bool HasOwnSequence() const { return m_ownSequence != 0; }
    void SetOwnSequence(bool on) { m_ownSequence = on ? 1 : 0; }
    bool HasOwnSettings() const { return m_ownSettings != 0; }
    void SetOwnSettings(bool on) { m_ownSettings = on ? 1 : 0; }
    const CStr& GetDataFolder() const { return m_dataFolder; }
    void SetDataFolder(const CStr& folder) { m_dataFolder = folder; }
    CStr& GetWorkText() { return m_workText; }
    // The stored values as the editor's fields bind them.
    CStr& FileNameTemplateRef() { return m_fileNameTemplate; }
    uint16_t& OwnSequenceRef() { return m_ownSequence; }
    uint16_t& OwnSettingsRef() { return m_ownSettings; }
    CStr& DataFolderRef() { return m_dataFolder; }

    // Field builders of the sample-ID editor: the ID shown as an example
    // (control 1164), the file-name template (1165), and with them the
    // settings box 2400, the data folder 2401 and the sequence box 2403.
    CMMField* AddSequenceField(CMMBaseView* editor, uint32_t controlId);
    CMMField* AddFileNameTemplateField(CMMBaseView* editor, uint32_t controlId);
    void AddTemplateFields(CMMBaseView* editor);

    // The folder of the sample files (directory kind 1).
    static CStr SampleFilesFolder();

private:
    struct PathLess {
        bool operator()(const CFileSpec& a, const CFileSpec& b) const { return a.IsLess(b); }
    };

    CStr m_workText;
    std::map<CFileSpec, uint32_t, PathLess> m_countersByFile;
    uint32_t m_counter = 0;
    CStr m_idTemplate;
    CStr m_fileNameTemplate;
    uint16_t m_ownSequence = 0;
    uint16_t m_ownSettings = 0;
    CStr m_dataFolder;
};
