/*
 * Loads the version block of a program file and answers questions about its fixed numbers and its
 * named texts. ReadModule does the full sequence: reset, load the block, check its signature, then
 * pick up the translation table. Text lookups depend on that state, because the current
 * translation becomes part of the query path. The table is a pointer into the loaded block, so it
 * is usable only as long as that block is held.
 */
#include "foundation/CFileVersionInfo.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Format.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

namespace {

const char16_t* const StandardKeys[CFileVersionInfo::StandardStringCount] = {
    u"Comments",     u"CompanyName",      u"FileDescription", u"FileVersion", u"InternalName",
    u"LegalCopyright", u"LegalTrademarks", u"OriginalFilename", u"PrivateBuild", u"ProductName",
    u"ProductVersion", u"SpecialBuild",    u"OLESelfRegister",
};

constexpr int MaxPath = 260;

} // namespace

CFileVersionInfo::CFileVersionInfo() = default;
CFileVersionInfo::~CFileVersionInfo() = default;

void CFileVersionInfo::Reset()
{
    m_translations = nullptr;
    // Loading through ReadModule passes here, so a translation has to be selected after the load,
    // not before it.
    m_currentTranslation = 0;
    m_translationCount = 0;
    m_valid = 0;
    m_fixed = {};
    m_data.reset();
}

// Does not touch the translation table; a caller using this directly follows it with
// ReadTranslation.
int CFileVersionInfo::ReadFile(const char16_t* path)
{
    if (!path || !*path)
        return 0;
    auto block = plat::VersionBlockOfFile(plat::Utf16ToUtf8(path));
    if (!block)
        return 0;
    m_data = std::make_unique<plat::VersionBlock>(std::move(*block));
    if (!m_data->QueryFixed(&m_fixed))
        return 0;
    m_valid = m_fixed.words[0] == plat::FixedFileVersion::Signature ? 1 : 0;
    return m_valid;
}

int CFileVersionInfo::ReadModule(const char16_t* module)
{
    if (!module)
        return 0;
    std::u16string name(module);
    // A name longer than 260 characters is cut, not refused, and the lookup then runs on the
    // shortened name.
    if (name.size() > MaxPath)
        name.resize(MaxPath);
    Reset();
    if (!ReadFile(name.c_str()) || !ReadTranslation()) {
        Reset();
        return 0;
    }
    return m_valid;
}

bool CFileVersionInfo::ReadTranslation()
{
    if (!m_valid || !m_data || m_data->translations.empty())
        return false;
    m_translations = m_data->translations.data();
    m_translationCount = static_cast<int>(m_data->translations.size()); // bytes / 4
    return true;
}

bool CFileVersionInfo::GetString(const char16_t* key, char16_t* buffer, int n) const
{
    // A null buffer is allowed with any n and only asks whether the key exists; a real buffer
    // needs room for at least the NUL.
    if (!m_valid || !key || (buffer && n <= 0))
        return false;
    // Cleared before the lookup, so a key that is not found leaves an empty text in the buffer.
    if (buffer)
        std::fill(buffer, buffer + n, u'\0');
    unsigned language = 0, codePage = 0;
    if (m_valid && m_translations && m_currentTranslation >= 0 && m_currentTranslation < m_translationCount) {
        language = m_translations[m_currentTranslation].first;
        codePage = m_translations[m_currentTranslation].second;
    }
    char block[16];
    // The block name is language then code page, four hex digits each: 0x0409 and 0x04B0 give
    // "040904B0". Without a usable translation both stay 0 and the name is "00000000".
    std::snprintf(block, sizeof block, "%04X%04X", language & 0xFFFF, codePage & 0xFFFF);
    const std::u16string query = u"\\StringFileInfo\\" + std::u16string(block, block + 8) + u"\\" + key;
    std::u16string value;
    if (!m_data || !m_data->QueryString(query, &value))
        return false;
    if (buffer) {
        // One place is kept for the NUL: with n = 4, "12345" is copied as "123".
        const size_t count = std::min(value.size(), static_cast<size_t>(n - 1));
        std::copy_n(value.begin(), count, buffer);
        buffer[count] = u'\0';
    }
    return true;
}

const char16_t* CFileVersionInfo::StandardKey(int index)
{
    return index >= 0 && index < StandardStringCount ? StandardKeys[index] : nullptr;
}

bool CFileVersionInfo::GetStandardString(int index, char16_t* buffer, int n) const
{
    const char16_t* key = StandardKey(index);
    return key && GetString(key, buffer, n);
}

CStr CFileVersionInfo::ProgramModule() { return CStr::FromUtf8(plat::ProgramPath()); }

void CFileVersionInfo::GetFileVersion(int parts[4]) const
{
    // Each word packs two numbers, the high half first: 0x00020005 gives 2 and 5.
    parts[0] = static_cast<int>(m_fixed.words[2] >> 16);
    parts[1] = static_cast<int>(m_fixed.words[2] & 0xFFFF);
    parts[2] = static_cast<int>(m_fixed.words[3] >> 16);
    parts[3] = static_cast<int>(m_fixed.words[3] & 0xFFFF);
}

CStr ProgramTitleFromVersion(const CFileVersionInfo& info)
{
    // Zeroed here because GetString returns without touching the buffer when the info is not
    // valid; the title then gets empty texts.
    char16_t product[256] = {};
    char16_t version[256] = {};
    info.GetString(u"ProductName", product, 256);
    int v[4];
    info.GetFileVersion(v);
    const bool firstVersion = v[0] == 1 && v[1] == 0 && v[2] == 0 && v[3] == 0;
    if (!firstVersion)
        info.GetString(u"ProductVersion", version, 256);
    return CStr(wformat(CStr(1573)) % CStr(product) % CStr(version));
}
