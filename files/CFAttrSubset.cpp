#include "files/CFAttrSubset.h"

#include <charconv>
#include <string>

#include "files/CDirectory.h"
#include "files/ContainerBlock.h"
#include "foundation/BinaryIO.h"

bool CFAttrDesc::ReadBody(std::istream& in)
{
    m_id = NBinary::Get<uint16_t>(in);
    m_text.Read(in);
    return bool(in);
}

bool CFAttrDesc::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_id);
    m_text.Write(out);
    return bool(out);
}

bool CFAttrTable::ReadBody(std::istream& in)
{
    // Bodies taken from a file lie in memory: the count must fit into the
    // bytes that are left, at least an id and an empty string record each.
    if (auto* mem = dynamic_cast<NContainer::CMemoryBuf*>(in.rdbuf())) {
        std::streamsize left = mem->in_avail();
        char head[2];
        if (left < 4 || mem->sgetn(head, 2) != 2)
            return false;
        uint16_t count = uint16_t(uint8_t(head[0]) | uint8_t(head[1]) << 8);
        mem->pubseekoff(-2, std::ios::cur, std::ios::in);
        if (uint64_t(left) < 4 + 9 + 9ull * count)
            return false;
    }
    return TDynamicTableDC<CFAttrDesc, 0, 1>::ReadBody(in);
}

uint16_t CFAttrTable::IndexOf(uint16_t id) const
{
    for (uint16_t i = 0; i < GetCount(); ++i)
        if (m_items[i].m_id == id)
            return i;
    return 0xFFFF;
}

CStr CFAttrTable::GetText(uint16_t id) const
{
    uint16_t i = IndexOf(id);
    return i == 0xFFFF ? CStr() : m_items[i].m_text;
}

void CFAttrTable::SetText(uint16_t id, const CStr& text)
{
    uint16_t i = IndexOf(id);
    if (i != 0xFFFF)
        m_items[i].m_text = text;
    else
        Append(CFAttrDesc(id, text));
}

void CFAttrTable::SetValues(const std::vector<FileAttrValue>& values)
{
    for (const auto& v : values)
        SetValue(v);
}

std::vector<FileAttrValue> CFAttrTable::GetValues() const
{
    std::vector<FileAttrValue> values;
    for (const auto& item : m_items)
        values.push_back({item.m_id, item.m_text, 0});
    return values;
}

bool CFAttrTable::HasValue(const FileAttrValue& value) const
{
    uint16_t i = IndexOf(value.id);
    return i != 0xFFFF && !m_items[i].m_text.IsEmpty();
}

void CFAttrTable::AssignTable(const CFAttrTable& other)
{
    Clear();
    for (const auto& item : other.m_items)
        Append(item);
}

void CFAttrTable::RemoveDuplicates()
{
    std::vector<CFAttrDesc> kept;
    for (const auto& item : m_items) {
        bool seen = false;
        for (const auto& k : kept)
            if (k.m_id == item.m_id) {
                seen = true;
                break;
            }
        if (!seen)
            kept.push_back(item);
    }
    m_items = std::move(kept);
}

bool CFAttrTable::Matches(const FileAttrValue& condition) const
{
    uint16_t i = IndexOf(condition.id);
    if (i == 0xFFFF)
        return false;
    if (condition.text.IsEmpty())
        return true;
    if (condition.id == 3) {
        CStr type = GetText(0);
        const CStr& status = m_items[i].m_text;
        long value = 0;
        if (!type.IsEmpty() && type.GetAt(0) == u'9' && status.EqualsText(u"16"))
            value = 256;
        else if (!type.IsEmpty() && type.GetAt(0) == u'9' && status.EqualsText(u"32"))
            value = 512;
        else {
            std::string narrow = status.ToUtf8();
            auto [p, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
            if (ec != std::errc())
                value = 0;
        }
        return CStr(std::to_string(value)).Equals(condition.text);
    }
    return m_items[i].m_text.Equals(condition.text);
}

bool CFAttrTable::MatchesNone(const std::vector<FileAttrValue>& conditions, bool skipStatus) const
{
    for (const auto& c : conditions) {
        if (skipStatus && c.id == 3)
            continue;
        if (Matches(c))
            return false;
    }
    return true;
}

bool CFAttrGroup::ReadBody(std::istream& in)
{
    uint16_t marker = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    bool ok;
    if (marker == 0xFFFF) {
        m_table.Clear();
        ok = m_table.Read(in);
        if (!ok)
            m_table.Clear();
    } else
        ok = ReadFormA(in, marker);
    if (ok)
        m_table.RemoveDuplicates();
    return ok;
}

bool CFAttrGroup::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, 0xFFFF);
    return m_table.Write(out);
}

namespace {
struct SOldDescriptor {
    uint16_t id, length, offset;
};
} // namespace

bool CFAttrGroup::ReadFormA(std::istream& in, uint16_t firstId)
{
    m_table.Clear();
    SOldDescriptor d[12];
    for (int i = 0; i < 12; ++i) {
        d[i].id = i == 0 ? firstId : NBinary::Get<uint16_t>(in);
        d[i].length = NBinary::Get<uint16_t>(in);
        d[i].offset = NBinary::Get<uint16_t>(in);
    }
    char pool[128];
    in.read(pool, sizeof pool);
    NBinary::Get<uint16_t>(in);
    uint16_t used = NBinary::Get<uint16_t>(in);
    if (!in || used > 12)
        return false;
    for (uint16_t i = 0; i < used; ++i) {
        if (d[i].length == 0)
            break;
        if (d[i].length > 127 || d[i].offset + d[i].length > 128) {
            m_table.Clear();
            return false;
        }
        CStr text;
        text.AssignNarrowCount(pool + d[i].offset, d[i].length);
        m_table.Append(CFAttrDesc(d[i].id, text));
    }
    return true;
}

bool CFAttrGroup::ReadFormB(std::istream& in)
{
    m_table.Clear();
    SOldDescriptor d[12];
    for (auto& x : d) {
        x.id = NBinary::Get<uint16_t>(in);
        x.length = NBinary::Get<uint16_t>(in);
        x.offset = NBinary::Get<uint16_t>(in);
    }
    char16_t pool[32];
    for (auto& c : pool)
        c = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    for (const auto& x : d) {
        if (x.length == 0)
            break;
        if (x.length > 63 || x.offset + x.length > 32) {
            m_table.Clear();
            return false;
        }
        CStr text(pool + x.offset, x.length);
        if (text.IsEmpty())
            break;
        m_table.Append(CFAttrDesc(x.id, text));
    }
    return true;
}

bool CFAttrSubset::ReadBody(std::istream& in)
{
    bool ok = GetStoredVersion() == 1 ? m_group.ReadFormB(in) : m_group.ReadBody(in);
    if (!ok)
        m_group.SetDefaults();
    m_valid = ok ? 1 : 0;
    return ok;
}

void ReadFileSummary(std::istream& in, SFileSummary& summary)
{
    summary.ok = false;
    summary.header = SFileHeader();
    summary.attributes.SetDefaults();
    if (!in)
        return;
    uint64_t size = NContainer::StreamSize(in);
    in.clear();
    in.seekg(0);
    SFileHeader header;
    if (!header.Read(in) || !header.IsValid())
        return;
    NSubsetFile::TData<CDirectoryData> directory;
    directory.m_data.m_oldLayout = header.IsOldLayout() ? 1 : 0;
    if (NContainer::ReadBlock(in, size, NContainer::kDirectoryId, header.dirOffset, uint32_t(header.dirLength),
                              &directory) != 0)
        return;
    uint32_t attrOffset = 0, attrLength = 0;
    bool found = false;
    for (uint16_t i = 0; i < directory.m_data.m_count; ++i)
        if (directory.m_data.m_entries[i].id == NContainer::kAttributeId) {
            attrOffset = directory.m_data.m_entries[i].offset;
            attrLength = directory.m_data.m_entries[i].length;
            found = true;
            break;
        }
    // The same body form as the attribute subset of an open container.
    CFAttrSubset attributes(nullptr);
    if (!found || NContainer::ReadBlock(in, size, NContainer::kAttributeId, attrOffset, attrLength, &attributes) != 0) {
        summary.attributes.SetDefaults();
        return;
    }
    summary.attributes.m_table.AssignTable(attributes.Table());
    summary.ok = true;
}
