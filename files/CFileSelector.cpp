#include "files/CFileSelector.h"

#include "files/CFileManager.h"
#include "files/CFileTypeData.h"

namespace {
bool SameTextNoCase(const CStr& a, const CStr& b) { return a.CompareNoCase(b) == 0; }
} // namespace

std::u16string CFileTypeList::ExtensionOf(const CStr& path)
{
    const std::u16string& text = path.Text();
    const size_t slash = text.find_last_of(u"/\\");
    const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    const size_t dot = text.find_last_of(u'.');
    if (dot == std::u16string::npos || dot < start)
        return {};
    std::u16string ext = text.substr(dot + 1);
    for (char16_t& c : ext)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return ext;
}

bool CFileTypeList::Contains(const CStr& name, const CStr& mask) const
{
    for (const Entry& e : m_entries)
        if (SameTextNoCase(e.name, name) && SameTextNoCase(e.mask, mask))
            return true;
    return false;
}

bool CFileTypeList::Add(const CStr& name, const CStr& mask)
{
    if (Contains(name, mask))
        return false;
    m_entries.push_back({name, mask});
    return true;
}

void CFileTypeList::InsertFirst(const Entry& entry)
{
    if (!Contains(entry.name, entry.mask))
        m_entries.insert(m_entries.begin(), entry);
}

CStr CFileTypeList::TypeNameFor(const CStr& file) const
{
    const std::u16string ext = ExtensionOf(file);
    for (const Entry& e : m_entries)
        if (e.mask.Text().find(u"; ") == std::u16string::npos && ExtensionOf(e.mask) == ext)
            return e.name;
    return CStr();
}

bool CFileTypeList::MatchesAnyType(const CStr& file) const
{
    const std::u16string ext = ExtensionOf(file);
    for (const Entry& e : m_entries)
        if (ExtensionOf(e.mask) == ext)
            return true;
    return false;
}

int CFileTypeList::IndexOfCurrentType() const
{
    const std::u16string ext = ExtensionOf(currentMask);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (ExtensionOf(m_entries[i].mask) == ext)
            return int(i) + 1;
    return 1;
}

CFileSelector::CFileSelector(const FileSelectorSettings& settings, uint32_t statusMask)
    : m_settingsCopy(settings), m_statusMask(statusMask)
{
    m_typeList.currentMask = settings.fileMask.IsEmpty() ? CStr(u"*.*") : settings.fileMask;
    m_typeList.Add(CStr(), settings.fileMask);
    const SFileTypeEntry& type = CFileTypeData::FindByFile(m_typeList.currentMask);
    if (type.code != 0) {
        m_typeList.Clear();
        m_typeList.Add(type.nameTextId > 0 ? CStr(int(type.nameTextId)) : CStr(), type.mask);
    }
}

void CFileSelector::AddFileType(int32_t code)
{
    if (m_typeListIsDefault) {
        m_typeList.Clear();
        m_typeListIsDefault = 0;
    }
    if (code < 1 || code > 57)
        return;
    const SFileTypeEntry& type = CFileTypeData::FindByCode(code);
    m_typeList.Add(type.nameTextId > 0 ? CStr(int(type.nameTextId)) : CStr(), type.mask);
}

void CFileSelector::AddFileTypeFor(const CStr& file) { AddFileType(CFileTypeData::FindByFile(file).code); }

void CFileSelector::SetFileTypes(const std::vector<int32_t>& codes, const CStr& combinedName)
{
    if (m_typeListIsDefault) {
        m_typeList.Clear();
        m_typeListIsDefault = 0;
    }
    for (int32_t code : codes)
        AddFileType(code);
    AddCombinedType(combinedName);
}

void CFileSelector::AddCombinedType(const CStr& name)
{
    if (m_typeList.Count() < 2)
        return;
    std::u16string masks;
    for (size_t i = 0; i < m_typeList.Count(); ++i)
        masks += (i ? u"; " : u"") + m_typeList.At(i).mask.Text();
    m_typeList.InsertFirst({name, CStr(masks)});
}

void CFileSelector::AddAllFilesType() { m_typeList.Add(CStr(1378), CStr(u"*.*")); }

void CFileSelector::AcceptFamilyGroup(int32_t group)
{
    m_families |= 1u << group;
    if (CFileManager* manager = CFileManager::GetApp())
        for (const FileAttrValue& family : manager->GetFamilyList())
            if (family.group == group)
                m_excludedValues.push_back(family);
}

CStr CFileSelector::CompleteExtension(const CStr& path) const
{
    if (!CFileTypeList::ExtensionOf(path).empty() || path.IsEmpty())
        return path;
    const std::u16string ext = CFileTypeList::ExtensionOf(m_typeList.currentMask);
    if (ext.empty() || ext == u"*")
        return path;
    // The mask's own spelling of the extension.
    const std::u16string& mask = m_typeList.currentMask.Text();
    return CStr(path.Text() + mask.substr(mask.find_last_of(u'.')));
}

const CStr& CFileSelector::GetFirstSelectedFile() const
{
    static const CStr empty;
    return m_selectedFiles.empty() ? empty : m_selectedFiles.front();
}
