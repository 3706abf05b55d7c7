/*
 * Gives the parts of a DFT report distinct types, so that each can have a description registered
 * under its own type. Enumeration values are plain numbers here, and the TEnumLabel
 * specialisations route them to the label functions declared beside the enumerations. The plain
 * sub-report classes add no members, so only their type sets them apart, while the pore table and
 * the result graph carry data.
 */
#pragma once
// The pore-distribution column selection and the DFT sub-reports (result
// tables and graphs). Nothing makes one yet.

#include <cstdint>
#include <memory>

#include "foundation/CDataContainer.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/CColumnArray.h"
#include "reports/CBaseReport.h"
#include "reports/CPlotData.h"

namespace NPoreCols {
// No value is named, but the fixed underlying type makes every uint16_t number valid, so the label
// function must cope with any of them.
enum EPoreCols : uint16_t {};
CStr EPoreColsLabel(const EPoreCols& value);
} // namespace NPoreCols

template <>
struct NMeta::TEnumLabel<NPoreCols::EPoreCols> {
    static CStr Label(const NPoreCols::EPoreCols& e) { return NPoreCols::EPoreColsLabel(e); }
};

class CPoreColumns : public CColumnArray<NPoreCols::EPoreCols, 6> {};

class CDFTSubReport : public CBaseReport {};
class CDFTIsothermTable : public CDFTSubReport {};
class CDFTSurfaceEnergyResultTable : public CDFTSubReport {};
class CDFTGoodnessOfFitGraph : public CDFTSubReport {};
class CDFTGoodnessVsSmoothing : public CDFTSubReport {};

class CDFTPoreResultTable : public CDFTSubReport {
public:
    // Copies of the table share this pointer, so the columns must outlive them all; null until
    // set.
    const CPoreColumns* columns = nullptr; // not owned
};

class CDFTResultGraph : public CDFTSubReport {
public:
    enum EPlotType : uint16_t {};
    enum EType : uint16_t {};
    static CStr EPlotTypeLabel(const EPlotType& value);
    static CStr ETypeLabel(const EType& value);

    CPlotData plot;
    CPlotData overlayPlot;
    EPlotType plotType{};
    EType type{};
};

template <>
struct NMeta::TEnumLabel<CDFTResultGraph::EPlotType> {
    static CStr Label(const CDFTResultGraph::EPlotType& e) { return CDFTResultGraph::EPlotTypeLabel(e); }
};
template <>
struct NMeta::TEnumLabel<CDFTResultGraph::EType> {
    static CStr Label(const CDFTResultGraph::EType& e) { return CDFTResultGraph::ETypeLabel(e); }
};

void RegisterPoreColumnArrayMetaType();
void RegisterPoreColumnsMetaType();
void RegisterDFTSubReportMetaType();
void RegisterDFTIsothermTableMetaType();
void RegisterDFTPoreResultTableMetaType();
void RegisterDFTSurfaceEnergyResultTableMetaType();
void RegisterDFTGoodnessOfFitGraphMetaType();
void RegisterDFTGoodnessVsSmoothingMetaType();
void RegisterDFTResultGraphMetaType();
