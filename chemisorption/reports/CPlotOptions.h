#pragma once
// The stored axis settings of one graph of a chemisorption report type:
// the x and y range, whether each axis scales itself, whether overlays are
// drawn and two display flags (which choose the isotherm report's draw
// type). X and Y are the quantity classes of the two axes; their global
// formatters give the units, the defaults and the ranges.
//
// Record, version 1 (43 bytes): the version byte, then show overlays,
// display flag 1, display flag 0, x autoscale, y autoscale (i16 each), x
// maximum, x minimum, y maximum, y minimum (f64, internal units).

#include <cstdint>

#include "foundation/BinaryIO.h"
#include "foundation/CDataContainer.h"
#include "foundation/Format.h"
#include "reports/CPlotData.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"

class CReportTypeData;
class CReportModel;
class CReportDataItemBase;

template <class X, class Y>
class CPlotOptions : public CDataContainer {
public:
    static constexpr uint32_t StreamSize = 43;

    CPlotOptions() { SetDefaults(); }
    // From the plot record of an older report type.
    explicit CPlotOptions(const CPlotData& legacy)
    {
        m_xMin = legacy.m_range[0].x;
        m_xMax = legacy.m_range[1].x;
        m_yMin = legacy.m_range[0].y;
        m_yMax = legacy.m_range[1].y;
        m_autoX = int16_t(legacy.m_switches[2]);
        m_autoY = int16_t(legacy.m_switches[3]);
        m_showOverlays = int16_t(legacy.m_switches[4]);
        m_display0 = int16_t(legacy.m_switches[0]);
        m_display1 = int16_t(legacy.m_switches[1]);
    }
    CPlotOptions(const CPlotOptions& other) = default;
    CPlotOptions& operator=(const CPlotOptions& other) = default;

    void SetDefaults() override
    {
        m_autoX = 1;
        m_autoY = 1;
        m_showOverlays = 0;
        m_display0 = 1;
        m_display1 = 1;
        m_xMin = X().GetFormatter()->GetMinValue();
        m_xMax = X().GetFormatter()->GetMaxValue();
        m_yMin = Y().GetFormatter()->GetMinValue();
        m_yMax = Y().GetFormatter()->GetMaxValue();
    }
    uint32_t GetStreamSize() const override { return StreamSize; }
    bool ReadBody(std::istream& in) override
    {
        m_showOverlays = NBinary::Get<int16_t>(in);
        m_display1 = NBinary::Get<int16_t>(in);
        m_display0 = NBinary::Get<int16_t>(in);
        m_autoX = NBinary::Get<int16_t>(in);
        m_autoY = NBinary::Get<int16_t>(in);
        m_xMax = NBinary::GetDouble(in);
        m_xMin = NBinary::GetDouble(in);
        m_yMax = NBinary::GetDouble(in);
        m_yMin = NBinary::GetDouble(in);
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override
    {
        NBinary::Put<int16_t>(out, m_showOverlays);
        NBinary::Put<int16_t>(out, m_display1);
        NBinary::Put<int16_t>(out, m_display0);
        NBinary::Put<int16_t>(out, m_autoX);
        NBinary::Put<int16_t>(out, m_autoY);
        NBinary::PutDouble(out, m_xMax);
        NBinary::PutDouble(out, m_xMin);
        NBinary::PutDouble(out, m_yMax);
        NBinary::PutDouble(out, m_yMin);
        return bool(out);
    }
    uint8_t GetVersion() const override { return 1; }

    X GetXMin() const { return X(m_xMin); }
    X GetXMax() const { return X(m_xMax); }
    Y GetYMin() const { return Y(m_yMin); }
    Y GetYMax() const { return Y(m_yMax); }

    // The options as a label/value table after the previous item (the
    // settings report of the owning type); answers the table.
    CReportDataItemBase* AddSummary(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                    int titleId, bool withOverlays, bool withDisplay) const
    {
        return AddSummaryWithUnits(report, model, previous, titleId, withOverlays, withDisplay,
                                   X().GetUnitsText(), Y().GetUnitsText());
    }
    CReportDataItemBase* AddSummaryWithUnits(CReportTypeData* report, CReportModel& model,
                                             CReportDataItemBase* previous, int titleId, bool withOverlays,
                                             bool withDisplay, const CStr& xUnits, const CStr& yUnits) const
    {
        CReportParamTable table;
        CReportParamTable::Create(table, true, report, previous, CStr(titleId), 75, 550, model);
        auto range = [](const CStr& from, const CStr& to, const CStr& units) {
            return CStr(wformat(u"%s - %s %s") % from % to % units);
        };
        if (withDisplay) {
            table.AddYesNoRow(1905, m_display0 != 0);
            table.AddYesNoRow(1906, m_display1 != 0);
        }
        if (withOverlays)
            table.AddYesNoRow(1909, m_showOverlays != 0);
        table.AddYesNoRow(1907, m_autoX != 0);
        if (!m_autoX)
            table.AddRowId(1910, range(GetXMin().GetValueText(), GetXMax().GetValueText(), xUnits));
        table.AddYesNoRow(1908, m_autoY != 0);
        if (!m_autoY)
            table.AddRowId(1911, range(GetYMin().GetValueText(), GetYMax().GetValueText(), yUnits));
        CReportDataItemBase* last = table.GetTable() ? table.GetTable() : previous;
        table.Release();
        return last;
    }

    double m_xMin = 0;
    double m_xMax = 0;
    double m_yMin = 0;
    double m_yMax = 0;
    int16_t m_autoX = 1;
    int16_t m_autoY = 1;
    int16_t m_showOverlays = 0;
    int16_t m_display0 = 1;
    int16_t m_display1 = 1;
};
