#pragma once
// One curve of a report graph: a title, five column bindings (0 x, 1 y,
// 2 a further value column, 3 point labels, 4 filled-marker flags) with
// their axis keys, the drawing settings, a chain of owned twin curves that
// follow its styling, and an optional overlay line of its own.
//
// Record, version 6: version byte, title, five column names (string
// records), draw type, marker, smooth, visible (uint8), colour, line style,
// fill colour, fill pattern (32-bit), default fill, default width (uint8),
// pen width (uint16), label placement (uint8), label font (51 bytes), five
// bound flags (uint8), five column ids, five axis keys (int32), twin flag
// (uint8) and the twin's record, overlay flag (uint16) and the overlay
// record, legend flag (uint8). Older versions: see Read.

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "foundation/CStr.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportFont.h"
#include "reports/CRSGraphOverlayData.h"

class CSheetBuilder;
namespace pugi { class xml_node; }

struct SCurveBinding {
    uint8_t bound = 0;
    int32_t columnId = 0;
    CStr columnName;
    int32_t axisKey = 0;
    CDataSetColumn* column = nullptr;
};

class CRSGraphCurveData {
public:
    static constexpr uint8_t RecordVersion = 6;
    static constexpr int Positions = 5;
    // Twins are read to this depth; a deeper chain fails the stream.
    static constexpr int MaxTwinDepth = 64;
    // The smallest record a reader can meet (version 1, empty texts).
    static constexpr int64_t MinRecordBytes = 1 + 7 + 4 * 7 + 4 + 16 + 1 + 51 + 4 + 16 + 16;

    CRSGraphCurveData();
    virtual ~CRSGraphCurveData();
    // Answers the rows and the columns used.
    virtual void ExportToSheet(CSheetBuilder& sheet, const CStr& xTitle, const CStr& yTitle, uint64_t row,
                               uint64_t column, uint64_t& rows, uint64_t& columns) const;

    void BindColumn(int position, CDataSetColumn* column, int32_t axisKey);
    const SCurveBinding& GetBinding(int position) const { return m_bindings[size_t(position) % Positions]; }

    void SetTitle(const CStr& title) { m_title = title; }
    const CStr& GetTitle() const { return m_title; }

    // Setters with the twin rule: a twin that holds this curve's present
    // value takes the new one too, and so on down the chain.
    void SetDrawType(uint8_t v);
    void SetMarker(uint8_t v);
    void SetSmooth(uint8_t v);
    void SetColor(uint32_t v);
    void SetFillColor(uint32_t v);
    void SetFillPattern(int32_t v);
    void SetLineStyle(int32_t v);
    void SetDefaultFill(uint8_t v);
    void SetDefaultWidth(uint8_t v);
    void SetPenWidth(uint16_t v);

    // The whole twin chain and the overlay line follow.
    void SetVisible(uint8_t on);
    void Show() { SetVisible(1); }
    void Hide() { SetVisible(0); }
    bool IsVisible() const { return m_visible != 0; }

    void LinkTwin(std::unique_ptr<CRSGraphCurveData> twin);
    CRSGraphCurveData* GetTwin() const { return m_twin.get(); }
    CRSGraphOverlayData* SetOverlayLine(double slope, double intercept);
    CRSGraphOverlayData* GetOverlayLine() const { return m_overlay.get(); }

    bool IsEmpty(bool includeTwins) const;
    void Relink(const CDataSetColumnList& columns);

    void Write(std::ostream& out) const;
    void Read(std::istream& in) { ReadAt(in, 0); }
    void WriteXml(pugi::xml_node& graph, const CStr& xTitle, const CStr& yTitle) const;

    CStr m_title;
    uint8_t m_drawType = 1;
    uint8_t m_marker = 0;
    uint8_t m_smooth = 1;
    uint8_t m_visible = 1;
    uint8_t m_legendFlag = 0;
    uint32_t m_color = 0;
    uint32_t m_fillColor = 0;
    int32_t m_fillPattern = -1;
    int32_t m_lineStyle = 0;
    uint8_t m_defaultFill = 1;
    uint8_t m_defaultWidth = 1;
    uint16_t m_penWidth = 1;
    uint8_t m_labelPlacement = 4;
    CReportFont m_labelFont;
    std::array<SCurveBinding, Positions> m_bindings;

private:
    void ReadAt(std::istream& in, int depth);

    std::unique_ptr<CRSGraphCurveData> m_twin;
    std::unique_ptr<CRSGraphOverlayData> m_overlay;
};
