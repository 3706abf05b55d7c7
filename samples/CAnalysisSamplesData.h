#pragma once
// CAnalysisSamplesData: the samples one analysis run works on, one per
// analysis port of a unit: the sample file of each port, the sample
// document loaded from it (shared with document windows and the run), and a
// flag and a run state per port. It enforces which file may go to which
// port (one port per file, an accepted status) and names and makes new
// sample files.
//
// Stored record: container version 1, record version 1, i16 samples-loaded
// flag, then one file-name record per port (the port count is not stored).
// The gas-adsorption list appends the byte 1.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CSampleBase;
class CContainer;

class CAnalysisSamplesData : public CDataContainer {
public:
    CAnalysisSamplesData(uint16_t kind, uint32_t portCount, uint32_t dataStatusMask, uint32_t acceptedStatusMask);
    CAnalysisSamplesData(uint32_t portCount, uint32_t dataStatusMask, uint32_t acceptedStatusMask);
    ~CAnalysisSamplesData() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }

    virtual void OnFlagHook(int /*flag*/) {}
    virtual bool CloseOpenDocuments();
    virtual void LoadSampleAt(uint32_t port, const CFileSpec& fileSpec, int openMode, bool mustExist,
                              uint16_t typeOverride);
    virtual bool ChooseSampleFiles(uint32_t firstPort, bool allowSeveral);
    // The files chosen by the last ChooseSampleFiles whose document windows
    // it closed to put them on their ports.
    const std::vector<CFileSpec>& GetClosedWindowFiles() const { return m_closedWindowFiles; }
    virtual bool CheckNotUsedByOtherPort(uint32_t port, const CFileSpec& fileSpec);

    bool IsActivePort(uint32_t port) const
    {
        return port < m_portCount && (!m_singlePort || port == m_selectedPort);
    }
    uint32_t GetPortCount() const { return m_portCount; }
    uint32_t GetSelectedPort() const { return m_selectedPort; }
    bool IsSinglePortMode() const { return m_singlePort; }
    void SelectPort(uint32_t port);
    const CFileSpec& GetPortFileSpec(uint32_t port) const;
    uint16_t GetPortState(uint32_t port) const;
    void SetPortState(uint32_t port, uint16_t value);
    bool IsPortFlagSet(uint32_t port) const;
    void SetPortFlag(uint32_t port, uint16_t value);
    uint16_t& GetPortFlagRef(uint32_t port);
    bool IsPortAssigned(uint32_t port) const { return port < m_portCount && m_assigned[port]; }
    void ClearPortAssigned(uint32_t port)
    {
        if (port < m_portCount)
            m_assigned[port] = false;
    }
    int16_t GetSamplesLoaded() const { return m_samplesLoaded; }
    void SetSamplesLoaded(int16_t value) { m_samplesLoaded = value; }
    uint32_t GetAcceptedStatusMask() const { return m_acceptedStatusMask; }
    uint32_t GetDataStatusMask() const { return m_dataStatusMask; }
    uint16_t GetKind() const { return m_kind; }
    CStr& GetMethodName() { return m_methodName; }
    // The file the samples were last made from under that name (kept while
    // the list lives, not stored): the picker may show the name of a method
    // that is no file of its folder.
    const CFileSpec& GetMethodFile() const { return m_methodFile; }
    void SetMethodFile(const CFileSpec& file) { m_methodFile = file; }
    bool IsSelectedFamilyGroup1() const { return IsSelectedFamilyGroup(1); }
    bool IsSelectedFamilyGroup2() const { return IsSelectedFamilyGroup(2); }
    bool IsSelectedFamilyGroup5() const { return IsSelectedFamilyGroup(5); }

    std::weak_ptr<CSampleBase> GetSampleAt(uint32_t port) const;
    int CountLoadedSamples() const;
    int16_t LoadSamples(int openMode);
    void LoadPortSample(uint32_t port, int openMode, bool mustExist, uint16_t typeOverride)
    {
        LoadSampleAt(port, GetPortFileSpec(port), openMode, mustExist, typeOverride);
    }
    void SetPortSample(uint32_t port, std::shared_ptr<CSampleBase> sample);
    void ReleaseSample(uint32_t port);
    void ReleaseAllSamples();
    void SaveSamples();
    bool AssignPort(uint32_t port, const CFileSpec& fileSpec);

    // The files the list's window made from a method for a port. Such a file
    // is the window's to delete when its port lets it go; any other file on
    // a port (one the user brought) is the user's and is only released.
    // The port's file, as it is now, was made for it:
    void NoteMadeFile(uint32_t port);
    void ForgetMadeFile(uint32_t port);
    // Whether the port's file is the very file made for it (not one put in
    // its place since), still holds what the window wrote into it (not
    // edited and saved since, nor written over) and holds no data yet; when
    // in doubt, no.
    bool IsMadeFile(uint32_t port) const;
    // The file that keeps this memory across a restart, beside the record
    // that keeps the ports (the list's owner names it); what it holds is
    // read at once.
    void SetMadeFilesNote(const CFileSpec& note);

    CContainer* FindOpenContainer(uint32_t port) const;
    bool CloseDocumentOf(const CFileSpec& fileSpec);
    void OpenSampleWindow(uint32_t port);

    // The document windows and the file dialog as this list uses them;
    // the program's main window and file dialog fill them.
    struct WindowServices {
        std::function<CContainer*(const CFileSpec&)> findContainer;
        std::function<bool(CContainer*)> close;
        std::function<bool(CContainer*)> closeWithSaveQuestion;
        std::function<void(CContainer*, bool)> setOwnsSubset;
        std::function<void(CContainer*)> activate;
        // Gives the window it opened (the list keeps the document).
        std::function<CContainer*(CSampleBase&)> openWindow;
        // The file dialog: proposed file, accepted-status filter, several
        // allowed; false when cancelled.
        std::function<bool(const CFileSpec&, uint32_t, bool, std::vector<CFileSpec>&)> chooseFiles;
        // Whether attribute 0 of the file names a family of the group.
        std::function<bool(const CFileSpec&, int)> isFamilyGroup;
    };
    static WindowServices& Services();

protected:
    bool IsSelectedFamilyGroup(int group) const;
    // The record up to the gas-adsorption list's closing byte.
    bool ReadCommonBody(std::istream& in);

private:
    void Init(uint16_t kind, uint32_t portCount, uint32_t dataStatusMask, uint32_t acceptedStatusMask);
    bool AnyPortHoldsSample() const;
    void WriteMadeFilesNote() const;

    uint32_t m_dataStatusMask = 0;
    uint32_t m_acceptedStatusMask = 0;
    uint32_t m_portCount = 0;
    std::vector<CFileSpec> m_files;
    std::vector<std::shared_ptr<CSampleBase>> m_samples;
    std::vector<uint16_t> m_flags;
    std::vector<uint16_t> m_states;
    std::vector<bool> m_assigned;
    int16_t m_samplesLoaded = 0;
    CStr m_methodName;
    CFileSpec m_methodFile;
    uint16_t m_kind = 0;
    bool m_singlePort = false;
    uint32_t m_selectedPort = 0;
    // Per port the file made for it: its path, which file it is and a
    // digest of what it held when made (empty in a note of an older
    // program, which then never counts as made).
    struct MadeFile {
        CStr path;
        uint64_t device = 0;
        uint64_t inode = 0;
        std::string digest;
    };
    std::vector<MadeFile> m_made;
    std::vector<CFileSpec> m_closedWindowFiles;
    CFileSpec m_madeNote;
};

class CChemStatAnalysisSamplesData : public CAnalysisSamplesData {
public:
    explicit CChemStatAnalysisSamplesData(uint32_t portCount) : CAnalysisSamplesData(501, portCount, 5, 72) {}
    ~CChemStatAnalysisSamplesData() override = default;
};

class CGasAnalysisSamplesData : public CAnalysisSamplesData {
public:
    CGasAnalysisSamplesData(uint32_t portCount, uint32_t dataStatusMask, uint32_t acceptedStatusMask)
        : CAnalysisSamplesData(300, portCount, dataStatusMask, acceptedStatusMask)
    {
    }
    uint32_t GetStreamSize() const override { return CAnalysisSamplesData::GetStreamSize() + 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
};
