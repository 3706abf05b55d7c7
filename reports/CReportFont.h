#pragma once
// The item font record of the report items, and the table of the ten shared
// report fonts with its style file ("font.dta" in the program folder).
// A record whose shared byte is 1 stands for the shared font of its index:
// face, size, colour and style bits come from that entry.
//
// Stored font block (48 bytes): face (32 bytes, Windows-1252, NUL-padded),
// int32 size, int32 width, int32 escapement, red, green, blue, style bits.
// An item record stores the block, the shared byte and the uint16 index.

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/CStr.h"
#include "platform/draw/DC.h"
#include "platform/draw/FontFaces.h"

// One entry of the shared font table, and the font part of a record.
struct SReportFontStyle {
    CStr face;
    int32_t size = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t style = 0x20;

    void WriteBlock(std::ostream& out) const;
    void ReadBlock(std::istream& in);
};

class CReportFont {
public:
    // Style bits.
    static constexpr uint8_t Bold = 0x01, Italic = 0x02, Underline = 0x04, StrikeOut = 0x08, Protected = 0x10,
                             AutoColor = 0x20;
    static constexpr int StoredBlockBytes = 48;
    static constexpr int StoredBytes = 51;
    static constexpr int FaceBytes = 32;

    CReportFont();
    CReportFont(const CReportFont& other);
    CReportFont& operator=(const CReportFont& other);
    ~CReportFont();

    // Face, size, width, escapement, colour and style bits 0 to 5.
    void CopyFont(const CReportFont& other);
    // Face, size and width; automatic colour on.
    void SetFace(const CStr& face, int32_t size, int32_t width);
    void SetShared(uint16_t index);
    void SetOwn() { m_shared = 0; }

    // The effective values (the shared entry's when shared).
    const SReportFontStyle& GetEffective() const;
    // The effective colour, red | green << 8 | blue << 16.
    uint32_t GetColor() const;

    plat::LogFont ToLogFont(int dpiY) const;
    plat::LogFont ToLogFont(const plat::DC& dc) const { return ToLogFont(dc.GetDpiY()); }
    plat::CharFormat ToCharFormat() const;
    // Selects the font and its colour into the device, keeping the previous
    // ones for RestoreFrom.
    void SelectInto(plat::DC& dc);
    void RestoreFrom(plat::DC& dc);

    // The 51 bytes of an item record.
    void WriteFont(std::ostream& out) const;
    void ReadFont(std::istream& in);

    SReportFontStyle m_own{CStr(u"Microsoft Sans Serif"), 13, 0, 0, 0, 0, 0, AutoColor};
    uint8_t m_shared = 1;
    uint16_t m_index = 0;

private:
    // Run time only.
    std::unique_ptr<plat::Font> m_previousFont;
    plat::Color m_previousColor = 0;
    bool m_selected = false;
};

// The ten shared report fonts.
class CReportFontTable {
public:
    static constexpr int Count = 10;
    static constexpr uint16_t FileTag = 0x3627;
    static constexpr int32_t EntryBytes = 480;

    // Entry n (0 to 9) as it stands (the style file is read at the first
    // font conversion).
    static const SReportFontStyle& Get(int n);
    // Entry n for the style dialogs (reads the style file first).
    static SReportFontStyle& GetForEdit(int n);
    // Reads the style file once per process; later calls do nothing.
    static void LoadStyleFile();
    // Writes the table; true when the stream stayed good.
    static bool SaveStyleFile();
    // Drops changes made in memory: the start values, then the style file.
    static void ReloadStyleFile();
    // Read and write a style file stream (the file forms use them).
    static bool ReadStyleStream(std::istream& in);
    static bool WriteStyleStream(std::ostream& out);

    // "font.dta" in the program folder, or the path set for tests.
    static std::string GetStyleFilePath();
    static void SetStyleFilePath(const std::string& path);
    // Tests: the start values, and the file read again on next use.
    static void ResetForTesting();
};
