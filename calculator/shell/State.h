#pragma once
// The calculator's working state, shared by all its windows and modules.
//
// Every process-wide value lives here once, under one name.
//
// Arrays keep the 1-based indexes the calculator uses throughout: element 0
// is unused unless a comment says otherwise.
//
// Other names under which these values are known,
// and the one name the code uses for each:
//
//   ActiveModelChoice       ModelChoice
//   AreaFactor              UnitSet[kFactorArea]
//   BothPhases              PhaseColumns
//   BothPhasesOption        PhaseColumns
//   CalculationCancelled    CancelRequested
//   CommaDecimal            DecimalComma
//   ComponentFluids         ComponentFluid
//   CompositionIndex        CompositionCode
//   ConductivityFactor      UnitSet[kFactorTcx]
//   CriticalDensity         CritD
//   CriticalPressure        CritP
//   CriticalTemperature     CritT
//   CubicForAll             PRAllCalcs
//   CubicForSaturation      PRSatPressures
//   CurrentColor            CurveColor
//   CurrentFluidSet         FluidSetIndex
//   CurrentMixtureName      MixtureName
//   CurrentSymbol           CurveSymbol
//   DataRedrawPending       RedrawDataSets
//   DataSetsPending         RedrawDataSets
//   DeadStateErrorNumber    SideErrorNumber
//   DeadStateErrorText      SideErrorText
//   DensityFactor           UnitSet[kFactorD]
//   DiagramRangesStale      DiagramRangesReset
//   DimensionUnitCount      UnitCount
//   DimensionUnits          UnitNames
//   EnergyFactor            UnitSet[kFactorE]
//   EntropyFactor           UnitSet[kFactorS]
//   FluidFileNames          FluidFileName
//   GergNoticeShown         GergNoticeOff
//   IgnoreWarnings          IgnoreWarningMessages
//   IsoConstantChoice       IsoConstant
//   IsoTableInputs          IsoRanges
//   IsoVaryChoice           IsoVary
//   LabelCount              PlotLabelCount
//   LastXAxisCode           DiagramPresetXCode
//   LastYAxisCode           DiagramPresetYCode
//   LibraryErrorNumber      LibErrorNumber
//   LibraryErrorText        LibErrorText
//   LibRefH0                ReferenceEnthalpy
//   LibRefP0                ReferencePressure
//   LibRefS0                ReferenceEntropy
//   LibRefT0                ReferenceTemperature
//   LoadedComponentCount    LastSetUp.componentCount
//   MassBasisFactor         MassFactor
//   MassFractions           CompositionMassBasis
//   MixingFilePath          MixingParameterFile
//   ModifiedPairParameters  PairParameters
//   ModifiedPairRules       PairRuleCode
//   ModifiedPairs           PairModified
//   MoleFractions           BulkComposition
//   MutedErrorNumber        ErrorAnswer
//   NoSpecialSymbols        PlainSymbols
//   PengRobinsonMode        CubicMode
//   PhaseSeparatorRows      ShowSatBoundaries
//   PlotAxisFontSize        PlotTitleFontSize
//   PlotAxisScaleSize       PlotScaleFontSize
//   PlotCount               PlotSlotCount
//   PlotOpen                PlotInUse
//   PressureFactor          UnitSet[kFactorP]
//   PressureOffset          UnitSet[kOffsetP]
//   PropertyCount           PropertyCodeCount
//   PropertyName            PropertyCaption
//   PropertyPhaseKind       PropertyPhaseClass
//   PropertyTab             PropertyGroup
//   PseudoPureFluid         PseudoPureSubstance
//   QuietSetupNotices       SuppressSetupNotices
//   QuietSetupWarning       SuppressSetupWarning
//   RefCode                 ReferenceCode
//   ResetBoundsOnChange     ResetBounds
//   ResizeSuspended         ArrangingWindows
//   RowResults              RowValues
//   RowWarningStored        WarningRowsPending
//   SatPureInputs           PureSatRanges
//   SatTableInputs          MixSatRanges
//   SelectedPointsStarted   PickedSetOpen
//   SetupComponentCount     LastSetUp.componentCount
//   ShowNotesButton         NotesButton
//   ShowSetupNotices        ShowSetupMessages
//   SpeedFactor             UnitSet[kFactorW]
//   StartDirectory          StartDir
//   StateDensity            StateD
//   StatePressure           StateP
//   StateTemperature        StateT
//   StoppedOnError          StoppedAtError
//   TableCount              TableSlotCount
//   TemperatureFactor       UnitSet[kFactorT]
//   TemperatureOffset       UnitSet[kOffsetT]
//   UnitChoice              CurrentUnitNames
//   UnitFactorArea          UnitSet[kFactorArea]
//   UnitFactorD             UnitSet[kFactorD]
//   UnitFactorE             UnitSet[kFactorE]
//   UnitFactorEta           UnitSet[kFactorEta]
//   UnitFactorP             UnitSet[kFactorP]
//   UnitFactorS             UnitSet[kFactorS]
//   UnitFactorSigma         UnitSet[kFactorSigma]
//   UnitFactorT             UnitSet[kFactorT]
//   UnitFactorTcx           UnitSet[kFactorTcx]
//   UnitFactorW             UnitSet[kFactorW]
//   UnitOffsetP             UnitSet[kOffsetP]
//   UnitOffsetT             UnitSet[kOffsetT]
//   UseAga8                 Aga8Mode
//   UseGaugePressure        GaugePressure
//   UseGerg2004             UseFullGerg
//   VapourComposition       VaporComposition
//   ViscosityFactor         UnitSet[kFactorEta]
//   WindowListCount         WindowMenuCount
//   xAxisCode               DiagramXCode
//   XAxisTitle              PlotXTitle
//   XDigits                 PlotXDigits
//   XGridLines              PlotXGrid
//   XLog                    PlotXLog
//   XMax                    PlotXMax
//   XMin                    PlotXMin
//   XStep                   PlotXStep
//   yAxisCode               DiagramYCode
//   YAxisTitle              PlotYTitle
//   YDigits                 PlotYDigits
//   YGridLines              PlotYGrid
//   YLog                    PlotYLog
//   YMax                    PlotYMax
//   YMin                    PlotYMin
//   YStep                   PlotYStep

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace praxol {

// ---------------------------------------------------------------- library errors
// Main calls fill the first pair, side calls (transport, limits, coexisting
// phase, critical flow) the second, so that a failing side call does not stop
// a row. 0 success, above 0 an error, below 0 a warning.
extern int32_t LibErrorNumber;
extern std::string LibErrorText;
extern int32_t SideErrorNumber;
extern std::string SideErrorText;

// ---------------------------------------------------------------- preferences
extern int16_t DefaultDigits;   // digit code of numbers without a format of their own
extern int16_t FlipCommas;      // exchange "," and "." in numbers read and written
extern int16_t SteamBtuCal;     // the steam calorie (4.1868 J) in place of 4.184 J
extern int16_t PlainSymbols;    // 1: no degree, micro or superscript characters
extern int16_t ResetBounds;     // recompute the default ranges when units or fluid change
extern int16_t DecimalComma;    // the user's locale writes "," as decimal separator

// ---------------------------------------------------------------- units
// Chosen unit names: slots 1..9 the nine dimensions of the units dialog
// (temperature, pressure, volume, "mass; amount", energy, sound speed,
// viscosity, thermal conductivity, surface tension); slot 0 the mass or the
// amount part of slot 4, by the basis; slots up to 30 are kept in files.
constexpr int ChosenUnitSlots = 31;
extern std::array<std::string, ChosenUnitSlots> CurrentUnitNames;
extern int16_t MassBasis;             // 1: properties per mass
extern int16_t CompositionMassBasis;  // 1: compositions in mass fractions
extern int16_t GaugePressure;         // 1: pressures shown as gauge pressures
extern int16_t GaugeReference;        // 0: barometric pressure given, 1: elevation given
extern double BarometricPressure;     // kPa
extern double Elevation;              // m

// The twelve conversion values of the current units, in this order; a library
// value v is shown as v x factor - offset.
enum UnitSetIndex {
    kFactorT, kOffsetT, kFactorP, kOffsetP, kFactorD, kFactorE, kFactorS,
    kFactorW, kFactorEta, kFactorTcx, kFactorSigma, kFactorArea, kUnitSetSize
};
extern std::array<double, kUnitSetSize> UnitSet;
extern double AmountFactor;           // amount unit per mol: 1, 0.001 or 1/453.59237

// Unit labels of the table columns by dimension code: 0 the molar-mass unit,
// 1..25 the dimension codes of the property catalogue, in display form.
constexpr int UnitLabelCount = 26;
extern std::array<std::string, UnitLabelCount> UnitLabels;

// Unit-name lists of the units dialog: dimension 1..9, slot 0 the caption,
// slots 1..UnitCount the names in list order.
constexpr int UnitDimensions = 9;
constexpr int UnitListSlots = 21;
extern std::array<std::array<std::string, UnitListSlots>, UnitDimensions + 1> UnitNames;
extern std::array<int16_t, UnitDimensions + 1> UnitCount;
// Unit slot per dimension for each preset, in the order of `UnitPresetKeys`.
constexpr int UnitPresetCount = 8;
extern std::array<std::array<int16_t, UnitDimensions + 1>, UnitPresetCount> UnitPresets;
// Units a single table column converts into: conversion dimension 1..10,
// slots 1..20 (empty slots are passed over), and its dimension letter.
constexpr int ColumnDimensions = 10;
extern std::array<std::array<std::string, UnitListSlots>, ColumnDimensions + 1> ColumnUnitNames;
extern std::array<std::string, ColumnDimensions + 1> ColumnUnitCodes;

// While a table column is converted, mass-based units use that table's
// molar mass in place of 1.
extern int16_t ConvertingTableColumn;
extern double TableMolarMass;

// ---------------------------------------------------------------- substance
constexpr int MaxComponents = 20;
extern int16_t ComponentCount;                          // 0: no fluid chosen
extern std::array<int16_t, MaxComponents + 1> ComponentFluid;  // catalogue index per component 1..20
extern std::array<double, MaxComponents> BulkComposition;      // mole fractions, component k at k-1
extern std::string MixtureName;
extern std::string SubstanceName;
extern int16_t PseudoPureSubstance;
extern double MolarMass;   // g/mol of the current composition
extern double MassFactor;  // 1, or the molar mass when properties are shown per mass
extern double GasConstant; // J/(mol K)

// Working state point and critical point (library units).
extern double StateT, StateP, StateD;
extern double CritT, CritP, CritD;
// Equation limits of the current substance.
extern double LimitTmin, LimitTmax, LimitDmax, LimitPmax;
// Mole fractions of the coexisting phases of the last flash or saturation call.
extern std::array<double, MaxComponents> LiquidComposition, VaporComposition;
// A copy of the mixture kept while a mixture is changed or previewed.
struct MixtureCopy {
    int16_t componentCount = 0;
    std::array<int16_t, MaxComponents + 1> fluids{};      // catalogue index per component 1..20
    std::array<double, MaxComponents> fractions{};        // component k at k-1
    std::string name;
};
extern MixtureCopy MixtureSnapshot;
// The substance the last accepted set-up made current, with its entered
// reference and dead state: what a file's refused set-up goes back to.
struct SubstanceChoice {
    MixtureCopy mixture;
    std::string substanceName;
    int16_t refStateIndex = 0, refForMixture = 0, deadStateKind = 0, exergyDefinition = 0;
    double deadStateT = 0, deadStateP = 0, refT = 0, refP = 0, refH = 0, refS = 0;
};
extern SubstanceChoice AcceptedSubstance;

// ---------------------------------------------------------------- property catalogue
constexpr int MaxPropertyCodes = 300;
extern std::array<std::string, MaxPropertyCodes + 1> PropertyCaption;
extern std::array<int16_t, MaxPropertyCodes + 1> PropertyPhaseClass;
extern std::array<int16_t, MaxPropertyCodes + 1> PropertyDimension;
extern std::array<int16_t, MaxPropertyCodes + 1> PropertyGroup;
extern std::array<int16_t, MaxPropertyCodes + 1> PropertyPosition;
extern std::array<int16_t, MaxPropertyCodes + 1> PropertySelected;
extern int16_t PropertyCodeCount;
extern int16_t CompositionCode;
constexpr int CommentColumns = 10;
extern std::array<int16_t, CommentColumns + 1> CommentColumnCode;

// The codes other modules use by name (set while the catalogue is built).
extern int16_t TemperatureCode, PressureCode, DensityCode, VolumeCode, EnergyCode, EnthalpyCode,
    EntropyCode, CvCode, CpCode, Cp0Code, CpCvCode, CsatCode, SoundSpeedCode, CompFactorCode,
    JouleThomsonCode, QualityCode, VirialBCode, VirialCCode, HelmholtzCode, GibbsCode,
    HeatOfVaporizationCode, FugacityCode, FugacityCoefficientCode, KValueCode, MolarMassCode,
    ThermalConductivityCode, ViscosityCode, KinematicViscosityCode, ThermalDiffusivityCode,
    PrandtlCode, SurfaceTensionCode, DielectricConstantCode, IsothermalCompressibilityCode,
    VolumeExpansivityCode, IsentropicExpansionCode, IsothermalExpansionCode,
    AdiabaticCompressibilityCode, AdiabaticBulkModulusCode, IsothermalBulkModulusCode,
    IsothermalThrottlingCode, GruneisenCode, DpDrhoCode, D2pDrho2Code, DpDTCode, DpDTSatCode,
    DhDZSatCode, DrhoDTCode, DrhoDpCode, DBDTCode, DhDTrhoCode, DhDTpCode, DhDrhoTCode,
    DhDrhopCode, DhDpTCode, DhDprhoCode, InverseTemperatureCode, ZMinusOneCode, ExergyCode,
    SpecificHeatInputCode, Cv2PhaseCode, FpvCode, CriticalFlowFactorCode, PTRhoCode, HTRhoCode,
    STRhoCode, ATRhoCode, GTRhoCode, ZTRhoCode, InternalPressureCode, IdealGasDensityCode,
    IdealGasEnthalpyCode, IdealGasEntropyCode, IdealGasGibbsCode, IdealGasHelmholtzCode;

// ---------------------------------------------------------------- default ranges
// The range dialogs' remembered values (in current units), filled with
// defaults by GeneralCode::SetDefaultRanges; the slot layout is in
// calculator/tables/RangeDefaults.h and calculator/diagrams/DiagramDefaults.h.
// IsoRanges(constant 0..10, varied 0..3, field 0..3)
extern double IsoRanges[11][4][4];
// PureSatRanges(kind 0..5, variable 0..5, field 0..3)
extern double PureSatRanges[6][6][4];
// MixSatRanges(basis 0..5, variable 0..6, field 0..3)
extern double MixSatRanges[6][7][4];
// The default ranges last offered: an entry that still holds them (or holds
// nothing yet) is the program's, not the user's, and follows the substance
// and the units; in the table ranges each value of an entry on its own.
extern double OfferedIsoRanges[11][4][4], OfferedPureSatRanges[6][6][4], OfferedMixSatRanges[6][7][4],
    OfferedDiagramRanges[7][3];
// Set while a table's own substance is set up: the dialogs' ranges stay
// those of the user's substance.
extern int16_t SettingUpTableSubstance;
// Diagram isoline-family defaults (family kind 1..6, field 0 from, 1 to, 2 step).
extern double DiagramRanges[7][3];
// Working values the defaults leave for other code (current units).
extern double DefaultRoundedTemperature, DefaultUpperPressure, DefaultPressureOffset;

// ---------------------------------------------------------------- start folder and catalogue
extern std::string StartDir;  // the program's start folder; Fluids/ and Mixtures/ lie below it
constexpr int MaxFluids = 200;
extern int16_t FluidCount;
extern std::array<std::string, MaxFluids + 1> FluidFileName;   // "METHANE.FLD", by catalogue index 1..
extern std::array<std::string, MaxFluids + 1> FluidShortName;

// ---------------------------------------------------------------- reference state and exergy
// As entered in the reference-state dialog (library units).
extern int16_t RefStateIndex;      // 0 default, 1 NBP, 2 ASHRAE, 3 IIR, 4 user values
extern int16_t RefForMixture;      // 1: applied to the mixture as a whole
extern int16_t DeadStateKind;      // 0 given To and Po, 1 saturated liquid, 2 saturated vapour at To
extern int16_t ExergyDefinition;   // 0 (h-ho)-To(s-so), 1 (u-uo)-To(s-so)+Po(v-vo)
extern double DeadStateT, DeadStateP, RefT0, RefP0, RefH0, RefS0;
// Active, as the library was given them.
extern std::string ReferenceCode;  // "DEF", "NBP", "ASH", "IIR" or "OTH"
// The fluid files and reference code the library refused last: that substance takes the default at once.
extern std::string RefusedReferenceFor;
extern int16_t ReferenceToMixture;
extern int16_t ExergyReferenceKind;
extern int16_t ActiveExergyDefinition;
extern double DeadStateTemperature, DeadStatePressure;
extern double ReferenceTemperature, ReferencePressure, ReferenceEnthalpy, ReferenceEntropy;

// ---------------------------------------------------------------- library set-up
extern std::string FluidFileList;        // "|"-separated component paths (10000 characters in the library)
extern std::string MixingParameterFile;  // StartDir/fluids/MIXPARAM.DAT
extern int16_t Aga8Mode;                 // "Calculate mixture properties using the AGA8 equation"
extern int16_t UseFullGerg;              // "Use full GERG-2004 natural gas mixture model"
extern int16_t PRAllCalcs;               // the cubic equation for all calculations
extern int16_t PRSatPressures;           // the cubic equation for saturation pressures
extern int16_t CubicMode;                // what PxUseCubicModel was last given
extern int16_t ShowSetupMessages;
extern int16_t SuppressSetupWarning;
extern int16_t SuppressSetupNotices;
extern int16_t IgnoreSetupError;
extern int16_t PhaseColumns;             // liquid and vapour columns besides the bulk ones
extern int16_t GergNoticeOff;            // the natural-gas notice was asked not to show again
extern double MixtureMolarMass, MixtureCriticalTemperature, MixtureCriticalPressure, MixtureCriticalDensity;

// Model choices per kind 1..6 (equation of state, viscosity, thermal
// conductivity, surface tension, melting line, sublimation line) and
// component 1..20: 0 the file's default model, n the n-th alternative, -1
// back to 0 at the next full set-up.
constexpr int ModelKinds = 6;
constexpr int MaxModelAlternatives = 10;
using ModelTable = std::array<std::array<int16_t, MaxComponents + 1>, ModelKinds + 1>;
extern ModelTable ModelChoice;
extern ModelTable PendingModelChoice;
// The 3-character code of each alternative (0 the default model), kind and component.
extern std::array<std::array<std::array<std::string, MaxComponents + 1>, ModelKinds + 1>, MaxModelAlternatives + 1>
    ModelCodes;

// Modified binary pairs (i, j 1..20): flag, six mixing parameters, rule code.
extern std::array<std::array<int16_t, MaxComponents + 1>, MaxComponents + 1> PairModified;
extern std::array<std::array<std::array<double, 6>, MaxComponents + 1>, MaxComponents + 1> PairParameters;
extern std::array<std::array<std::string, MaxComponents + 1>, MaxComponents + 1> PairRuleCode;
extern int16_t ModifiedParameterCount;
// The modified pairs as they stand, put back where a file that would have
// replaced them is refused.
struct ModifiedPairsKept {
    decltype(PairModified) modified = PairModified;
    decltype(PairParameters) parameters = PairParameters;
    decltype(PairRuleCode) rules = PairRuleCode;
    int16_t count = ModifiedParameterCount;
    void PutBack() const
    {
        PairModified = modified;
        PairParameters = parameters;
        PairRuleCode = rules;
        ModifiedParameterCount = count;
    }
};

// What the library was last set up with, and the user's own substance.
struct SubstanceSetup {
    int32_t componentCount = 0;
    std::string fileList;
    std::string referenceCode;
    int16_t referenceToMixture = 0;
    int16_t exergyReferenceKind = 0;
    int16_t exergyDefinition = 0;
    double deadStateT = 0, deadStateP = 0;
    double refT = 0, refP = 0, refH = 0, refS = 0;
    int16_t aga8 = 0;
    std::array<double, MaxComponents> composition{};
};
extern SubstanceSetup LastSetUp;
extern SubstanceSetup SavedCurrent;

// The diagram dialog's remembered axis pair and its range-reset flag.
extern std::string DiagramPresetXCode, DiagramPresetYCode;
extern int16_t DiagramRangesReset;
// The axis codes the diagram dialog opens on (set by the Plot menu, the
// dialog's axis lists and its fill), and the unlabelled lines between two
// labelled ones (not kept in files).
extern std::string DiagramXCode, DiagramYCode;
extern int16_t UnlabeledLines;

// ---------------------------------------------------------------- options of the options block
extern std::string FileVersion;       // the version line of the last options block read
extern int16_t OptionsBlockRead;      // an options block was read in this run
// Main window (twips) and child-window arrangement (0 cascade, 1 tile).
extern float MainWindowLeft, MainWindowTop, MainWindowHeight, MainWindowWidth;
extern int16_t MainWindowState;       // 0 normal, 1 minimized, 2 maximized
extern int16_t WindowArrangement;
// Table preferences.
extern int16_t TableFontSize, CopyHeaders, PromptSaveSession, PromptDeleteRow, ShowSatBoundaries;
extern int16_t IgnoreErrorMessages, IgnoreWarningMessages;
extern int16_t IncludeColumnHeadings, IncludeRowNumbers, PrintIncludeHeader, PageWidthOption, DelimiterKind,
    SaveColumnWidth, NormalizeCompositions, SaveIncludeHeader, CommentColumnCount, FluidListKey, NotesButton,
    FluidSetIndex, FluidSearchInSet;
extern float LabelFontSize;           // plot labels
extern double PrintFontSize;
// Diagram dialog options.
extern int16_t IncludeLabels, LabelsWithUnits, MoreShown, DrawSaturationLines, DrawMeltingLine,
    ConnectSaturationStates, SwapDensityVolume, SaturatedTempLines;
// Plot settings per plot 1..200; slot 0 holds the defaults of new plots.
constexpr int MaxPlots = 200;
extern std::array<int16_t, MaxPlots + 1> PlotXDigits, PlotYDigits, PlotXLog, PlotYLog, PlotXGrid, PlotYGrid;
extern std::array<double, MaxPlots + 1> PlotTitleFontSize, PlotScaleFontSize;
// The plot model: per plot 1..200 (slot 0 belongs to no plot). Ranges and
// steps in data units (a logarithmic axis counts its step in decades); the
// full-frame copies are what Zoom Full Frame restores.
extern std::array<double, MaxPlots + 1> PlotXMin, PlotXMax, PlotXStep, PlotYMin, PlotYMax, PlotYStep;
extern std::array<double, MaxPlots + 1> FullXMin, FullXMax, FullXStep, FullYMin, FullYMax, FullYStep;
extern std::array<std::string, MaxPlots + 1> PlotXTitle, PlotYTitle, PlotNotes;
// Text labels and axis-title holders in use, and the table properties a
// plot was first made from (0 none).
extern std::array<int16_t, MaxPlots + 1> PlotLabelCount, PlotAxisLabelCount, PlotXProperty, PlotYProperty;
// The plot model's other names.
// Drawing state of the plot engine.
extern int16_t PrintingPlot;     // a plot is drawn on the printer
extern int16_t CopyingPlot;      // a plot is drawn on its window for the clipboard
extern int16_t RedrawDataSets;   // 1 a redraw is under way, 2 axes again over printed data
// The style of the next data set: line width in pixels (0 no line), symbol
// (0 none), colour index 0..15, smoothing flag.
extern int16_t CurveLineWidth, CurveSymbol, CurveColor, CurveSmoothing;
extern int16_t PickedSetOpen;    // a "Selected Points" set was started since the Plot dialog showed
extern int16_t ArrangingWindows; // Tile or Cascade is arranging: plot windows skip their resize redraw
// The frame of the plot being drawn (data units), its size in plot
// coordinates, the symbol units and the last major grid lines.
extern double FrameXMin, FrameXMax, FrameYMin, FrameYMax, FrameWidth, FrameHeight;
extern double SymbolUnitX, SymbolUnitY, LastGridX, LastGridY;
// While printing: twips from the top of the page's scale down to the x title.
extern double PrintedPlotBottom;
// The widest y tick label of the last axes drawn on a logarithmic y axis (else 0).
extern double WidestYLabel;
// The Plot dialog's defaults for new curves: items (from 1) of its line,
// symbol and colour lists, and its smoothing box.
extern int32_t PlotDefaultLine, PlotDefaultSymbol, PlotDefaultColor;
extern int16_t PlotDefaultSmoothing;

// ---------------------------------------------------------------- fluid catalogue and lists
// Header texts per catalogue index 1..FluidCount (fluid files first, then
// pseudo-pure files); display name and file key for fluid files only.
using FluidTexts = std::array<std::string, MaxFluids + 1>;
extern FluidTexts FluidCasNumber, FluidFullName, FluidFormula, FluidSortFormula, FluidSynonym, FluidUnNumber,
    FluidDisplayName, FluidFileKey;
// Members of the chosen fluid set (upper case, with ".FLD"); 0 members: no filter.
extern FluidTexts FluidSetMembers;
extern int16_t FluidSetCount;
extern int16_t PredefinedMixtureCount;
extern FluidTexts PredefinedMixtureFile;
// A list of the selection dialogs: entry texts kept sorted without regard to
// case, each with its tag (a catalogue index or a mixture-file index).
struct ListEntry {
    std::string text;
    int16_t tag = 0;
};
using SortedList = std::vector<ListEntry>;
// The lists as the dialogs show them: the pure-fluid lists of the fluid and
// mixture dialogs, the mixture dialog's chosen components, the pseudo-pure
// fluids and the predefined mixtures.
extern SortedList PureFluidsList, MixturePureFluidsList, SelectedFluidsList, PseudoPureList, PredefinedMixtureList;
// Adds an entry at its place in sorted order.
void AddSorted(SortedList& list, const std::string& text, int16_t tag);

// ---------------------------------------------------------------- start-up
extern std::string PreferenceFile;   // the command line, or "defaults.prf"
extern int16_t HideBanner, AxisNoticeOff, VleNoticeOff, HydrogenNoticeOff;
extern int16_t ChosenFileExists;
extern std::string ChosenFileName;   // the last chosen file (its caption part when a session)
// Table slots as the caption reads them (the table windows fill them).
extern int16_t CurrentTable;
extern std::string StatusText;       // the status line as the caption makes it (without the active table)
extern std::string SubstanceText;    // what a new table stores as its substance

// ---------------------------------------------------------------- dialog choices kept for the run
extern int16_t IsoConstant, IsoVary, PureSatType, PureSatVary, MixSatType, MixSatVary;
extern int16_t PredefinedMixtureIndex, InfoComponent;
// The fraction kinds the composition and mixture-information windows offer.
extern std::vector<std::string> FractionKinds;

// The Window menu's list of windows: a positive tag names a table, a
// negative one a plot; an entry is visible while its window is open.
struct WindowListEntry {
    int tag = 0;
    bool visible = false;
    std::string caption;
};
extern std::vector<WindowListEntry> WindowList;
extern std::string MainCaptionText;

// ---------------------------------------------------------------- answers of the small windows
extern int16_t ErrorAnswer;      // +n after "Yes", -n after "Yes to All" (n the error number), 0 none
extern int16_t CancelRequested;  // the running calculation stops at its next check
extern int16_t StoppedAtError;   // the stop came from "No" in the error window
extern int16_t DialogCancelled;  // -1 after Cancel in the rename dialog or the save prompt
extern std::string NotesText;    // what the notes editor shows and returns

// Table and plot slots as the close-down reads them (the windows fill them).
extern int16_t TableSlotCount, PlotSlotCount, CurrentPlot;
// Plot slots 1..200 in use (the plot windows set them).
extern std::array<int16_t, MaxPlots + 1> PlotInUse;
// The Window menu's loaded entries and the running number of child windows.
extern int16_t WindowMenuCount, WindowNumber;
// The active child window's tag as GetActiveWindowIndex found it.
extern int16_t ActiveWindowIndex;

// ---------------------------------------------------------------- calculation runs
// The answer of the error window in force: +n mutes error n for the row,
// -n for the calculation, 0 none.
// Steps done since the progress window was shown (counted on the
// calculation thread, shown by the user-interface thread).
extern std::atomic<int32_t> ProgressCount;
// The progress bar's maximum as the steps are compared with it.
extern float ProgressMaximum;

// ---------------------------------------------------------------- the row buffer
// Calculated rows as the calculations leave them: a value per buffer row,
// phase 0..2 (bulk, liquid, vapour) and property code 0..300, and each row's
// message (the messages reach 5 rows beyond the values).
//
// A row keeps only the slots a table can show: the selected properties (of
// the selection in force and of the open tables), the state variables a row
// is read back from and the components' own slots, in each phase. Which slots those are is fixed when the first row is made
// after the buffer was emptied. Every slot of the rows last written (the
// working rows) can be written and read back while a row is calculated;
// the slots not kept read 0 once their row is no longer a working row.
// The buffer is emptied, its memory given back, when a calculation run ends
// and when a table closes.
using RowBlock = std::array<std::array<double, MaxPropertyCodes + 1>, 3>;
using RowCodeMarks = std::array<bool, MaxPropertyCodes + 1>;
class RowBuffer {
public:
    // The value of a slot; 0 outside the buffer.
    double Value(int32_t row, int phase, int code) const;
    // The slot to write and read back; makes room for the row. Row, phase
    // and code must lie in range (row >= 0, phase 0..2, code 0..300).
    double& At(int32_t row, int phase, int code)
    {
        // The row's kept slot, or the unkept slot of the working row last
        // written (an evaluation writes every code of a row in turn).
        if (row >= 0 && static_cast<size_t>(row) < m_rows) {
            const int16_t place = m_index[static_cast<size_t>(phase * (MaxPropertyCodes + 1) + code)];
            if (place >= 0)
                return Place(static_cast<size_t>(row), place);
            if (m_working[m_lastWorking].row == row)
                return m_working[m_lastWorking].cells[static_cast<size_t>(phase)][static_cast<size_t>(code)];
        }
        return AtElsewhere(row, phase, code);
    }
    // Rows 0..Rows() - 1 have room.
    size_t Rows() const { return m_rows; }
    // Makes room for rows 0..row (grown in steps, keeping the contents).
    void Ensure(int32_t row)
    {
        if (row >= 0 && static_cast<size_t>(row) < m_rows)
            return;
        Grow(row);
    }
    // Room for rows 0..rows made at once.
    void Reserve(int32_t rows);
    // Empties the buffer and gives its memory back.
    void Release();
    // The same, the pages given back by a thread of their own (unmapping a
    // buffer of a million rows takes a while); Release waits for them.
    void ReleaseLater();
    // Waits until the pages of ReleaseLater are given back.
    void WaitForRelease();
    // The values kept per row, and the bytes the buffer holds.
    int KeptSlots() const { return m_stride; }
    size_t CapacityBytes() const;
    // Whether a slot is kept for every row.
    bool Kept(int phase, int code) const;
    // Every slot kept (a tool that compares whole rows); false again after Release.
    void KeepEverySlot();
    // Lays the rows out anew, keeping their values, when a code to keep
    // (the selection changed, a table opened) is not kept yet.
    void Refresh();

private:
    RowCodeMarks Wanted() const;
    void Lay();
    void Grow(int32_t row);
    double& AtElsewhere(int32_t row, int phase, int code);
    double& Working(int32_t row, int phase, int code);
    static constexpr int kSlots = 3 * (MaxPropertyCodes + 1);
    std::array<int16_t, kSlots> m_index{};  // slot -> place in a row, -1 not kept
    int m_stride = 0;                       // 0: no layout yet
    bool m_keepAll = false;
    size_t m_rows = 0;
    // The rows in blocks of kBlockRows (a longer table adds blocks and
    // copies none).
    static constexpr size_t kBlockRows = 1024;
    // A block's values in pages of their own: given back to the system the
    // moment the block goes.
    struct Block {
        double* values = nullptr;
        size_t bytes = 0;
        explicit Block(size_t count);
        Block(Block&& other) noexcept;
        Block& operator=(Block&&) = delete;
        Block(const Block&) = delete;
        ~Block();
        double& operator[](size_t k) { return values[k]; }
        double operator[](size_t k) const { return values[k]; }
    };
    std::vector<Block> m_blocks;
    std::future<void> m_unmapping;  // the blocks of ReleaseLater going back
    double& Place(size_t row, int16_t place)
    {
        return m_blocks[row / kBlockRows][(row % kBlockRows) * static_cast<size_t>(m_stride) + static_cast<size_t>(place)];
    }
    double Place(size_t row, int16_t place) const
    {
        return m_blocks[row / kBlockRows][(row % kBlockRows) * static_cast<size_t>(m_stride) + static_cast<size_t>(place)];
    }
    struct WorkingRow {
        int32_t row = -1;
        RowBlock cells{};
    };
    std::array<WorkingRow, 4> m_working;
    size_t m_nextWorking = 0;
    size_t m_lastWorking = 0;  // the working row last found or taken
};
extern RowBuffer RowValues;
extern std::vector<std::string> RowMessages;
// Makes room for buffer row `row` (grown in steps, keeping the contents).
void EnsureRowBuffer(int32_t row);
// Empties the row buffer and the messages and gives their memory back to the system.
void ReleaseRowBuffer();
// The end of a calculation run: a buffer of more than kRowsKeptAfterRun rows
// (its rows are in their table now) is emptied and its memory given back; a
// small one stays for the next row's calculation.
constexpr size_t kRowsKeptAfterRun = 4096;
void EndRowBufferRun();
// More codes the rows keep in every phase (the tables module adds the open
// tables' columns); called when the rows are laid out.
extern void (*RowKeepHook)(RowCodeMarks& keep);

// ---------------------------------------------------------------- evaluating a state
// The state a flash or saturation call left for the evaluation of a row
// (library units): the coexisting densities, the molar quality (or a
// quality code), and what the evaluation reads back from the library.
extern double StateDl, StateDv, StateQ;
extern double StateE, StateH, StateS, StateCv, StateCp, StateW, StateZ, StateJT, StateA, StateG;
extern double StateKappa, StateBeta, StateDpDd, StateD2pDd2, StateDpDt, StateDdDt, StateDdDp;
extern double TripleT;
extern double GasConstantR;  // a pure fluid's own gas constant, else GasConstant
extern std::string ModelCode;
// The first warning met while a row is calculated; it becomes the row's message.
extern int32_t SavedWarningNumber;
extern std::string SavedWarningText;
// The row being calculated has not yet been given up once after a failure.
extern bool RowFresh;
// The transport error box was shown once in this run.
extern int16_t TransportErrorShown;
// While set, library errors neither stop calculations nor show messages.
extern int16_t IgnoreErrors;
// The exergy dead state of the last set-up, beside DeadStateTemperature and
// DeadStatePressure: its density (0 while none is known), enthalpy,
// entropy and internal energy.
extern double DeadStateDensity, DeadStateEnthalpy, DeadStateEntropy, DeadStateEnergy;

// ---------------------------------------------------------------- opening tables
extern int32_t NewRowCount;          // calculated rows 1..NewRowCount to place in a table
extern int16_t AddToCurrentTable;    // the rows go into the current table when they fit
extern int16_t LoadingSession;       // a session's tables are being read: windows stay hidden
extern int16_t NoPhaseSeparators;    // this calculation places no blank rows
extern int16_t WarningRowsPending;   // a row got a warning since the last notice

// Resets every value of this module to its state at program start.
void ResetState();

} // namespace praxol
