#pragma once
// The graph item of a report (kind 2): an x-y chart whose curves take their
// values from the model's data-set columns. It owns a title and a subtitle
// (text items), its axes (one per axis key), its curves, its overlay lines,
// optional surface data and a legend setting.
//
// Body after the common record: tag 0x1D06, version 17, reserved byte,
// frame colour (uint32), axis count (int32) and the axis records, curve
// count and the curve records, overlay count and the overlay records,
// surface flag (uint8) and the surface record, the title and subtitle
// text items' records, then the legend record: version byte 1, legend style
// (uint8), legend font (51 bytes).

#include <memory>
#include <vector>

#include "reports/CDataSetColumn.h"
#include "reports/CReportDataItemBase.h"
#include "reports/CReportFont.h"
#include "reports/CRSGraphAxisData.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRSGraphOverlayData.h"
#include "reports/CRSGraphSurfaceData.h"

class CReportTextData;

class CReportGraphData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    struct AxisNode {
        int32_t key;
        std::unique_ptr<CRSGraphAxisData> axis;
    };
    static constexpr uint8_t LegendRecordVersion = 1;
    // Curves beyond this many turn the crowded legend styles into style 3.
    static constexpr size_t MaxCurvesForWideLegend = 18;

    CReportGraphData();
    ~CReportGraphData() override;

    CRSGraphAxisData* AddAxis(uint8_t side, int32_t key, const CStr& title);
    CRSGraphCurveData* AddCurve(const CStr& title, CDataSetColumn* column0, int32_t axis0,
                                CDataSetColumn* column1, int32_t axis1, CDataSetColumn* column2 = nullptr,
                                int32_t axis2 = 0);
    CRSGraphOverlayData* AddOverlayLine(double slope, double intercept, int32_t xAxisKey, int32_t yAxisKey);
    CRSGraphOverlayData* AddOverlay(const CPolyCurve& curve, int32_t xAxisKey, int32_t yAxisKey);
    void SetTitle(const CStr& text);
    void SetSubtitle(const CStr& text);
    CReportTextData* GetTitleItem() const { return m_title.get(); }
    CReportTextData* GetSubtitleItem() const { return m_subtitle.get(); }
    void SaveAxisRanges();
    void RelinkColumns(const CDataSetColumnList& columns);

    // The axis listed under the key, or none.
    CRSGraphAxisData* FindAxis(int32_t key) const;
    const std::vector<AxisNode>& GetAxes() const { return m_axes; }
    const std::vector<std::unique_ptr<CRSGraphCurveData>>& GetCurves() const { return m_curves; }
    const std::vector<std::unique_ptr<CRSGraphOverlayData>>& GetOverlays() const { return m_overlays; }
    CRSGraphSurfaceData* GetSurface() const { return m_surface.get(); }
    uint8_t GetLegendStyle() const { return m_legendStyle; }
    void SetLegendStyle(uint8_t style) { m_legendStyle = style; }
    const CReportFont& GetLegendFont() const { return m_legendFont; }
    CReportFont& GetLegendFontForEdit() { return m_legendFont; }
    uint32_t GetFrameColor() const { return m_frameColor; }
    void SetFrameColor(uint32_t color) { m_frameColor = color; }
    const CDataSetColumnList* GetLinkedColumns() const { return m_linkedColumns; }

    void NotifyView(CLinkView<CReportDataItemBase>* view, unsigned long hint) override;
    void Write(std::ostream& out) const override;
    void ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                       uint64_t& columns) const override;
    void WriteXml(pugi::xml_node& parent) const override;
    void Read(std::istream& in) override;
    virtual void ReadBody(std::istream& in, uint16_t version);

private:
    CStr AxisTitle(int32_t key) const;

    uint8_t m_reserved = 0;
    uint32_t m_frameColor = 0;
    std::vector<AxisNode> m_axes;
    std::vector<std::unique_ptr<CRSGraphCurveData>> m_curves;
    std::vector<std::unique_ptr<CRSGraphOverlayData>> m_overlays;
    std::unique_ptr<CRSGraphSurfaceData> m_surface;
    std::unique_ptr<CReportTextData> m_title;
    std::unique_ptr<CReportTextData> m_subtitle;
    uint8_t m_legendStyle = 0;
    CReportFont m_legendFont;
    const CDataSetColumnList* m_linkedColumns = nullptr;
};
