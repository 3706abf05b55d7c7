#pragma once
// The process-wide file subsystem: it owns the file manager, the folder
// records of the 20 directory kinds, the default documents and the report
// lists, the user options of the profile (user type, restricted user,
// degas conditions, shield warning, edit view, output destinations) with
// their menu commands, and three idle-time task queues.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/IdleTaskQueue.h"
#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CCoordSubset.h"
#include "files/CKeptReportList.h"

class IApp;
class CReportListBase;
class zMenu;
struct zEvent;

// The folder record of a directory kind.
using SDirectoryInfo = CFileSelectorInfo;

class CFileSubsystem {
public:
    enum DirectoryKind { Samples = 1, Reports = 10 };
    static constexpr int DirectoryKindCount = 20;
    // Options menu: forgets the options password (asked for first).
    static constexpr int CmdClearOptionsPassword = 1098;

    explicit CFileSubsystem(const CStr& family);
    virtual ~CFileSubsystem();
    CFileSubsystem(const CFileSubsystem&) = delete;
    CFileSubsystem& operator=(const CFileSubsystem&) = delete;

    static CFileSubsystem* Get();
    static void Set(CFileSubsystem* subsystem);
    // The program's file manager: the application's, else the running
    // subsystem's; null without either.
    static CFileManager* AppFileManager();

    uint16_t IsValid() const { return m_initialised; }
    void SetValid(uint16_t valid) { m_initialised = valid; }
    CFileManager& GetFileManager() { return m_manager; }

    // Builds the folder records and reads the user options; valid from here.
    // Puts right what saves that a killed program left unfinished in the
    // data folders (RecoverInterruptedSaves).
    void InitDirectories();
    void ReadOptions();
    void WriteOptions();
    // Binds the option commands (1092 to 1096, 1102, 1183, 1184) and the
    // menu update handler on the main menu.
    virtual void InitMenus(zMenu& menu);
    // Makes the default documents through the application's hooks, writes
    // those whose file does not exist yet; false when one is not open.
    bool LoadDefaults(IApp& app);
    bool IsSplashEnabled() const;

    // The record of a directory kind of the running subsystem, or the
    // shared fallback record.
    static const CFileSelectorInfo& GetDirectoryInfo(int kind);
    const CFileSelectorInfo& GetDirectoryInfoForCode(int32_t code) const;
    const CFileSelectorInfo& GetDirectoryInfoForDocKind(int32_t docKind) const;
    CStr GetDirectoryForDocKind(int32_t docKind) const;
    bool HasDirectoryKind(int kind) const { return m_folderRecords.count(kind) != 0; }
    CFileSelectorInfo* FindDirectoryInfo(int kind);
    // The directory kind of a file-type code (0: none).
    static int DirectoryKindForCode(int32_t code);

    CReportListBase* GetReportList(uint16_t subsetId) const;
    // Stored only when the id has none yet (the subsystem then owns it).
    bool AddReportList(uint16_t subsetId, CKeptReportList* list);

    CCoordSubset* GetDefaultDocument(uint16_t subsetId) const;
    uint16_t GetDefaultDocumentId(const CFileSpec& file) const;
    uint16_t FindDefaultDocumentType(const CFileSpec& file) const { return GetDefaultDocumentId(file); }

    bool IsFileOfFamilyGroup(const CFileSpec& file, int32_t group);
    bool IsFamilyGroup1File(const CFileSpec& file) { return IsFileOfFamilyGroup(file, 1); }
    bool IsFamilyGroup2File(const CFileSpec& file) { return IsFileOfFamilyGroup(file, 2); }
    bool IsFamilyGroup5File(const CFileSpec& file) { return IsFileOfFamilyGroup(file, 5); }

    bool IsRestrictedUser() const { return m_restrictUser != 0; }
    void SetRestrictedUser(bool on) { m_restrictUser = on ? 1 : 0; }
    int GetUserType() const { return m_userType; }
    uint8_t GetAlwaysOpenEditView() const { return m_alwaysOpenEditView; }
    bool AlwaysOpenEditView() const { return m_alwaysOpenEditView != 0; }
    uint8_t GetShowDegasConditions() const { return m_showDegasConditions; }
    uint8_t GetWarnIfNoShield() const { return m_warnIfNoShield; }
    uint32_t NextUnnamedCount() { return uint32_t(++m_newDocumentCounter); }

    // The output destinations (0, 1 or 2), shared process-wide.
    static uint16_t& ReportDest();
    static uint16_t& PrintDest();
    static uint16_t& ListDest();
    static uint16_t& ExportDest();

    // The option commands (menu handlers call this).
    void OnOptionCommand(int command);

private:
    int OnMenuInit(zEvent* event);
    int OnFileCommand(zEvent* event);
    void WriteUserType();
    void MarkMenuItem(int id, bool on);
    bool AskOptionsPassword(int32_t mode);

    uint16_t m_initialised = 0;
    CStr m_family;
    CFileManager m_manager;
    std::map<int, std::shared_ptr<CFileSelectorInfo>> m_folderRecords;
    int32_t m_userType = 0;
    int16_t m_restrictUser = 0;
    std::map<uint16_t, std::unique_ptr<CKeptReportList>> m_reportLists;
    std::vector<std::unique_ptr<CCoordSubset>> m_documents;
    CCoordSubset* m_defaultDocument = nullptr;
    std::map<uint16_t, CCoordSubset*> m_defaultDocuments;
    uint8_t m_showDegasConditions = 1;
    uint8_t m_warnIfNoShield = 1;
    uint8_t m_alwaysOpenEditView = 0;
    int32_t m_newDocumentCounter = 0;
    std::vector<std::unique_ptr<IdleTaskQueue>> m_idleQueues;
    zMenu* m_menu = nullptr;
};

// Puts right what saves that a killed program left unfinished in a folder:
// the temporaries of new files that were to replace others go; the copies
// that earlier versions kept of a sample while writing over it are put back
// in its place.
void RecoverInterruptedSaves(const std::string& folder);
