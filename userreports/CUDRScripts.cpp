#include "userreports/CUDRScripts.h"

#include <algorithm>
#include <fstream>

#include "foundation/BinaryIO.h"
#include "reports/ReportStream.h"

namespace {
// The smallest entry: id, two empty string records, and the flag from
// version 2 on.
constexpr int64_t kEntryBytesV1 = 4 + 7 + 7;
constexpr int64_t kLargestScript = int64_t(1) << 30;

// LF after a CR that no LF follows, CR before an LF that no CR precedes.
template <class Unit>
std::basic_string<Unit> CrLf(const std::basic_string<Unit>& in)
{
    std::basic_string<Unit> out;
    out.reserve(in.size() + in.size() / 16);
    for (size_t i = 0; i < in.size(); ++i) {
        const Unit unit = in[i];
        if (unit == Unit('\n') && (i == 0 || in[i - 1] != Unit('\r')))
            out.push_back(Unit('\r'));
        out.push_back(unit);
        if (unit == Unit('\r') && (i + 1 == in.size() || in[i + 1] != Unit('\n')))
            out.push_back(Unit('\n'));
    }
    return out;
}

bool BeyondAscii(const CStr& text)
{
    for (char16_t ch : text.Text())
        if (ch > 0x7F)
            return true;
    return false;
}
} // namespace

CUDRScripts::CUDRScripts(uint32_t capacity) : m_capacity(capacity) {}

CUDRScripts::SEntry* CUDRScripts::Find(int32_t id)
{
    return const_cast<SEntry*>(static_cast<const CUDRScripts&>(*this).Find(id));
}

const CUDRScripts::SEntry* CUDRScripts::Find(int32_t id) const
{
    if (id == 0)
        return nullptr;
    for (const SEntry& entry : m_entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

int32_t CUDRScripts::Add(const CStr& name, const CStr& text)
{
    if (IsFull())
        return 0;
    m_entries.push_back({m_nextId, name, text, 1});
    return m_nextId++;
}

bool CUDRScripts::Remove(int32_t id)
{
    if (id == 0)
        return false;
    const size_t before = m_entries.size();
    std::erase_if(m_entries, [id](const SEntry& entry) { return entry.id == id; });
    return m_entries.size() < before;
}

CStr CUDRScripts::GetName(int32_t id) const
{
    const SEntry* entry = Find(id);
    return entry ? entry->name : CStr();
}

CStr CUDRScripts::GetText(int32_t id) const
{
    const SEntry* entry = Find(id);
    return entry ? entry->text : CStr();
}

bool CUDRScripts::SetName(int32_t id, const CStr& name)
{
    SEntry* entry = Find(id);
    if (entry)
        entry->name = name;
    return entry != nullptr;
}

bool CUDRScripts::SetText(int32_t id, const CStr& text)
{
    SEntry* entry = Find(id);
    if (entry)
        entry->text = text;
    return entry != nullptr;
}

bool CUDRScripts::Holds(int32_t id) const { return Find(id) != nullptr; }

void CUDRScripts::SetDefaults()
{
    m_nextId = 1;
    m_entries.clear();
}

uint32_t CUDRScripts::GetStreamSize() const
{
    uint32_t size = 1 + 4 + 4;
    for (const SEntry& entry : m_entries)
        size += 8 + uint32_t(entry.name.GetStreamSize()) + uint32_t(entry.text.GetStreamSize());
    return size;
}

bool CUDRScripts::ReadBody(std::istream& in)
{
    SetDefaults();
    const int32_t count = NBinary::Get<int32_t>(in);
    const int32_t nextId = NBinary::Get<int32_t>(in);
    const bool withFlag = GetStoredVersion() != 1;
    // The count comes from a file: checked against the bytes left before
    // anything is made for it.
    if (!NReportStream::CheckCount(in, count, kEntryBytesV1 + (withFlag ? 4 : 0)))
        return false;
    m_nextId = nextId;
    m_entries.resize(size_t(count));
    for (SEntry& entry : m_entries) {
        entry.id = NBinary::Get<int32_t>(in);
        entry.name.Read(in);
        entry.text.Read(in);
        entry.flag = withFlag ? NBinary::Get<int32_t>(in) : 1;
        if (!in)
            break;
    }
    return bool(in);
}

bool CUDRScripts::WriteBody(std::ostream& out) const
{
    NBinary::Put<int32_t>(out, int32_t(m_entries.size()));
    NBinary::Put<int32_t>(out, m_nextId);
    for (const SEntry& entry : m_entries) {
        NBinary::Put<int32_t>(out, entry.id);
        entry.name.Write(out);
        entry.text.Write(out);
        NBinary::Put<int32_t>(out, entry.flag);
    }
    return bool(out);
}

int ReadUDRScriptBytes(const std::string& bytes, CStr& text)
{
    text = CStr();
    auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < mark.size())
            return false;
        size_t i = 0;
        for (unsigned char b : mark)
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        return true;
    };
    if (starts({0x00, 0x00, 0xFE, 0xFF}) || starts({0xFE, 0xFF}))
        return UDRScriptUnsupportedMark;
    const bool utf8 = starts({0xEF, 0xBB, 0xBF});
    const bool utf16 = !utf8 && starts({0xFF, 0xFE});
    const size_t skip = utf8 ? 3 : utf16 ? 2 : 0;
    if (int64_t(bytes.size() - skip) > kLargestScript)
        return UDRScriptTooLarge;
    if (utf16) {
        std::u16string units;
        units.reserve((bytes.size() - skip) / 2);
        for (size_t i = skip; i + 1 < bytes.size(); i += 2)
            units.push_back(char16_t(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        text = CStr(CrLf(units));
        return BeyondAscii(text) ? UDRScriptNotAscii : UDRScriptRead;
    }
    const std::string body = CrLf(bytes.substr(skip));
    if (utf8) {
        text = CStr::FromUtf8(body);
        if (text.IsEmpty())
            return UDRScriptNotConverted;
        return BeyondAscii(text) ? UDRScriptNotAscii : UDRScriptRead;
    }
    text.AssignNarrowString(body);
    return UDRScriptRead;
}

bool ReadUDRScriptFile(const std::string& path, CStr& text, int& code)
{
    text = CStr();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || !in)
        return false;
    // The mark and the size are looked at before the file is read whole.
    std::string head(size_t(std::min<std::streamoff>(size, 4)), '\0');
    in.read(head.data(), std::streamsize(head.size()));
    if (!in)
        return false;
    CStr ignored;
    const int headCode = ReadUDRScriptBytes(head, ignored);
    if (headCode == UDRScriptUnsupportedMark) {
        code = headCode;
        return true;
    }
    const std::streamoff mark = head.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : head.rfind("\xFF\xFE", 0) == 0 ? 2 : 0;
    if (size - mark > kLargestScript) {
        code = UDRScriptTooLarge;
        return true;
    }
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), size);
    if (!in)
        return false;
    code = ReadUDRScriptBytes(bytes, text);
    return true;
}
