#pragma once
// CIniFile: the accessor of the profile file (the program's path with the
// extension "INI"): integers, texts and numbers by section and key, and the
// fixed sections 0 "public" and 1 "private" by index. A missing file reads
// as defaults; writes create it.

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

#include <string>

class CIniFile {
public:
    explicit CIniFile(const CFileSpec& profile);

    const CFileSpec& GetFileSpec() const { return m_profile; }
    bool Existed() const { return m_existed; }
    static CStr SectionName(int index);

    void GetInt(const CStr& section, const CStr& key, int& out, int def) const;
    void GetIntIn(int sectionIndex, const CStr& key, int& out, int def) const;
    void GetString(const CStr& section, const CStr& key, CStr& out, int bufferSize, const CStr& def) const;
    void GetStringIn(int sectionIndex, const CStr& key, CStr& out, int bufferSize, const CStr& def) const;
    void GetDouble(const CStr& section, const CStr& key, double& out, double def) const;
    bool WriteString(const CStr& section, const CStr& key, const CStr& value) const;
    bool WriteStringIn(int sectionIndex, const CStr& key, const CStr& value) const;
    bool WriteInt(const CStr& section, const CStr& key, int value) const;
    bool WriteIntIn(int sectionIndex, const CStr& key, int value) const;

private:
    CFileSpec m_profile;
    std::string m_path; // the profile's native path, made once
    bool m_existed = false;
};
