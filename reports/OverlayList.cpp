/*
 * Stores overlay file names and their second texts in two parallel arrays, where one index means
 * one position. The stream functions write both in the current layout and read older ones by
 * stored version. Edit passes the names to a file picker and replaces the whole list on
 * confirmation.
 */
#include "reports/OverlayList.h"

#include <vector>

#include "services/CDefaults.h"
#include "files/CFileListSelector.h"
#include "foundation/FilePath.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"

namespace {
constexpr int TextTitle = 1897, TextType = 3559, TextFiles = 3563, TextSecondTexts = 3531;

// The variable exists only so that its initializer runs during static initialization; the comma
// expression gives it a value.
const bool overlayRegistered = (NMeta::DeferMetaTypeRegistration(&OverlayList::RegisterMeta), true);
} // namespace

void OverlayList::RegisterMeta()
{
    // Labels count from 1 while the arrays count from 0, so element 0 is labelled "1".
    auto position = [](size_t i) { return CStr(wformat(u"%u") % unsigned(i + 1)); };
    NMeta::RegisterMetaType<OverlayList>(
        NMeta::LabelFunctionFromTextId(TextType),
        {NMeta::MakeMemberEntry(NMeta::ArrayVisit(MaxFiles, sizeof(CStr), NMeta::StringVisit(), position),
                                NMeta::LabelFunctionFromTextId(TextFiles), NMeta::OffsetOf(&OverlayList::m_files)),
         NMeta::MakeMemberEntry(NMeta::ArrayVisit(MaxFiles, sizeof(CStr), NMeta::StringVisit(), position),
                                NMeta::LabelFunctionFromTextId(TextSecondTexts),
                                NMeta::OffsetOf(&OverlayList::m_secondTexts))});
}

OverlayList::OverlayList() : m_title(TextTitle) {}

OverlayList::~OverlayList() = default;

void OverlayList::SetDefaults()
{
    for (int i = 0; i < MaxFiles; ++i) {
        m_files[size_t(i)] = CStr();
        m_secondTexts[size_t(i)] = CStr();
    }
}

// Has to cover the same strings as WriteBody, so a field added to one must be added to the other.
uint32_t OverlayList::GetStreamSize() const
{
    uint32_t size = 1;
    for (int i = 0; i < MaxFiles; ++i)
        size += uint32_t(m_files[size_t(i)].GetStreamSize() + m_secondTexts[size_t(i)].GetStreamSize());
    return size;
}

// Name and second text alternate position by position, and ReadBody relies on this order.
bool OverlayList::WriteBody(std::ostream& out) const
{
    for (int i = 0; i < MaxFiles && out; ++i) {
        m_files[size_t(i)].Write(out);
        m_secondTexts[size_t(i)].Write(out);
    }
    return bool(out);
}

bool OverlayList::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    // Version 1 has 3 positions, versions 2 to 4 have 8, version 5 has 25. Positions beyond the
    // stored ones are not touched here.
    const int positions = v == 1 ? 3 : v <= 4 ? 8 : MaxFiles;
    for (int i = 0; i < positions && in; ++i) {
        CStr& name = m_files[size_t(i)];
        CStr& second = m_secondTexts[size_t(i)];
        if (v >= 4)
            name.Read(in);
        else
            name.ReadNarrow(in, NarrowBytes);
        // Versions 1 and 2 have no second text in the stream, so nothing may be read for it, or
        // the next name would start at a wrong place.
        if (v >= 4)
            second.Read(in);
        else if (v == 3)
            second.ReadNarrow(in, NarrowBytes);
        else
            second = CStr();
    }
    return bool(in);
}

bool OverlayList::IsEmpty() const
{
    for (const CStr& f : m_files)
        if (!f.IsEmpty())
            return false;
    return true;
}

void OverlayList::SetSelectorMode(int32_t mode, int32_t flags)
{
    m_selectorMode = mode;
    // Bit 8 is added to whatever is passed, so 128 is kept, and answered by GetSelectorFlags, as
    // 136.
    m_selectorFlags = flags | 8;
}

CStr OverlayList::GetFileName(int position) const
{
    return position >= 0 && position < MaxFiles ? m_files[size_t(position)] : CStr();
}

void OverlayList::SetFileName(int position, const CStr& name)
{
    if (position >= 0 && position < MaxFiles)
        m_files[size_t(position)] = name;
}

CStr OverlayList::GetSecondText(int position) const
{
    return position >= 0 && position < MaxFiles ? m_secondTexts[size_t(position)] : CStr();
}

int OverlayList::Edit()
{
    // Gaps are dropped for the picker: names at positions 0 and 3 come back at 0 and 1 once
    // confirmed.
    std::vector<CStr> files;
    for (const CStr& f : m_files)
        if (!f.IsEmpty())
            files.push_back(f);

    FileSelectorSettings settings = GetFileSelectorSettings(SelectorKind);
    settings.title = m_title;
    settings.SetOkButtonLabel(CStr());
    settings.SetFileMask(CDefaults::GetFileMask(SampleFileType));

    SDirectoryInfo samples = CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples);
    CFileSpec folder = samples.folder;
    folder.SetName(CStr(u"*.SMP"));

    CFileListSelector selector(settings, files, uint32_t(m_selectorFlags), folder, &samples, MaxFiles);
    // Modes other than 1, 2 and 5 add no family group to the selector.
    switch (m_selectorMode) {
    case 1:
        selector.AcceptFamilyGroup2();
        selector.AcceptFamilyGroup5();
        break;
    case 2:
        selector.AcceptFamilyGroup1();
        selector.AcceptFamilyGroup5();
        break;
    case 5:
        selector.AcceptFamilyGroup2();
        selector.AcceptFamilyGroup1();
        break;
    default: break;
    }
    selector.Run();
    if (selector.IsCancelled())
        return 0;
    // Cancelling has returned by now with the list unchanged. Clearing first keeps old names from
    // surviving behind a shorter choice; the second texts are emptied too.
    SetDefaults();
    for (size_t i = 0; i < files.size() && i < size_t(MaxFiles); ++i)
        m_files[i] = files[i];
    return 1;
}
