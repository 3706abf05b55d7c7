#pragma once
// The Po-versus-temperature point table as a persistent data object, with
// its default table, XML form and report table texts.

#include <vector>

#include <pugixml.hpp>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "numeric/CPsatVsT.h"

class CPsatVsTDC : public CDataContainer, public CPsatVsT {
public:
    // Report texts: the table title and the two column headings (each takes
    // the quantity's unit text).
    static constexpr int TextIdTitle = 3232;
    static constexpr int TextIdPressureHeading = 3233;
    static constexpr int TextIdTemperatureHeading = 3234;
    static constexpr int ReportLeft = 75;
    static constexpr int ReportRight = 775;

    CPsatVsTDC();

    void SetDefaults() override;
    bool ReadBody(std::istream& in) override { return ReadData(in); }
    bool ReadData(std::istream& in);
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }
    uint32_t GetStreamSize() const override { return 16 * uint32_t(GetCount()) + 5; }

    void WriteXml(pugi::xml_node parent) const;
    // The cells of the report table: the heading row, then one row per
    // point (number, Po and temperature in the current units).
    std::vector<std::vector<CStr>> GetReportTableCells() const;

private:
    void AddDefaultPoints();
};
