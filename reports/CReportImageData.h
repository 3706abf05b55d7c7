#pragma once
// The picture of a report (item kind 3): embedded bitmap file data, or the
// path of a bitmap file or of a metafile. Bitmap files named by path are
// read once and shared through a process-wide cache with reference counts.
//
// Record after the common record: tag 0x1D05, version 18, picture kind
// (uint8), then for kind 1 the data length (uint32) and the data, for kinds
// 2 and 3 the path (string record). Version 17 and older have no kind byte
// and hold embedded data.
//
// A bitmap (embedded or from a file) is checked before it is used: "BM", a
// file and information header that fit, the pixel data within the length;
// otherwise the item has no picture. Picture files are read only when they
// are regular files within the size cap.

#include <cstdint>
#include <vector>

#include "reports/CReportDataItemBase.h"

class CReportImageData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    enum PictureKind : uint8_t { KindNone = 0, KindBitmapData = 1, KindBitmapFile = 2, KindMetafile = 3 };
    static constexpr uint32_t PieceBytes = 0x8000;
    static constexpr uint64_t DefaultFileSizeCap = 64ull << 20;

    CReportImageData();
    ~CReportImageData() override;

    bool LoadImageFile(const CStr& path);
    const uint8_t* GetBitmapInfo();
    const uint8_t* GetBitmapBits();

    uint8_t GetPictureKind() const { return m_kind; }
    const CStr& GetPath() const { return m_path; }
    uint32_t GetDataLength() const { return uint32_t(m_data.size()); }
    const std::vector<uint8_t>& GetData() const { return m_data; }
    // Embeds the content of a bitmap file (kind 1); false (and no picture)
    // when it is not a sound bitmap.
    bool SetBitmapData(std::vector<uint8_t> data);
    bool IsInCache() const { return m_inCache != 0; }

    void Write(std::ostream& out) const override;
    void WriteXml(pugi::xml_node& parent) const override;
    void Read(std::istream& in) override;
    virtual void Reserved() {}

    // The bitmap cache.
    static void AcquireBitmap(const CStr& path);
    static void ReleaseBitmap(const CStr& path);
    static const uint8_t* GetCachedInfo(const CStr& path);
    static const uint8_t* GetCachedBits(const CStr& path);
    static int GetCacheEntryCount();
    static int GetCacheCount(const CStr& path);
    // The largest picture file that is read (64 MiB unless set otherwise).
    static void SetFileSizeCap(uint64_t bytes);
    static uint64_t GetFileSizeCap();

    // The offset of the pixel data of a sound bitmap file image, or 0 when
    // the bytes are not one.
    static uint32_t CheckBitmap(const uint8_t* data, uint64_t length);

private:
    void DropData();

    uint8_t m_kind = KindNone;
    CStr m_path;
    std::vector<uint8_t> m_data;
    const uint8_t* m_info = nullptr;
    const uint8_t* m_bits = nullptr;
    uint8_t m_inCache = 0;
};
