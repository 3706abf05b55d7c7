#pragma once
// What the system knows about one adsorptive: names, molecular data, the
// dosing mode and its settings, the largest manifold pressure, the
// non-ideality correction (gas property record or factor), the saturation
// table and vapour-pressure equation, the mass-spectrometer list, and the
// premix components. A child subset of sample documents (id 320 in the
// chemisorption documents) and the root subset of the adsorptive files
// (*.ADP, the adsorptive library).
//
// Body, version 15 (older versions are read and converted):
//   Description, AdsorptiveName (string records), DosingMode u16,
//   MaxManifoldPressure f64, NonCondensing i16, NonIdealityFactor,
//   DensityConversionFactor, HardSphereDiameter, CrossSectionalArea,
//   MolecularWeight, MfcGasConstant (f64), PsatVsT (record), FpiFile,
//   CompressibilityCorrection u16, VaporPressureRelation u16, five f64 of
//   the equation, MassSpecList (record), u32 count + f64 factors,
//   Compressibility (record), three u16 mode flags, VaporTemperature f64,
//   ThermalConductivity f64, IsGasMixture u16, ActiveGasConcentration f64,
//   BalanceGasFile, ActiveGasFile.

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "adsorptives/MsPatternList.h"
#include "files/CCoordSubset.h"
#include "foundation/GlobalFormatters.h"
#include "numeric/CCompressibilityDataContainer.h"
#include "numeric/CPsatVsTDC.h"
#include "adsorptives/AdsorptiveQuantities.h"

class CGasCompressibilityBase;
class CReportTypeData;
class CReportModel;
class CReportDataItemBase;
class CAdsorptiveDataEditor;
class CContainer;
namespace plat { class Window; }

enum EDosingMode : uint16_t { DosingMode0 = 0, DosingMode1 = 1, DosingMode2 = 2, DosingMode3 = 3, DosingMode4 = 4 };

class CAdsorptiveDataSubset : public CCoordSubset {
public:
    enum ECompressibilityCorrection : uint16_t { GasPropertyRecord = 0, NonIdealityFactorCorrection = 1 };
    enum EVaporPressureRelation : uint16_t { PsatTable = 0, VaporEquation = 1 };

    static constexpr uint8_t CurrentVersion = 15;
    static constexpr uint16_t ChemiSubsetId = 320;
    static constexpr uint16_t LegacyCompressibilityId = 1090;
    static constexpr int EditorTemplateId = 1380;
    static constexpr uint32_t MaxStoredFactors = 10000000;
    // The request for the short name (sub-code 1, with a stream).
    static constexpr int32_t NameRequestCode = 9;

    // Option keys of the root document's kind.
    enum EOptionKey : int32_t {
        KeyCompressibilityOption = 7168, KeyMfcGasConstant = 7169, KeyPremix = 7170, KeyPsatReport = 7171,
        KeyFullPage = 7172, KeyDosingMode1 = 7173, KeyDosingMode2 = 7174, KeyDosingMode3 = 7175,
        KeyModeFlags = 7176, KeyDosingReport = 7177, KeyManifoldLock5 = 7178, KeyComputedDensity = 7179,
        KeyManifoldUpperLimit = 7180, KeyNonIdealityFactor = 7181, KeyManifold1050 = 7182,
        KeyHardSphereReport = 7183, KeyModeFlag3 = 7184, KeySecondVaporModeNumber = 7185
    };

    struct SData {
        SData();
        void SetDefaults();

        CStr Description;
        CStr AdsorptiveName;
        uint16_t DosingMode = 0;
        DManifoldPress MaxManifoldPressure;
        int16_t NonCondensing = 0;
        double NonIdealityFactor = 6.2e-05;
        double DensityConversionFactor = 0.0015468;
        double HardSphereDiameter = 3.86;
        DAdsorbateCSArea CrossSectionalArea;
        DAdsorbateMolWeight MolecularWeight;
        DMFCGasConstant MfcGasConstant;
        CPsatVsTDC PsatVsT;
        CStr FpiFile;
        uint16_t CompressibilityCorrection = 0;
        uint16_t VaporPressureRelation = 0;
        DVaporParamA VaporParamA;
        DVaporParamB VaporParamB;
        DVaporParamC VaporParamC;
        DKelvin3 RelationTmin;
        DKelvin3 RelationTmax;
        CMassSpecList MassSpecList;
        std::vector<double> MassSpecFactors;
        CCompressibilityDataContainer Compressibility;
        int16_t ModeFlag1 = 0;
        int16_t ModeFlag2 = 0;
        int16_t ModeFlag3 = 0;
        DVaporTemperature VaporTemperature;
        DThermalConductivity ThermalConductivity;
        int16_t IsGasMixture = 0;
        DActiveGasPctConc ActiveGasConcentration;
        CStr BalanceGasFile;
        CStr ActiveGasFile;
    };

    // Child of a document subset.
    CAdsorptiveDataSubset(CCoordSubset* parent, uint16_t subsetId, const CStr& defaultName);
    // Root subset of an adsorptive file.
    CAdsorptiveDataSubset(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId, const CStr& defaultName);
    ~CAdsorptiveDataSubset() override;

    // CCoordSubset
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    uint16_t GetSubsetId() const override { return m_subsetId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    CStr GetName() const override { return m_data.Description; }
    void SetName(const CStr& text) override { m_data.Description = text; }
    virtual int GetEditorTemplateId() const { return EditorTemplateId; }
    // The adsorptive page on template 1380 (five-mode flag off); none when
    // the template cannot be made. The caller opens and owns it.
    // The adsorptive page in the editor frame; none when its template is missing.
    virtual CAdsorptiveDataEditor* CreateEditor(CContainer* container);
    // Opens the page in the editor frame; answers whether one was made.
    uint16_t Edit(void* container) override;
    // The mask with which the adsorptive page registers its lockable fields.
    virtual uint16_t GetEditLockMask() const { return 7; }

    // Data face
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The adsorptive of the library whose attribute 6 is the default name,
    // while the description is still the default.
    void LoadFromLibrary(const CStr& defaultName);

    void Assign(const CAdsorptiveDataSubset& other);
    void CopyPropertiesFrom(const SData& other);

    const CStr& GetAdsorptiveName() const { return m_data.AdsorptiveName; }
    void SetAdsorptiveName(const CStr& name) { m_data.AdsorptiveName = name; }
    uint16_t GetDosingMode() const { return m_data.DosingMode; }
    void SetDosingMode(uint16_t mode) { m_data.DosingMode = mode; }
    double GetHardSphereDiameter() const { return m_data.HardSphereDiameter; }
    double GetCrossSectionalArea() const { return m_data.CrossSectionalArea.GetValue(); }
    DAdsorbateMolWeight GetMolecularWeight() const { return m_data.MolecularWeight; }
    void SetMolecularWeight(double value) { m_data.MolecularWeight = DAdsorbateMolWeight(value); }
    double GetMfcGasConstant() const { return m_data.MfcGasConstant.GetValue(); }
    double GetNonIdealityFactor() const { return m_data.NonIdealityFactor; }
    DThermalConductivity GetThermalConductivity() const { return m_data.ThermalConductivity; }
    DVaporTemperature GetVaporTemperature() const { return m_data.VaporTemperature; }
    DActiveGasPctConc GetActiveGasConcentration() const { return m_data.ActiveGasConcentration; }
    void SetModeFlag3(bool on) { m_data.ModeFlag3 = on ? 1 : 0; }
    bool UsesNonIdealityFactor() const { return m_data.CompressibilityCorrection == 1; }
    bool IsGasMixture() const { return m_data.IsGasMixture != 0; }
    const CStr& GetFpiFileName() const { return m_data.FpiFile; }
    const CStr& GetBalanceGasFile() const { return m_data.BalanceGasFile; }
    const CStr& GetActiveGasFile() const { return m_data.ActiveGasFile; }
    CPsatVsTDC& GetPsatVsT() { return m_data.PsatVsT; }
    CMassSpecList& GetMassSpecList() { return m_data.MassSpecList; }
    CCompressibilityDataContainer& GetCompressibilityData() { return m_data.Compressibility; }
    const CCompressibilityDataContainer& GetCompressibilityData() const { return m_data.Compressibility; }
    CGasCompressibilityTable& GetGasPropertyTable() { return m_data.Compressibility.record; }
    bool GetKalrezFlag() const { return m_data.Compressibility.record.kalrez != 0; }
    SData& Data() { return m_data; }
    const SData& Data() const { return m_data; }

    double GetDensityConversionFactor(double temperature, const CGasCompressibilityBase* source) const;
    DManifoldPress GetMaximumManifoldPressure(double temperature) const;
    void ApplyCompressibilitySource(const CGasCompressibilityBase& source, double temperature);
    CStr GetSecondVaporModeText() const;
    void ResetGasPropertyTable();
    bool IsCompressibilitySourceSet() const { return m_sourceFlag != 0; }

    void WriteXml(pugi::xml_node node) const;
    CReportDataItemBase* AddReportTable(CReportTypeData* report, CReportModel& model, bool titleShown,
                                        CReportDataItemBase* previous) const;

    // The option of the root document's kind.
    bool IsOptionOn(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }

    static CStr DosingModeText(long long mode);
    static CStr CorrectionText(long long value);
    static CStr RelationText(long long value);
    static void RegisterMeta();

protected:
    struct LibraryLoadOff {};
    // A root subset read as its file holds it, without looking into the
    // library for the default adsorptive.
    CAdsorptiveDataSubset(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId, LibraryLoadOff);

private:
    friend CAdsorptiveDataSubset* OpenLibraryAdsorptive(Hub* hub, const CFileSpec& file, int mode);

    void Construct(const CStr* defaultName);
    bool ReadTail(std::istream& in, uint8_t version);
    bool FileHoldsSubset() const;

    uint16_t m_subsetId;
    uint8_t m_sourceFlag = 0;
    SData m_data;
};

// The creator of subset 320 (CreateAdsorptiveFileSubset, gasads/).
CAdsorptiveDataSubset* CreateAdsorptiveSubset(const CFileSpec& file, int mode);
// A temporary object reading an adsorptive file (subset 320); the caller
// deletes it. It does not look into the library itself.
CAdsorptiveDataSubset* OpenLibraryAdsorptive(Hub* hub, const CFileSpec& file, int mode);
