/*
 * Writes a fixed table of gases as adsorptive files. WriteAdsorptiveLibrary registers a file
 * manager of its own, creates one subset per table row, copies the row into its data and writes
 * it, then registers the earlier manager again. A row that cannot be opened or written is left out
 * of the count and the loop goes on.
 */
#include "adsorptives/AdsorptiveLibraryData.h"

#include "files/CFileManager.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace {

// One gas as plain literals. For a premix, activeFile and balanceFile are bare names of other
// rows' files, without a folder, and activeConcentration is in percent.
struct SLibraryGas {
    const char* file;
    const char16_t* description;
    const char16_t* name;
    double crossSection;    // nm2
    double molecularWeight;
    double hardSphere;      // Angstrom
    double nonIdeality;
    double densityFactor;
    double thermalConductivity;
    bool premix;
    double activeConcentration;
    const char16_t* activeFile;
    const char16_t* balanceFile;
};

const SLibraryGas kLibraryGases[] = {
    {"N2.ADP", u"Nitrogen", u"N2", 0.162, 28.0134, 3.86, 6.2e-05, 0.0015468, 1.0, false, 0, u"", u""},
    {"AR.ADP", u"Argon", u"Ar", 0.142, 39.948, 3.40, 6.4e-05, 0.0012800, 0.68, false, 0, u"", u""},
    {"KR.ADP", u"Krypton", u"Kr", 0.202, 83.798, 3.60, 3.9e-04, 0.0014550, 0.37, false, 0, u"", u""},
    {"CO2.ADP", u"Carbon Dioxide", u"CO2", 0.170, 44.0095, 3.94, 7.5e-05, 0.0017120, 0.64, false, 0, u"", u""},
    {"CO.ADP", u"Carbon Monoxide", u"CO", 0.163, 28.0101, 3.69, 5.9e-05, 0.0015690, 0.96, false, 0, u"", u""},
    {"H2.ADP", u"Hydrogen", u"H2", 0.144, 2.01588, 2.83, 1.0e-05, 0.0012660, 7.07, false, 0, u"", u""},
    {"O2.ADP", u"Oxygen", u"O2", 0.141, 31.9988, 3.47, 5.7e-05, 0.0012480, 1.03, false, 0, u"", u""},
    {"HE.ADP", u"Helium", u"He", 0.100, 4.002602, 2.55, 1.0e-06, 0.0012800, 5.97, false, 0, u"", u""},
    {"H2AR10.ADP", u"10% Hydrogen in Argon", u"H2Ar", 0.144, 36.155, 2.83, 6.0e-05, 0.0012800, 1.0, true, 10,
     u"H2.ADP", u"AR.ADP"},
};

} // namespace

size_t WriteAdsorptiveLibrary(const CStr& folder)
{
    // Put back at the end: the local manager is destroyed on return, and its address must not stay
    // registered.
    CFileManager* previous = CFileManager::GetApp();
    CFileManager manager(CStr(u"7310Chemi"), 1);
    CFileManager::SetApp(&manager);
    size_t written = 0;
    CFileSpec base;
    base.SetFolder(folder);
    for (const SLibraryGas& gas : kLibraryGases) {
        CFileSpec file = base;
        file.SetFileName(CStr(gas.file));
        // A file of the same name is removed first, so its old content is not carried over.
        file.DeleteFile();
        CAdsorptiveDataSubset a(&manager, file, 4, CAdsorptiveDataSubset::ChemiSubsetId, CStr());
        if (!a.IsOpen())
            continue;
        a.SetName(CStr(gas.description));
        a.SetAdsorptiveName(CStr(gas.name));
        CAdsorptiveDataSubset::SData& d = a.Data();
        d.CrossSectionalArea = DAdsorbateCSArea(gas.crossSection);
        d.MolecularWeight = DAdsorbateMolWeight(gas.molecularWeight);
        d.HardSphereDiameter = gas.hardSphere;
        d.NonIdealityFactor = gas.nonIdeality;
        d.DensityConversionFactor = gas.densityFactor;
        d.ThermalConductivity = DThermalConductivity(gas.thermalConductivity);
        d.IsGasMixture = gas.premix ? 1 : 0;
        d.ActiveGasConcentration = DActiveGasPctConc(gas.activeConcentration);
        d.ActiveGasFile = CStr(gas.activeFile);
        d.BalanceGasFile = CStr(gas.balanceFile);
        // With all nine rows written the answer is 9; a smaller number tells that some failed, not
        // which.
        if (a.WriteTo(CFileSpec()))
            ++written;
    }
    CFileManager::SetApp(previous);
    return written;
}
