#pragma once
// The base of the chemisorption report types: a report type with its
// pressure window and its fit range (both 0 to 1000 mmHg by default) and
// the hook through which it adds its options to a sample's XML export.
// The report types themselves come with the chemisorption reports; this is
// what the sample, its collected data and its report options use of them.

#include <pugixml.hpp>

#include "reports/CReportTypeBase.h"
#include "samples/CPressureRange.h"

class CChemStatReportType : public CReportTypeBase {
public:
    // Every chemisorption type takes program switch 13 (the manual isotherm 6).
    static constexpr int32_t ProgramSwitch = 13;

    explicit CChemStatReportType(CCoordSubset* parent, int32_t programSwitch = ProgramSwitch)
        : CReportTypeBase(parent, programSwitch)
    {
    }
    CChemStatReportType(Hub* hub, const CFileSpec& file, uint16_t subsetId, int32_t programSwitch = ProgramSwitch)
        : CReportTypeBase(hub, file, subsetId, programSwitch)
    {
    }

    CChemStatPressureRange& GetPressureWindow() { return m_window; }
    CChemStatPressureRange& GetFitRange() { return m_fit; }
    const CChemStatPressureRange& GetPressureWindow() const { return m_window; }
    const CChemStatPressureRange& GetFitRange() const { return m_fit; }
    // Adds the type's options to the sample's XML export; nothing by default.
    virtual void WriteOptionsXml(pugi::xml_node /*parent*/, int /*context*/) {}

private:
    CChemStatPressureRange m_window;
    CChemStatPressureRange m_fit;
};
