#pragma once
// CFileVersionInfo: the version block of a program file or loaded module:
// its fixed record and its named texts ("ProductName", "ProductVersion",
// "CompanyName", "LegalCopyright" ...), read per translation.

#include <cstdint>
#include <memory>

#include "foundation/CStr.h"
#include "platform/app/VersionInfo.h"

class CFileVersionInfo {
public:
    static constexpr int StandardStringCount = 13;

    CFileVersionInfo();
    virtual ~CFileVersionInfo();
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    void Reset();
    // Loads the version block of the file; answers the valid flag.
    int ReadFile(const char16_t* path);
    // The same for a loaded module, named by its file (null: 0). Reads the
    // translation table as well; the object is empty after a failure.
    int ReadModule(const char16_t* module);
    bool ReadTranslation();
    // A named text of the current translation. With a buffer at most n - 1
    // characters and a NUL are copied; without one, answers whether the key
    // exists.
    bool GetString(const char16_t* key, char16_t* buffer, int n) const;
    bool GetStandardString(int index, char16_t* buffer, int n) const;
    static const char16_t* StandardKey(int index); // null above 12

    // The module name of the running program, for ReadModule.
    static CStr ProgramModule();

    int IsValid() const { return m_valid; }
    const plat::FixedFileVersion& GetFixedInfo() const { return m_fixed; }
    // Fixed file version as four numbers (major, minor, build, revision).
    void GetFileVersion(int parts[4]) const;
    int GetTranslationCount() const { return m_translationCount; }
    void SetCurrentTranslation(int index) { m_currentTranslation = index; }

private:
    plat::FixedFileVersion m_fixed;
    std::unique_ptr<plat::VersionBlock> m_data;
    const std::pair<uint16_t, uint16_t>* m_translations = nullptr;
    int m_currentTranslation = 0;
    int m_translationCount = 0;
    int m_valid = 0;
};

// The program's title: text 1573 with the product name and the product
// version of the program's version block; the version stays empty while
// the file version is 1.0.0.0.
CStr ProgramTitleFromVersion(const CFileVersionInfo& info);
