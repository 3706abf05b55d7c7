#pragma once
// CCoordSubset: the base of every subset object of a sample file. It ties a
// data object to the container that stores it, coordinates all objects
// that work on the same file through the hub (so that two windows on one
// file neither overwrite each other nor read stale data), and reads and
// writes the subset. Subsets form trees: a root owns the open file, its
// children share it. A registry of subset types creates the main object of
// a file from the subset ids the file holds.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/Hub.h"

class CSubsetFile;
class CFileManager;
namespace plat { class Window; }

class CCoordSubset : public CFileMMI {
public:
    explicit CCoordSubset(CCoordSubset* parent);
    explicit CCoordSubset(Hub* hub);
    // Root: opens the file at fileSpec through the file manager (mode, flags).
    CCoordSubset(Hub* hub, const CFileSpec& fileSpec, int mode, int flags);
    ~CCoordSubset() override;

    int OnRequest(const HubKey& key, CBaseRequest* request) override { return HandleRequest(key, request); }
    virtual int HandleRequest(const HubKey& key, CBaseRequest* request);
    virtual int ReportOpenError();
    virtual bool ReadFrom(const CFileSpec& fileSpec, int mode);
    virtual bool WriteTo(const CFileSpec& fileSpec);
    virtual bool MoveToFile(const CFileSpec& fileSpec, int mode);
    virtual bool Refresh();
    virtual void OnFileAttached(CSubsetFile* /*file*/) {}
    virtual uint16_t ReadFromFile(CSubsetFile* file);
    virtual int WriteToFile(CSubsetFile* file);
    virtual uint16_t Edit(void* /*container*/) { return 0; }
    // When the data is editable: an editor container frame on this subset,
    // owning it, with its window; null when the window cannot be made.
    virtual plat::Window* OpenWindow();
    virtual uint16_t OpenEditor(void* container) { return Edit(container); }
    virtual int GetReportItemCount() { return 0; }
    virtual CStr GetReportItemName(int /*n*/) { return CStr(); }
    virtual uint16_t OpenReportEditor(void* /*container*/, int /*part*/) { return 0; }
    virtual void OnChanged(void* /*source*/, int /*flags*/) {}
    virtual CStr GetName() const { return m_name; }
    virtual void SetName(const CStr& text) { m_name = text; }
    virtual bool MakeDerivedFile(const CFileSpec& /*fileSpec*/) { return false; }
    virtual void RegisterDerivedFileTypes() {}

    bool IsEditable() const override;
    // A keeper of its own subset in a file that several keepers share (a
    // unit's state file, where the analysis and calibration wizards and the
    // degas accessory each keep theirs): it lets another holder register
    // for writing beside it, since each writes only its own subset; a
    // document refuses a second writer of its file (false).
    virtual bool SharesItsFile() const { return false; }
    // A keeper of the program's own state, saved without the user asking:
    // a change of its file on disk by someone else is asked about once in
    // a session, not at every save (CSubsetFile::AskChangeOnDiskOnce).
    virtual bool SavesUnasked() const { return SharesItsFile(); }

    void AttachAndRead();
    void RefreshRegistration();

    CCoordSubset* GetRoot();
    const CCoordSubset* GetRoot() const;
    CSubsetFile* GetRootFile() const;
    HubKey GetRootFileKey() const;
    CFileSpec GetFileSpec() const;
    int32_t GetFileState() const;
    int GetFileError() const;
    CStr GetFileLabel() const;
    bool IsOpen() const { return m_open != 0; }
    // 1 while an editor container shows the subset, 0 after.
    int32_t GetWindowWord() const { return m_spare; }
    void SetWindowWord(int32_t value) { m_spare = value; }
    const HubKey& GetOwnKey() const { return m_ownKey; }
    CCoordSubset* GetParent() const { return m_parent; }
    CCoordSubset* FindChild(uint16_t id);
    bool MatchesSubsetId(uint16_t id) const;
    const CSubsetOptions& GetSubsetOptions() const;
    bool IsDefaultDocumentFile() const;
    bool IsDerivedFileType(const CFileSpec& fileSpec) const;
    void AddDerivedFileType(int32_t id, const CStr& mask) { m_derivedTypes[id] = mask; }
    const std::map<int32_t, CStr>& GetDerivedFileTypes() const { return m_derivedTypes; }
    void SetOptionsByName(const CStr& name);
    // Set by the editor frame when it starts closing the subset's window.
    void SetClosing(bool on) { m_closing = on ? 1 : 0; }
    bool IsClosing() const { return m_closing != 0; }

    // The file subsystem's default document of a subset id, and the masks
    // of the file-type table; both are set by the file subsystem.
    static std::function<CCoordSubset*(uint16_t id)> s_defaultDocument;
    static std::function<CStr(int32_t typeCode)> s_fileTypeMask;

protected:
    CFileManager* GetManager() const;

private:
    void ChooseOptions();
    // WriteTo for a file other than the subset's own.
    bool WriteToOtherFile(const CFileSpec& fileSpec);

    int16_t m_open = 0;
    CCoordSubset* m_parent = nullptr;
    CSubsetFile* m_file = nullptr;
    HubKey m_ownKey;
    int32_t m_spare = 0;
    CStr m_name;
    CFileSpec m_spec;
    std::set<CCoordSubset*> m_children;
    std::map<int32_t, CStr> m_derivedTypes;
    std::unique_ptr<CSubsetOptions> m_options;
    uint8_t m_closing = 0;
};

using SubsetCreator = std::function<CCoordSubset*(const CFileSpec& path, int value)>;

void RegisterSubsetType(uint16_t id, SubsetCreator creator, int priority);
CCoordSubset* CreateSubsetById(uint16_t id, const CFileSpec& path, int value, bool reportErrors);
CCoordSubset* OpenMainSubset(const CFileSpec& path, int value, bool reportErrors);
// Tests: an empty registry.
void ResetSubsetTypes();
