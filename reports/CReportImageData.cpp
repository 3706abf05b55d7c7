#include "reports/CReportImageData.h"

#include <algorithm>
#include <memory>

#include <pugixml.hpp>

#include "foundation/BinaryIO.h"
#include "platform/os/RegularFile.h"
#include "reports/ReportStream.h"

namespace {
constexpr size_t FileHeaderBytes = 14;

struct SCacheEntry {
    CStr path;
    int32_t count = 0;
    std::vector<uint8_t> data;
    const uint8_t* info = nullptr;
    const uint8_t* bits = nullptr;
};

std::vector<std::unique_ptr<SCacheEntry>>& BitmapCache()
{
    static std::vector<std::unique_ptr<SCacheEntry>> cache;
    return cache;
}

uint64_t& SizeCap()
{
    static uint64_t cap = CReportImageData::DefaultFileSizeCap;
    return cap;
}

SCacheEntry* FindEntry(const CStr& path)
{
    for (const auto& e : BitmapCache())
        if (e->path.Text() == path.Text())
            return e.get();
    return nullptr;
}

uint32_t BitmapU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
} // namespace

uint32_t CReportImageData::CheckBitmap(const uint8_t* data, uint64_t length)
{
    if (!data || length < FileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M')
        return 0;
    uint32_t offset = BitmapU32(data + 10);
    uint32_t infoSize = BitmapU32(data + 14);
    if (infoSize < 12 || uint64_t(FileHeaderBytes) + infoSize > length)
        return 0;
    if (offset < FileHeaderBytes + infoSize || offset >= length)
        return 0;
    uint64_t width = 0, height = 0, bitCount = 0, compression = 0, sizeImage = 0;
    if (infoSize == 12) {
        width = U16(data + 18);
        height = U16(data + 20);
        bitCount = U16(data + 24);
    } else {
        if (infoSize < 40)
            return 0;
        int32_t w = int32_t(BitmapU32(data + 18));
        int32_t h = int32_t(BitmapU32(data + 22));
        if (w < 0)
            return 0;
        width = uint64_t(w);
        height = h < 0 ? uint64_t(-int64_t(h)) : uint64_t(h);
        bitCount = U16(data + 28);
        compression = BitmapU32(data + 30);
        sizeImage = BitmapU32(data + 34);
    }
    uint64_t need = 0;
    if (compression == 0 || compression == 3) {
        if (bitCount == 0 || bitCount > 32)
            return 0;
        need = ((width * bitCount + 31) / 32) * 4 * height;
    } else {
        need = sizeImage;
    }
    if (need > length - offset)
        return 0;
    return offset;
}

CReportImageData::CReportImageData()
    : CReportDataItemBase(KindImage), CReportVersionCtrl(NReportTag::Image, NReportTag::ImageVersion)
{
}

CReportImageData::~CReportImageData()
{
    DropData();
    if (m_inCache && m_kind == KindBitmapFile)
        ReleaseBitmap(m_path);
}

void CReportImageData::DropData()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_info = nullptr;
    m_bits = nullptr;
}

bool CReportImageData::SetBitmapData(std::vector<uint8_t> data)
{
    if (m_inCache && m_kind == KindBitmapFile) {
        ReleaseBitmap(m_path);
        m_inCache = 0;
    }
    DropData();
    m_path = CStr();
    uint32_t offset = CheckBitmap(data.data(), data.size());
    if (offset == 0 || data.size() > UINT32_MAX) {
        m_kind = KindNone;
        return false;
    }
    m_kind = KindBitmapData;
    m_data = std::move(data);
    m_info = m_data.data() + FileHeaderBytes;
    m_bits = m_data.data() + offset;
    return true;
}

bool CReportImageData::LoadImageFile(const CStr& path)
{
    DropData();
    if (m_inCache && m_kind == KindBitmapFile) {
        ReleaseBitmap(m_path);
        m_inCache = 0;
    }
    m_path = path;
    m_kind = KindNone;
    std::string native = path.ToUtf8();
    std::optional<uint64_t> size = plat::RegularFileSize(native);
    if (!size || *size > SizeCap())
        return false;
    std::optional<std::vector<uint8_t>> head = plat::ReadRegularFileHead(native, FileHeaderBytes);
    if (!head)
        return false;
    m_kind = head->size() >= 2 && (*head)[0] == 'B' && (*head)[1] == 'M' ? KindBitmapFile : KindMetafile;
    return true;
}

const uint8_t* CReportImageData::GetBitmapInfo()
{
    if (m_kind == KindBitmapFile) {
        if (!m_inCache) {
            AcquireBitmap(m_path);
            m_inCache = 1;
        }
        return GetCachedInfo(m_path);
    }
    return m_info;
}

const uint8_t* CReportImageData::GetBitmapBits()
{
    if (m_kind == KindBitmapFile) {
        if (!m_inCache) {
            AcquireBitmap(m_path);
            m_inCache = 1;
        }
        return GetCachedBits(m_path);
    }
    return m_bits;
}

void CReportImageData::AcquireBitmap(const CStr& path)
{
    if (SCacheEntry* e = FindEntry(path)) {
        ++e->count;
        return;
    }
    auto entry = std::make_unique<SCacheEntry>();
    entry->path = path;
    entry->count = 1;
    std::optional<std::vector<uint8_t>> data = plat::ReadRegularFile(path.ToUtf8(), SizeCap());
    if (data) {
        uint32_t offset = CheckBitmap(data->data(), data->size());
        if (offset != 0) {
            entry->data = std::move(*data);
            entry->info = entry->data.data() + FileHeaderBytes;
            entry->bits = entry->data.data() + offset;
        }
    }
    BitmapCache().push_back(std::move(entry));
}

void CReportImageData::ReleaseBitmap(const CStr& path)
{
    auto& cache = BitmapCache();
    for (size_t i = 0; i < cache.size(); ++i) {
        if (cache[i]->path.Text() != path.Text())
            continue;
        if (--cache[i]->count <= 0) {
            cache[i] = std::move(cache.back());
            cache.pop_back();
        }
        return;
    }
}

const uint8_t* CReportImageData::GetCachedInfo(const CStr& path)
{
    SCacheEntry* e = FindEntry(path);
    return e ? e->info : nullptr;
}

const uint8_t* CReportImageData::GetCachedBits(const CStr& path)
{
    SCacheEntry* e = FindEntry(path);
    return e ? e->bits : nullptr;
}

int CReportImageData::GetCacheEntryCount() { return int(BitmapCache().size()); }

int CReportImageData::GetCacheCount(const CStr& path)
{
    SCacheEntry* e = FindEntry(path);
    return e ? e->count : 0;
}

void CReportImageData::SetFileSizeCap(uint64_t bytes) { SizeCap() = bytes; }

uint64_t CReportImageData::GetFileSizeCap() { return SizeCap(); }

void CReportImageData::Write(std::ostream& out) const
{
    WriteCommon(out);
    WriteVersion(out);
    NBinary::Put<uint8_t>(out, m_kind);
    if (m_kind == KindBitmapData) {
        NBinary::Put<uint32_t>(out, uint32_t(m_data.size()));
        for (size_t at = 0; at < m_data.size(); at += PieceBytes) {
            size_t n = std::min<size_t>(PieceBytes, m_data.size() - at);
            out.write(reinterpret_cast<const char*>(m_data.data() + at), std::streamsize(n));
        }
    } else if (m_kind == KindBitmapFile || m_kind == KindMetafile) {
        m_path.Write(out);
    }
}

void CReportImageData::Read(std::istream& in)
{
    BeginUpdate();
    ReadCommon(in);
    ReadVersion(in);
    uint16_t version = GetVersionRead();
    if (m_inCache && m_kind == KindBitmapFile) {
        ReleaseBitmap(m_path);
        m_inCache = 0;
    }
    uint8_t kind = KindBitmapData;
    if (in && version >= 18)
        kind = NBinary::Get<uint8_t>(in);
    if (!in) {
        EndUpdate();
        return;
    }
    m_kind = kind;
    if (kind == KindBitmapData) {
        uint32_t length = NBinary::Get<uint32_t>(in);
        if (in) {
            DropData();
            // The data must be there before a buffer is made for it.
            if (length != 0 && NReportStream::CheckCount(in, length, 1)) {
                std::vector<uint8_t> data(length);
                for (uint32_t at = 0; at < length && in; at += PieceBytes) {
                    uint32_t n = std::min<uint32_t>(PieceBytes, length - at);
                    in.read(reinterpret_cast<char*>(data.data() + at), n);
                }
                uint32_t offset = in ? CheckBitmap(data.data(), data.size()) : 0;
                if (offset != 0) {
                    m_data = std::move(data);
                    m_info = m_data.data() + FileHeaderBytes;
                    m_bits = m_data.data() + offset;
                }
            }
        }
    } else if (kind == KindBitmapFile || kind == KindMetafile) {
        DropData();
        m_path.Read(in);
    } else {
        DropData();
    }
    EndUpdate();
}

void CReportImageData::WriteXml(pugi::xml_node& parent) const
{
    pugi::xml_node node = parent.append_child("image");
    const char* type = m_kind == KindBitmapData ? "bitmapdata"
                       : m_kind == KindBitmapFile ? "bitmapfile"
                       : m_kind == KindMetafile   ? "metafile"
                                                  : nullptr;
    if (type)
        node.append_attribute("type").set_value(type);
    if (m_kind != KindBitmapData)
        node.text().set(m_path.ToUtf8().c_str());
}
