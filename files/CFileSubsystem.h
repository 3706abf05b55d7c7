#pragma once
// The file subsystem as the application shell needs it: made at start-up
// for the family "7310Chemi", it owns the application's file manager, its
// folders by directory kind, the user options read from the profile and
// the default documents. (The directory table, folder records and file
// selectors are the file subsystem's own; here the folders are the program
// folder.)

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "files/CFileManager.h"
#include "foundation/CCoordSubset.h"

class CBaseApp;
class zMenu;
struct zEvent;

// The folder record of a directory kind: its folder and file mask.
struct SDirectoryInfo {
    CFileSpec folder;
    CStr mask;
};

class CFileSubsystem {
public:
    enum DirectoryKind { Samples = 1, Reports = 10 };
    // The folder record of a directory kind.
    static SDirectoryInfo GetDirectoryInfo(int kind);
    static void SetDirectoryFolder(int kind, const CStr& folder);

    explicit CFileSubsystem(const CStr& family);
    ~CFileSubsystem();
    CFileSubsystem(const CFileSubsystem&) = delete;
    CFileSubsystem& operator=(const CFileSubsystem&) = delete;

    static CFileSubsystem* Get();
    static void Set(CFileSubsystem* subsystem);

    int16_t IsValid() const { return m_valid; }
    void SetValid(int16_t valid) { m_valid = valid; }
    CFileManager& GetFileManager() { return m_manager; }

    // Builds the folder records and reads the user options; valid from here.
    void InitDirectories();
    // Binds the file commands (1092 to 1096, 1102, 1183, 1184) and the
    // menu-initialisation handler on the main menu.
    void InitMenus(zMenu& menu);
    // Makes the default documents through the application's hooks, writes
    // those whose file does not exist yet; false when one is not open.
    bool LoadDefaults(CBaseApp& app);
    bool IsSplashEnabled() const;

    CCoordSubset* GetDefaultDocument(uint16_t type) const;
    uint16_t FindDefaultDocumentType(const CFileSpec& file) const;
    // The folder of a directory kind (1 samples, 7 file lists, 10 reports,
    // 15 imports), ending with "/".
    CStr GetDirectoryForDocKind(int kind) const;

    bool IsRestrictedUser() const { return m_restrictUser; }
    void SetRestrictedUser(bool on) { m_restrictUser = on; }
    int GetUserType() const { return m_userType; }
    bool AlwaysOpenEditView() const { return m_alwaysOpenEditView; }
    uint32_t NextUnnamedCount() { return ++m_unnamed; }

private:
    int OnMenuInit(zEvent* event);
    int OnFileCommand(zEvent* event);

    CStr m_family;
    int16_t m_valid = 0;
    CFileManager m_manager;
    std::map<int, CStr> m_folders;
    bool m_restrictUser = false;
    int m_userType = 0;
    bool m_alwaysOpenEditView = false;
    uint32_t m_unnamed = 0;
    std::vector<std::unique_ptr<CCoordSubset>> m_defaults;
    zMenu* m_menu = nullptr;
};
