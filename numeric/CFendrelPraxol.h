#pragma once
// The binding of the outside fluid-property library (praxol.dll, which is
// libpraxol.so in the program folder) and the gas property interface on top
// of it. The library is loaded once; it keeps one fluid set up at a time.
// Pressures cross the binding in mmHg and go to the library in kPa.

#include <memory>
#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "numeric/CGasCompressibilityBase.h"

namespace plat { class Library; }

struct SFluidFileEntry {
    CStr formula;   // chemical formula from the fluid file's header
    CStr fileName;  // file name without folder and extension
};

class CFendrelPraxol {
public:
    static constexpr double GasConstant = 8.31441;
    // Size of the library's path and error buffers.
    static constexpr int PathBufferSize = 256;

    // Loads the library of the given folder (ending with or without "/")
    // when it is available there. Instance() uses the program folder.
    explicit CFendrelPraxol(const std::string& folder);
    virtual ~CFendrelPraxol();
    CFendrelPraxol(const CFendrelPraxol&) = delete;
    CFendrelPraxol& operator=(const CFendrelPraxol&) = delete;

    // The library file and the "fluids" folder are both in the program folder.
    static bool IsAvailable();
    static bool IsAvailableIn(const std::string& folder);
    static CFendrelPraxol& Instance();
    // First fluid whose formula or file name equals the gas name ignoring case.
    static CStr FindFluidFile(const CStr& gasName);
    static const std::vector<SFluidFileEntry>& FluidList();

    void SetFluid(const CStr& name);
    void GetFluidInfo(const CStr& fluid, double& molecularWeight, double& triplePointTemperature,
                      double& criticalTemperature, double& criticalPressure);
    bool SaturationAtTemperature(const CStr& fluid, double temperature, double& pressure, double& liquidMolarVolume,
                                 bool sublimation);
    bool SaturationAtPressure(const CStr& fluid, double& temperature, double pressure, bool sublimation);
    double GetCompressibility(const CStr& fluid, double pressure, double temperature);

    bool IsLoaded() const;
    const CStr& GetCurrentFluid() const { return m_currentFluid; }

private:
    void BuildFluidList();
    // False when no library is loaded or the current fluid could not be
    // handed to the library (its paths do not fit the buffers).
    bool Ready() const;

    std::string m_folder;  // ends with "/"
    CStr m_currentFluid;
    bool m_fluidRefused = false;
    std::unique_ptr<plat::Library> m_library;
};

class CFendrelPraxolCompressibility : public CGasCompressibilityBase {
public:
    explicit CFendrelPraxolCompressibility(const CStr& gasName);
    CFendrelPraxolCompressibility(const CStr& gasName, CFendrelPraxol& library);

    double GetCompressibility(double pressure, double temperature) override;
    bool GetSaturationPressure(double* pressure, double temperature, bool sublimation) const override;
    bool GetSaturationTemperature(double* temperature, double pressure, bool sublimation) const override;
    double GetLiquidMolarVolume(double temperature) const override;
    int GetNumberOfAtoms() const override { return 1; }
    double GetMolecularWeight() const override { return m_molecularWeight; }
    double GetCriticalTemperature() const override { return m_criticalTemperature; }
    double GetCriticalPressure() const override { return m_criticalPressure; }
    double GetTriplePointTemperature() const override { return m_triplePointTemperature; }

    const CStr& GetFluid() const { return m_fluid; }

private:
    CFendrelPraxol& m_library;
    CStr m_fluid;
    double m_molecularWeight = 0;
    double m_criticalTemperature = 0;
    double m_criticalPressure = 0;
    double m_triplePointTemperature = 0;
};
