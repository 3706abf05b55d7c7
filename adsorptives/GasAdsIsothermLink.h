#pragma once
// The isotherm of a stored gas-adsorption sample as chemisorption's
// heat-of-adsorption report reads it. Gas adsorption registers the reader at
// start-up (InstallGasAdsLinks); the program's start-up stops with the
// link's name when it is left unset.

#include <functional>
#include <memory>

#include "foundation/CStr.h"

class CFileSpec;
class CPressureTableBase;

class CGasAdsIsothermSample {
public:
    virtual ~CGasAdsIsothermSample() = default;
    virtual CStr GetName() const = 0;
    // The analysis temperature of the collected data.
    virtual double GetTemperature() const = 0;
    virtual int GetAdsorptionPointCount() const = 0;
    // Builds the isotherm; 1 when the sample has none (its caption of
    // kind 1 says why), else the kept points hold it.
    virtual int FillIsotherm() = 0;
    virtual const CPressureTableBase& KeptPoints() const = 0;
    virtual CStr GetPressureCaption(int kind) const = 0;
};

struct SGasAdsIsothermLink {
    static constexpr const char* Name = "gas-adsorption isotherms of the heat-of-adsorption report";
    // The sample of the file, opened in the mode; null when it does not
    // open or holds no collected data.
    std::function<std::unique_ptr<CGasAdsIsothermSample>(const CFileSpec& file, int mode)> open;

    bool IsSet() const { return bool(open); }
};

void SetGasAdsIsothermLink(SGasAdsIsothermLink link);
const SGasAdsIsothermLink& GetGasAdsIsothermLink();

// Through the registered link; an unset link throws std::logic_error naming
// it (the program's start-up has refused to run without it).
std::unique_ptr<CGasAdsIsothermSample> OpenGasAdsIsothermSample(const CFileSpec& file, int mode);
