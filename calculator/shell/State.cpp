#include "calculator/shell/State.h"

#include <cstring>

namespace praxol {

int32_t LibErrorNumber = 0;
std::string LibErrorText;
int32_t SideErrorNumber = 0;
std::string SideErrorText;

int16_t DefaultDigits = 5;
int16_t FlipCommas = 0;
int16_t SteamBtuCal = 0;
int16_t PlainSymbols = 0;
int16_t ResetBounds = 0;
int16_t DecimalComma = 0;

std::array<std::string, ChosenUnitSlots> CurrentUnitNames;
int16_t MassBasis = 0;
int16_t CompositionMassBasis = 0;
int16_t GaugePressure = 0;
int16_t GaugeReference = 0;
double BarometricPressure = 0;
double Elevation = 0;
std::array<double, kUnitSetSize> UnitSet{};
double AmountFactor = 1;
std::array<std::string, UnitLabelCount> UnitLabels;
std::array<std::array<std::string, UnitListSlots>, UnitDimensions + 1> UnitNames;
std::array<int16_t, UnitDimensions + 1> UnitCount{};
std::array<std::array<int16_t, UnitDimensions + 1>, UnitPresetCount> UnitPresets{};
std::array<std::array<std::string, UnitListSlots>, ColumnDimensions + 1> ColumnUnitNames;
std::array<std::string, ColumnDimensions + 1> ColumnUnitCodes;
int16_t ConvertingTableColumn = 0;
double TableMolarMass = 1;

int16_t ComponentCount = 0;
std::array<int16_t, MaxComponents + 1> ComponentFluid{};
std::array<double, MaxComponents> BulkComposition{};
std::string MixtureName;
std::string SubstanceName;
int16_t PseudoPureSubstance = 0;
double MolarMass = 1;
double MassFactor = 1;
double GasConstant = 8.314472;
double StateT = 300, StateP = 0, StateD = 0;
double CritT = 0, CritP = 0, CritD = 0;
double LimitTmin = 0, LimitTmax = 0, LimitDmax = 0, LimitPmax = 0;

std::array<std::string, MaxPropertyCodes + 1> PropertyCaption;
std::array<int16_t, MaxPropertyCodes + 1> PropertyPhaseClass{};
std::array<int16_t, MaxPropertyCodes + 1> PropertyDimension{};
std::array<int16_t, MaxPropertyCodes + 1> PropertyGroup{};
std::array<int16_t, MaxPropertyCodes + 1> PropertyPosition{};
std::array<int16_t, MaxPropertyCodes + 1> PropertySelected{};
int16_t PropertyCodeCount = 0;
int16_t CompositionCode = 0;
std::array<int16_t, CommentColumns + 1> CommentColumnCode{};

int16_t TemperatureCode, PressureCode, DensityCode, VolumeCode, EnergyCode, EnthalpyCode, EntropyCode, CvCode,
    CpCode, Cp0Code, CpCvCode, CsatCode, SoundSpeedCode, CompFactorCode, JouleThomsonCode, QualityCode,
    VirialBCode, VirialCCode, HelmholtzCode, GibbsCode, HeatOfVaporizationCode, FugacityCode,
    FugacityCoefficientCode, KValueCode, MolarMassCode, ThermalConductivityCode, ViscosityCode,
    KinematicViscosityCode, ThermalDiffusivityCode, PrandtlCode, SurfaceTensionCode, DielectricConstantCode,
    IsothermalCompressibilityCode, VolumeExpansivityCode, IsentropicExpansionCode, IsothermalExpansionCode,
    AdiabaticCompressibilityCode, AdiabaticBulkModulusCode, IsothermalBulkModulusCode, IsothermalThrottlingCode,
    GruneisenCode, DpDrhoCode, D2pDrho2Code, DpDTCode, DpDTSatCode, DhDZSatCode, DrhoDTCode, DrhoDpCode,
    DBDTCode, DhDTrhoCode, DhDTpCode, DhDrhoTCode, DhDrhopCode, DhDpTCode, DhDprhoCode, InverseTemperatureCode,
    ZMinusOneCode, ExergyCode, SpecificHeatInputCode, Cv2PhaseCode, FpvCode, CriticalFlowFactorCode, PTRhoCode,
    HTRhoCode, STRhoCode, ATRhoCode, GTRhoCode, ZTRhoCode, InternalPressureCode, IdealGasDensityCode,
    IdealGasEnthalpyCode, IdealGasEntropyCode, IdealGasGibbsCode, IdealGasHelmholtzCode;

double IsoRanges[11][4][4];
double PureSatRanges[6][6][4];
double MixSatRanges[6][7][4];
double DiagramRanges[7][3];
double DefaultRoundedTemperature = 0, DefaultUpperPressure = 0, DefaultPressureOffset = 0;

void ResetState()
{
    LibErrorNumber = 0;
    LibErrorText.clear();
    SideErrorNumber = 0;
    SideErrorText.clear();
    DefaultDigits = 5;
    FlipCommas = SteamBtuCal = PlainSymbols = ResetBounds = DecimalComma = 0;
    CurrentUnitNames = {};
    MassBasis = CompositionMassBasis = GaugePressure = GaugeReference = 0;
    BarometricPressure = Elevation = 0;
    UnitSet = {};
    AmountFactor = 1;
    UnitLabels = {};
    UnitNames = {};
    UnitCount = {};
    UnitPresets = {};
    ColumnUnitNames = {};
    ColumnUnitCodes = {};
    ConvertingTableColumn = 0;
    TableMolarMass = 1;
    ComponentCount = 0;
    ComponentFluid = {};
    BulkComposition = {};
    MixtureName.clear();
    SubstanceName.clear();
    PseudoPureSubstance = 0;
    MolarMass = 1;
    MassFactor = 1;
    GasConstant = 8.314472;
    StateT = 300;
    StateP = StateD = 0;
    CritT = CritP = CritD = 0;
    LimitTmin = LimitTmax = LimitDmax = LimitPmax = 0;
    PropertyCaption = {};
    PropertyPhaseClass = {};
    PropertyDimension = {};
    PropertyGroup = {};
    PropertyPosition = {};
    PropertySelected = {};
    PropertyCodeCount = CompositionCode = 0;
    CommentColumnCode = {};
    std::memset(IsoRanges, 0, sizeof IsoRanges);
    std::memset(PureSatRanges, 0, sizeof PureSatRanges);
    std::memset(MixSatRanges, 0, sizeof MixSatRanges);
    std::memset(DiagramRanges, 0, sizeof DiagramRanges);
    DefaultRoundedTemperature = DefaultUpperPressure = DefaultPressureOffset = 0;
}

} // namespace praxol
