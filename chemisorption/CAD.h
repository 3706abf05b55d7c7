#pragma once
// One analysed chemisorption sample as the reports see it: its file, its
// active metals, its analysis gas and temperature, and its first, repeat
// and difference isotherm. This holder pairs the two measured isotherms;
// the report types' own analysis (the difference isotherm, the point sets
// of a report) comes with the chemisorption reports.

#include "chemisorption/CChemStatPressureTable.h"
#include "chemisorption/Metal.h"
#include "foundation/CFileSpec.h"

class CAnalysisConditions;
class CollectedData;

class CAD {
public:
    // Result codes of filling the record (0 ok; 3 nothing to show).
    enum : int { Ok = 0, NothingToShow = 3 };

    CAD();

    void SetFileSpec(const CFileSpec& file) { m_file = file; }
    const CFileSpec& GetFileSpec() const { return m_file; }
    // Takes the gas, the temperature and the metals of the conditions and
    // the collected data, and copies both isotherms; answers the code.
    int Fill(const CAnalysisConditions* conditions, const CollectedData& data);
    bool HasRepeatData() const;

    const CStr& GetGasName() const { return m_gasName; }
    // Kelvin.
    double GetAnalysisTemperature() const { return m_temperatureK; }
    const MetalTable& GetMetals() const { return m_metals; }
    const CChemStatPressureTable& GetFirst() const { return m_first; }
    const CChemStatPressureTable& GetRepeat() const { return m_repeat; }
    const CChemStatPressureTable& GetDifference() const { return m_difference; }

private:
    CFileSpec m_file;
    CStr m_gasName;
    double m_temperatureK = 0;
    MetalTable m_metals;
    CChemStatPressureTable m_first;
    CChemStatPressureTable m_repeat;
    CChemStatPressureTable m_difference;
};
