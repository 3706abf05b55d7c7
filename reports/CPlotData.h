#pragma once
// The plot options record of older chemisorption report types: five
// switches and the x and y range of the report's plot, with the texts of
// the plot enumerations and the labels of the plot options.
//
// Body, version 1: five uint16 switches, then the range ends 0 (minima)
// and 1 (maxima) as point records.

#include <array>
#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/CMMPoint.h"

enum EPlotFlagEnum : int { PlotFlag0 = 0, PlotFlag1 = 1, PlotAutoX = 2, PlotAutoY = 3, PlotFlag4 = 4 };
enum EPlotScaleEnum : int { PlotScaleMin = 0, PlotScaleMax = 1 };
enum EPlotXAxisEnum : int { PlotXAxis0 = 0, PlotXAxis1, PlotXAxis2, PlotXAxis3, PlotXAxis4 };

class CPlotData : public CDataContainer {
public:
    static constexpr int Switches = 5;
    // The oldest plot record: a 2-byte field, x from, x to, y from, y to
    // (floats) and the style byte at offset 18.
    static constexpr size_t LegacyRecordBytes = 19;

    CPlotData();
    ~CPlotData() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    virtual void ImportLegacy(const uint8_t* record);
    // The meta description (done once at start-up).
    static void RegisterMeta();

    std::array<uint16_t, Switches> m_switches;
    std::array<CMMPoint, 2> m_range;
};

CStr PlotFlagText(int value);
CStr PlotScaleText(int value);
CStr PlotXAxisText(int value);
// The text id of plot option label index (0 for another index).
int PlotOptionLabel(int index);
