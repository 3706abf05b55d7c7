/*
 * Keeps, in memory and in stored form, the table of blocks of a container and the list of areas
 * released inside it. CDirectory looks up, sets and removes entries in CDirectoryData, and Delete
 * hands the block of a removed entry to CFreeList, where Take finds room for later blocks. Both
 * data parts build their bytes in AppendTo, which WriteBody and Serialize share, and their readers
 * take the same layout back. After a read, Validate compares the entries with the file's size and
 * prunes the free list, so it belongs before areas are taken.
 */
#include "files/CDirectory.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "foundation/BinaryIO.h"

using namespace NContainer;

void CFreeList::SetDefaults()
{
    m_areas.clear();
    m_capacity = kFreeListStep;
}

// The stored count includes a leading and a closing marker entry, so 2 is the smallest valid value
// and three areas are stored as 5. The members change at the end, so a failed read leaves the list
// as it was.
bool CFreeList::ReadBody(std::istream& in)
{
    uint16_t capacity = NBinary::Get<uint16_t>(in);
    uint16_t used = NBinary::Get<uint16_t>(in);
    if (!in || used < 2 || used > capacity)
        return false;
    in.ignore(8);
    std::vector<SFreeArea> areas(used - 2u);
    for (auto& a : areas) {
        a.offset = NBinary::Get<uint32_t>(in);
        a.size = NBinary::Get<uint32_t>(in);
    }
    // Skips the closing marker and the unused slots. Reaching the end of the stream in ignore does
    // not set the fail state, so the number of skipped bytes is compared as well to detect a
    // truncated list.
    in.ignore(8 + 8 * std::streamsize(capacity - used));
    if (!in || in.gcount() != 8 + 8 * std::streamsize(capacity - used))
        return false;
    // Add and Take rely on areas ordered by offset, and the stored order is not relied on.
    std::sort(areas.begin(), areas.end(), [](const SFreeArea& a, const SFreeArea& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.size < b.size;
    });
    m_areas = std::move(areas);
    m_capacity = capacity;
    return true;
}

bool CFreeList::WriteBody(std::ostream& out) const
{
    std::string bytes;
    AppendTo(bytes);
    // AppendTo puts the version byte first; it is left out here because this method writes the
    // body alone.
    out.write(bytes.data() + 1, std::streamsize(bytes.size() - 1));
    return bool(out);
}

namespace {
template <class T>
inline char* Put(char* p, T value)
{
    // Shifting the unsigned form gives the same bytes for negative values on any host: int32 -1
    // becomes four bytes of FF.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return p + sizeof(T);
}

template <class T>
inline T TakeLittleEndian(const char* p)
{
    std::make_unsigned_t<T> u = 0;
    // Going through unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // higher bytes.
    for (size_t i = 0; i < sizeof(T); ++i)
        u = static_cast<std::make_unsigned_t<T>>(u | (std::make_unsigned_t<T>(static_cast<unsigned char>(p[i])) << (8 * i)));
    return static_cast<T>(u);
}
} // namespace

void CFreeList::AppendTo(std::string& out) const
{
    size_t at = out.size();
    // Room is made for the capacity, not for the areas in use, and the loop below writes through a
    // raw pointer. The capacity must therefore be at least the number of areas plus the two
    // markers.
    out.resize(at + GetStreamSize());
    char* p = out.data() + at;
    *p++ = char(GetVersion());
    p = Put<uint16_t>(p, m_capacity);
    p = Put<uint16_t>(p, uint16_t(m_areas.size() + 2));
    p = Put<int32_t>(p, -1);
    p = Put<int32_t>(p, 0);
    for (const auto& a : m_areas) {
        p = Put<uint32_t>(p, a.offset);
        p = Put<uint32_t>(p, a.size);
    }
    p = Put<int32_t>(p, 0x7FFFFFFF);
    p = Put<int32_t>(p, 0);
    // The slots up to the capacity are zero.
    std::fill(p, out.data() + out.size(), '\0');
}

void CFreeList::GrowCapacity()
{
    // Rounds up to a step strictly above the areas plus two markers, so a count exactly on a
    // multiple of the step gets a whole further step. The capacity never shrinks here, and with it
    // the stored size.
    size_t want = ((m_areas.size() + 2) / kFreeListStep + 1) * kFreeListStep;
    want = std::min<size_t>(want, 65500);
    m_capacity = uint16_t(std::max<size_t>(m_capacity, want));
}

void CFreeList::Reserve(size_t extra)
{
    size_t want = ((m_areas.size() + extra + 2) / kFreeListStep + 1) * kFreeListStep;
    want = std::min<size_t>(want, 65500);
    m_capacity = uint16_t(std::max<size_t>(m_capacity, want));
}

void CFreeList::Add(uint32_t offset, uint32_t size)
{
    if (size == 0)
        return;
    SFreeArea area{offset, size};
    auto pos = std::upper_bound(m_areas.begin(), m_areas.end(), area, [](const SFreeArea& a, const SFreeArea& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.size < b.size;
    });
    m_areas.insert(pos, area);
    // Merge areas closer than a block header: the gap cannot hold a block.
    std::vector<SFreeArea> merged;
    // One pass is enough because the areas are sorted. Areas {100, 50} and {150, 20} become {100,
    // 70}. The larger end wins, so an area lying inside the run does not shorten it, and the
    // 64-bit sums cannot wrap near 4 GB.
    merged.reserve(m_areas.size());
    for (const auto& a : m_areas) {
        if (!merged.empty()) {
            SFreeArea& run = merged.back();
            uint64_t runEnd = uint64_t(run.offset) + run.size;
            if (uint64_t(a.offset) <= runEnd + kBlockHeaderSize) {
                uint64_t end = std::max<uint64_t>(runEnd, uint64_t(a.offset) + a.size);
                run.size = uint32_t(std::min<uint64_t>(end - run.offset, 0xFFFFFFFFu));
                continue;
            }
        }
        merged.push_back(a);
    }
    m_areas = std::move(merged);
    GrowCapacity();
}

// First fit from the lowest offset. Taking 30 bytes from {100, 70} returns 100 and leaves {130,
// 40}, which keeps the order. The result 0 can mean failure because the file header occupies that
// offset.
uint32_t CFreeList::Take(uint32_t n)
{
    if (n == 0 || n >= 2147483647u)
        return 0;
    for (auto it = m_areas.begin(); it != m_areas.end(); ++it) {
        if (it->size >= n) {
            uint32_t result = it->offset;
            if (it->size == n)
                m_areas.erase(it);
            else {
                it->offset += n;
                it->size -= n;
            }
            return result;
        }
    }
    return 0;
}

void CFreeList::DropFrom(uint32_t limit)
{
    // Compares the start alone: an area that begins below the limit and reaches past it stays
    // whole.
    std::erase_if(m_areas, [limit](const SFreeArea& a) { return a.offset >= limit; });
}

void CFreeList::DropInvalid(uint64_t fileSize, const std::vector<SFreeArea>& used)
{
    std::erase_if(m_areas, [&](const SFreeArea& a) {
        uint64_t end = uint64_t(a.offset) + a.size;
        if (a.offset < kFileHeaderSize || end > fileSize)
            return true;
        for (const auto& u : used)
            if (a.offset < uint64_t(u.offset) + u.size && u.offset < end)
                return true;
        return false;
    });
}

void CDirectoryData::SetDefaults()
{
    m_count = 0;
    m_entries.fill(SDirEntry{});
    m_freeList.SetDefaults();
}

// Version 1 has 60 slots, version 2 has 1410; both fill the same array. Entries and count are
// assigned after everything has been read, so a failed read leaves them unchanged.
bool CDirectoryData::ReadBody(std::istream& in, uint8_t version)
{
    if (version != 1 && version != 2)
        return false;
    uint16_t count = NBinary::Get<uint16_t>(in);
    uint16_t slots = version == 1 ? kOldMaxEntries : kMaxEntries;
    if (!in || count > slots)
        return false;
    // The slots in one read: 2 bytes id, 4 offset, 4 length each.
    std::array<char, 10u * kMaxEntries> bytes;
    if (!in.read(bytes.data(), std::streamsize(10u * slots)))
        return false;
    std::array<SDirEntry, kMaxEntries> entries{};
    const char* p = bytes.data();
    for (uint16_t i = 0; i < slots; ++i, p += 10) {
        entries[i].id = TakeLittleEndian<int16_t>(p);
        entries[i].offset = TakeLittleEndian<uint32_t>(p + 2);
        entries[i].length = TakeLittleEndian<uint32_t>(p + 6);
    }
    // Slots after the entries in use carry nothing.
    for (uint16_t i = count; i < kMaxEntries; ++i)
        entries[i] = SDirEntry{};
    // The old layout stores no free list, so nothing may be read for it here.
    if (m_oldLayout)
        m_freeList.SetDefaults();
    else if (!m_freeList.Read(in))
        return false;
    m_entries = entries;
    m_count = count;
    return true;
}

bool CDirectoryData::WriteBody(std::ostream& out) const
{
    std::string bytes;
    AppendTo(bytes);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

void CDirectoryData::AppendTo(std::string& out) const
{
    size_t at = out.size();
    out.resize(at + 2 + 10u * kMaxEntries);
    char* p = Put<uint16_t>(out.data() + at, m_count);
    for (uint16_t i = 0; i < m_count; ++i) {
        const SDirEntry& e = m_entries[i];
        p = Put<int16_t>(p, e.id);
        p = Put<uint32_t>(p, e.offset);
        p = Put<uint32_t>(p, e.length);
    }
    // The slots after the entries in use are zero.
    std::fill(p, out.data() + out.size(), '\0');
    // Must come after the fill: appending can move the buffer, which would leave p dangling.
    m_freeList.AppendTo(out);
}

void CDirectory::Serialize(std::string& out) const
{
    out.clear();
    out.push_back(char(GetVersion()));
    m_data.AppendTo(out);
}

CDirectory::CDirectory(Hub* hub, bool oldLayout) : CFileMMI(hub)
{
    // Has to be set before reading, since ReadBody decides by it whether a free list follows.
    // SetDefaults leaves it alone.
    m_data.m_oldLayout = oldLayout ? 1 : 0;
}

void CDirectory::SetDefaults()
{
    m_valid = 1;
    m_data.SetDefaults();
}

// Returns a copy; an id of 0 in it means the entry is absent. Ids are stored signed, so they are
// compared as unsigned to match values above 32767.
SDirEntry CDirectory::Find(uint16_t id) const
{
    for (uint16_t i = 0; i < m_data.m_count; ++i)
        if (uint16_t(m_data.m_entries[i].id) == id)
            return m_data.m_entries[i];
    return SDirEntry{};
}

bool CDirectory::CanSet(uint16_t id) const
{
    // A full directory still accepts an id it already holds, since Set overwrites that entry in
    // place.
    return m_data.m_count < kMaxEntries || Find(id).id != 0;
}

bool CDirectory::Set(uint16_t id, uint32_t offset, uint32_t length)
{
    for (uint16_t i = 0; i < m_data.m_count; ++i)
        if (uint16_t(m_data.m_entries[i].id) == id) {
            // The area of the former block is not released here; that is left to the caller.
            m_data.m_entries[i].offset = offset;
            m_data.m_entries[i].length = length;
            return true;
        }
    if (m_data.m_count >= kMaxEntries)
        return false;
    m_data.m_entries[m_data.m_count++] = SDirEntry{int16_t(id), offset, length};
    return true;
}

void CDirectory::Delete(uint16_t id)
{
    // The entry is copied first because Remove clears it. For ids below kFirstSegmentId the length
    // excludes the block header, which is added so that the whole block is released.
    SDirEntry e = Find(id);
    if (Remove(id))
        m_data.m_freeList.Add(e.offset, e.length + (id < kFirstSegmentId ? kBlockHeaderSize : 0));
}

bool CDirectory::Remove(uint16_t id)
{
    auto& e = m_data.m_entries;
    for (uint16_t i = 0; i < m_data.m_count; ++i) {
        if (uint16_t(e[i].id) != id)
            continue;
        uint16_t last = uint16_t(m_data.m_count - 1);
        // The last entry fills the gap, so the entries in use stay contiguous but their order
        // changes. A loop that removes by index must look at the same index again.
        e[i] = e[last];
        e[last] = SDirEntry{};
        --m_data.m_count;
        return true;
    }
    return false;
}

uint32_t CDirectory::EndOfData(uint32_t start) const
{
    // An empty directory gives start. Free areas are not considered, and the sum is kept in 64
    // bits and clamped at the end.
    uint64_t end = start;
    for (uint16_t i = 0; i < m_data.m_count; ++i) {
        const SDirEntry& e = m_data.m_entries[i];
        uint64_t blockEnd = uint64_t(e.offset) + e.length + (uint16_t(e.id) < m_threshold ? kBlockHeaderSize : 0);
        end = std::max(end, blockEnd);
    }
    return uint32_t(std::min<uint64_t>(end, 0xFFFFFFFFu));
}

bool CDirectory::Validate(uint64_t fileSize, uint32_t dirOffset, uint32_t dirLength)
{
    std::vector<SFreeArea> used;
    // The directory's own block counts as used, so neither an entry nor a free area may lie over
    // it.
    used.push_back({dirOffset, dirLength + kBlockHeaderSize});
    for (uint16_t i = 0; i < m_data.m_count; ++i) {
        const SDirEntry& e = m_data.m_entries[i];
        // A block needs at least its header inside the file; a body length
        // is checked again when the block is read.
        if (e.id == 0 || e.offset < kFileHeaderSize || uint64_t(e.offset) + kBlockHeaderSize > fileSize
            || uint64_t(e.offset) + e.length > fileSize)
            return false;
        uint64_t size = uint64_t(e.length) + (uint16_t(e.id) < m_threshold ? kBlockHeaderSize : 0);
        used.push_back({e.offset, uint32_t(std::min<uint64_t>(size, 0xFFFFFFFFu))});
    }
    // Blocks lie apart: a block over the directory or over another block
    // would be overwritten by the other's next write.
    std::vector<SFreeArea> sorted = used;
    std::sort(sorted.begin(), sorted.end(), [](const SFreeArea& a, const SFreeArea& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.size < b.size;
    });
    // With blocks sorted by offset, any overlap shows up between neighbours. A block at 100 of
    // size 50 may be followed by one at 150, but not at 149.
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
        if (uint64_t(sorted[i].offset) + sorted[i].size > sorted[i + 1].offset)
            return false;
    m_data.m_freeList.DropInvalid(fileSize, used);
    return true;
}
