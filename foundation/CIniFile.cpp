/*
 * Reads and writes settings of one profile file through the platform's profile calls, by section
 * and key. The variants that take a section index only translate it to a name and pass on to the
 * named ones. Numbers travel as text: doubles are parsed from a string read, and integers are
 * written through the string write.
 */
#include "foundation/CIniFile.h"
#include "platform/os/Profile.h"

#include <locale>
#include <sstream>

// Whether the file exists is noted once, here; a later write that creates it does not change
// Existed().
CIniFile::CIniFile(const CFileSpec& profile)
    : m_profile(profile), m_path(profile.GetNativePath()), m_existed(profile.FileExists())
{
}

// Any index other than 0 selects "private", not just 1.
CStr CIniFile::SectionName(int index) { return CStr(index == 0 ? u"public" : u"private"); }

void CIniFile::GetInt(const CStr& section, const CStr& key, int& out, int def) const
{
    out = plat::GetPrivateProfileInt(section.Text(), key.Text(), def, m_path);
}

void CIniFile::GetIntIn(int sectionIndex, const CStr& key, int& out, int def) const
{
    GetInt(SectionName(sectionIndex), key, out, def);
}

void CIniFile::GetString(const CStr& section, const CStr& key, CStr& out, int bufferSize, const CStr& def) const
{
    out = CStr(plat::GetPrivateProfileString(section.Text(), key.Text(), def.Text(), bufferSize,
                                             m_path));
}

void CIniFile::GetStringIn(int sectionIndex, const CStr& key, CStr& out, int bufferSize, const CStr& def) const
{
    GetString(SectionName(sectionIndex), key, out, bufferSize, def);
}

void CIniFile::GetDouble(const CStr& section, const CStr& key, double& out, double def) const
{
    CStr text;
    GetString(section, key, text, 64, CStr());
    // The lookup uses an empty default, so a missing key and an empty value both end up here.
    if (text.IsEmpty()) {
        out = def;
        return;
    }
    // Stored numbers always use the classic "C" locale.
    std::istringstream in(text.GetNarrow());
    // A stream takes the global locale, under which "2.5" might stop at the point.
    in.imbue(std::locale::classic());
    // A local takes the result because a failed extraction stores 0, which must not replace the
    // default. Parsing stops at the first character that does not fit, so "2.5 mm" gives 2.5.
    double value = 0;
    // A text that does not begin with a number gives the default.
    out = (in >> value) ? value : def;
}

bool CIniFile::WriteString(const CStr& section, const CStr& key, const CStr& value) const
{
    return plat::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), m_path);
}

bool CIniFile::WriteStringIn(int sectionIndex, const CStr& key, const CStr& value) const
{
    return WriteString(SectionName(sectionIndex), key, value);
}

bool CIniFile::WriteInt(const CStr& section, const CStr& key, int value) const
{
    return WriteString(section, key, CStr(std::to_string(value)));
}

bool CIniFile::WriteIntIn(int sectionIndex, const CStr& key, int value) const
{
    return WriteInt(SectionName(sectionIndex), key, value);
}
