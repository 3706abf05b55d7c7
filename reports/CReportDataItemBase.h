#pragma once
// What every report item shares: a name (its key in the report's item
// list), a rectangle in hundredths of an inch (right and bottom inclusive),
// a process-unique id, the links that place it below or beside another item,
// a flag byte, the windows that show it and the common part of its record.
// Kinds: 0 text, 1 table, 2 graph, 3 image, 4 header.
//
// Common record: uint16 1, uint16 0x1D01, name (string record), left, top,
// right, bottom (int32), flags (uint8), id (int32), vertical placement
// (int32), then four link slots (int32 id, int32 spacing, name).

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "foundation/CStr.h"
#include "reports/CLinkBase.h"
#include "reports/CReportVersionCtrl.h"

class CSheetBuilder;
namespace pugi { class xml_node; }

// View hints of the items.
namespace NReportHint {
constexpr unsigned long All = 0, Moved = 1, Resized = 2, RectSet = 3, Links = 4, Graph = 5, Text = 6, Font = 7,
                        Align = 8, Option = 9, Style = 10, NominalWidth = 11;
} // namespace NReportHint

struct SReportRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const SReportRect&) const = default;
};

struct SItemLink {
    int32_t id = -1;
    int32_t spacing = 0;
    CStr name;
};

class CReportDataItemBase : public CLinkBase<CReportDataItemBase>, public CNamedObject {
public:
    enum Kind : int32_t { KindText = 0, KindTable = 1, KindGraph = 2, KindImage = 3, KindHeader = 4 };
    enum Placement : int32_t { PlacedBelow = 1, PlacedBeside = 2, Free = 4 };
    // Flag bits.
    static constexpr uint8_t FlagBit0 = 0x01, FlagBit1 = 0x02, FlagKeepWhole = 0x04, FlagInteractive = 0x08,
                             FlagBit4 = 0x10;
    static constexpr uint16_t CommonTag = 1;
    static constexpr uint16_t CommonVersion = 0x1D01;

    explicit CReportDataItemBase(int32_t kind);
    ~CReportDataItemBase() override;

    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool notify);
    virtual void MoveTo(int32_t left, int32_t top, bool notify);
    virtual void SetSize(int32_t width, int32_t height, bool notify);
    virtual void Write(std::ostream& out) const = 0;
    // Writes the item's cells at (row, column); answers the rows and the
    // columns used (none in the base).
    virtual void ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                               uint64_t& columns) const;
    virtual void WriteXml(pugi::xml_node& parent) const;
    virtual void Read(std::istream& in) = 0;

    int32_t GetKind() const { return m_kind; }
    void WriteKind(std::ostream& out) const;
    void WriteCommon(std::ostream& out) const;
    void ReadCommon(std::istream& in);

    void ClearLinks();
    void LinkTo(CReportDataItemBase* upper, int32_t spacing);
    bool HasNoLinks() const;

    const SReportRect& GetRect() const { return m_rect; }
    int32_t GetWidth() const { return int32_t(uint32_t(m_rect.right) - uint32_t(m_rect.left) + 1u); }
    int32_t GetHeight() const { return int32_t(uint32_t(m_rect.bottom) - uint32_t(m_rect.top) + 1u); }
    int32_t GetId() const { return m_id; }
    uint8_t GetFlags() const { return m_flags; }
    void SetFlags(uint8_t flags) { m_flags = flags; }
    void SetFlag(uint8_t bit, bool on) { m_flags = on ? uint8_t(m_flags | bit) : uint8_t(m_flags & ~bit); }
    bool IsInteractive() const { return (m_flags & FlagInteractive) != 0; }
    int32_t GetHorzPlacement() const { return m_horzPlacement; }
    int32_t GetVertPlacement() const { return m_vertPlacement; }
    const SItemLink& GetLink(int slot) const { return m_links[size_t(slot & 3)]; }
    SItemLink& GetLinkForEdit(int slot) { return m_links[size_t(slot & 3)]; }
    uint16_t GetCommonVersionRead() const { return m_commonVersionRead; }

protected:
    uint16_t m_commonTag = CommonTag;
    uint16_t m_commonVersion = CommonVersion;
    uint16_t m_commonVersionRead = 0;
    int32_t m_kind;
    SReportRect m_rect;
    int32_t m_id;
    int32_t m_horzPlacement = Free;
    int32_t m_vertPlacement = Free;
    std::array<SItemLink, 4> m_links;
    uint8_t m_flags = FlagBit0 | FlagBit1 | FlagInteractive;
};

// A new item of the kind, or none for another kind.
std::unique_ptr<CReportDataItemBase> CreateReportDataItem(int32_t kind);
// Reads an int32 kind and the item record; none (and nothing more read) for
// another kind.
std::unique_ptr<CReportDataItemBase> ReadReportDataItem(std::istream& in);
