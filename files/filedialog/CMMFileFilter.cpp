/*
 * Decides item by item what a file dialog lists. IncludeItem settles folders, shortcuts and files
 * of other types by path alone; for the rest it looks up status and type name and hands them to
 * IncludeByAttributes. Without an owner or a manager, the tests that need it are skipped.
 */
#include "files/filedialog/CMMFileFilter.h"

#include <cstdlib>

#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/FileSelectorSettings.h"
#include "foundation/FilePath.h"

namespace {
bool ListedNoCase(const std::vector<FileAttrValue>& list, const CStr& text)
{
    for (const FileAttrValue& v : list)
        if (v.text.CompareNoCase(text) == 0)
            return true;
    return false;
}
} // namespace

CMMFileFilter::CMMFileFilter(CFileSelector* owner, uint32_t statusMask, CFileManager* manager)
    : m_statusMask(statusMask), m_owner(owner), m_manager(manager)
{
}

bool CMMFileFilter::IncludeItem(const CStr& path, bool isFolder) const
{
    if (isFolder)
        return true;
    if (CFileTypeList::ExtensionOf(path) == u"LNK")
        return true;
    if (m_owner && !m_owner->GetTypeList().MatchesAnyType(path))
        return false;
    int32_t status = NoStatus;
    CStr typeName;
    if (m_manager) {
        const CFileSpec fspec(path);
        std::vector<FileAttrValue> values;
        m_manager->GetFileAttributes(fspec, values);
        // A file without attributes keeps status 255 and an empty type name, so the status mask
        // alone decides.
        if (!values.empty()) {
            typeName = m_manager->GetFileAttribute(fspec, 0);
            const std::string text = m_manager->GetFileAttribute(fspec, 3).ToUtf8();
            char* end = nullptr;
            const long value = std::strtol(text.c_str(), &end, 10);
            // The whole text has to be a number: "12" is taken, while "12a" or an empty text
            // leaves 255.
            if (!text.empty() && end && *end == 0)
                status = int32_t(value);
        }
    }
    return IncludeByAttributes(status, typeName);
}

bool CMMFileFilter::IncludeByAttributes(int32_t status, const CStr& typeName) const
{
    const int32_t mapped = MapStatusValue(status);
    // Mask 0 hides files whose mapped status has bit 128. Masks below 256 test the mapped status,
    // larger ones the raw value: with mask 256 a file of status 255 is hidden, as 255 & 256 is 0.
    if (m_statusMask == 0) {
        if (mapped & 128)
            return false;
    } else if (m_statusMask < 256) {
        if ((uint32_t(mapped) & m_statusMask) == 0)
            return false;
    } else if ((uint32_t(status) & m_statusMask) == 0) {
        return false;
    }
    if (typeName.IsEmpty())
        return true;
    // Exclusion comes first and so wins over a name that is also accepted.
    if (m_owner && ListedNoCase(m_owner->GetExcludedValues(), typeName))
        return false;
    if (m_manager && (m_manager->IsAcceptedTypeName(typeName) || ListedNoCase(m_manager->GetFamilyList(), typeName)))
        return true;
    return m_owner && ListedNoCase(m_owner->GetAcceptedTypeNames(), typeName);
}
