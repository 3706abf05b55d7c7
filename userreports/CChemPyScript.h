#pragma once
// The script run of a chemisorption report: a snapshot of every analysed
// sample taken when the job is made, put into the parameter dictionary on
// the worker thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chemisorption/Metal.h"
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

    // The sample first, then its overlays; absent entries left out.
    CPyScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText,
              std::vector<std::shared_ptr<const SData>> samples);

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
// A new list of floats (a new reference).
PyObject* MakePyFloatList(const std::vector<double>& values);
// Every item of the sequence as a number; throws after an interpreter
// error.
void ReadPyFloatList(PyObject* sequence, std::vector<double>& values);

} // namespace NStaticChemi
