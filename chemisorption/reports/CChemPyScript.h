#pragma once
// The script run of a chemisorption report: a snapshot of every analysed
// sample taken when the job is made, put into the parameter dictionary on
// the worker thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/Metal.h"
#include "samples/CPressureRange.h"
#include "userreports/CUDRScript.h"

namespace NStaticChemi {

class CPyScript : public CUDRScript {
public:
    // One analysed sample, internal values, never changed once built.
    struct SData {
        std::vector<double> primaryPressures;
        std::vector<double> primaryQuantities;
        std::vector<double> repeatPressures;
        std::vector<double> repeatQuantities;
        std::vector<double> differenceQuantities;
        std::vector<double> primaryTemperatures;
        std::vector<double> repeatTemperatures;
        std::map<std::string, double> numbers;
        std::map<std::string, CStr> texts;
        std::vector<Metal> metals; // the metals in the sample (percent above 0)
    };

    // The report kind whose point selection the script report follows.
    static constexpr uint16_t ReportKind = 1008;

    // Takes a snapshot of the first count analysed samples of the list (the
    // sample, then its overlays), the rows inside the range; an index past
    // the end of the list, and a missing entry, are left out.
    CPyScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText,
              const CChemStatPressureRange& range, const CADList& list, uint16_t count);
    // The same from snapshots made before.
    CPyScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText,
              std::vector<std::shared_ptr<const SData>> samples);

    // The snapshot of one analysed sample: internal values, the rows of each
    // branch that are inside the range and not excluded from the script
    // report.
    static std::shared_ptr<const SData> BuildData(const CAD& sample, const CChemStatPressureRange& range);

    CStr GetDataType() override;
    bool FillParameters(PyObject* dictionary) override;
    virtual bool AddMetalTable(PyObject* dictionary, const MetalTable& metals);
    virtual bool AddMetals(PyObject* dictionary, const std::vector<Metal>& metals);

    const std::vector<std::shared_ptr<const SData>>& GetSamples() const { return m_samples; }

private:
    std::vector<std::shared_ptr<const SData>> m_samples;
};

// The metals of a table that are in the sample (percent of sample mass
// above 0), in table order.
std::vector<Metal> MetalsInSample(const MetalTable& table);

// One metal's entry under its name.
void AddMetal(PyObject* dictionary, const Metal& metal);

} // namespace NStaticChemi
