#include "calculator/shell/State.h"
#include "calculator/shell/TypedRanges.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#include "calculator/shell/AsciiCase.h"
#include "platform/os/Memory.h"
#include "platform/os/Text.h"

namespace praxol {

int32_t LibErrorNumber;
std::string LibErrorText;
int32_t SideErrorNumber;
std::string SideErrorText;

int16_t DefaultDigits;
int16_t FlipCommas;
int16_t SteamBtuCal;
int16_t PlainSymbols;
int16_t ResetBounds;
int16_t DecimalComma;

std::array<std::string, ChosenUnitSlots> CurrentUnitNames;
int16_t MassBasis;
int16_t CompositionMassBasis;
int16_t GaugePressure;
int16_t GaugeReference;
double BarometricPressure;
double Elevation;
std::array<double, kUnitSetSize> UnitSet{};
double AmountFactor;
std::array<std::string, UnitLabelCount> UnitLabels;
std::array<std::array<std::string, UnitListSlots>, UnitDimensions + 1> UnitNames;
std::array<int16_t, UnitDimensions + 1> UnitCount{};
std::array<std::array<int16_t, UnitDimensions + 1>, UnitPresetCount> UnitPresets{};
std::array<std::array<std::string, UnitListSlots>, ColumnDimensions + 1> ColumnUnitNames;
std::array<std::string, ColumnDimensions + 1> ColumnUnitCodes;
int16_t ConvertingTableColumn;
double TableMolarMass;

int16_t ComponentCount;
std::array<int16_t, MaxComponents + 1> ComponentFluid{};
std::array<double, MaxComponents> BulkComposition{};
std::string MixtureName;
std::string SubstanceName;
int16_t PseudoPureSubstance;
double MolarMass;
double MassFactor;
double GasConstant;
double StateT, StateP, StateD;
double CritT, CritP, CritD;
double LimitTmin, LimitTmax, LimitDmax, LimitPmax;

std::array<std::string, MaxPropertyCodes + 1> PropertyCaption;
std::array<int16_t, MaxPropertyCodes + 1> PropertyPhaseClass{};
std::array<int16_t, MaxPropertyCodes + 1> PropertyDimension{};
std::array<int16_t, MaxPropertyCodes + 1> PropertyGroup{};
std::array<int16_t, MaxPropertyCodes + 1> PropertyPosition{};
std::array<int16_t, MaxPropertyCodes + 1> PropertySelected{};
int16_t PropertyCodeCount;
int16_t CompositionCode;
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
double OfferedIsoRanges[11][4][4], OfferedPureSatRanges[6][6][4], OfferedMixSatRanges[6][7][4],
    OfferedDiagramRanges[7][3];
int16_t SettingUpTableSubstance;
double DefaultRoundedTemperature, DefaultUpperPressure, DefaultPressureOffset;

std::string StartDir;
int16_t FluidCount;
std::array<std::string, MaxFluids + 1> FluidFileName;
std::array<std::string, MaxFluids + 1> FluidShortName;
int16_t RefStateIndex, RefForMixture, DeadStateKind, ExergyDefinition;
double DeadStateT, DeadStateP, RefT0, RefP0, RefH0, RefS0;
std::string ReferenceCode;
std::string RefusedReferenceFor;
int16_t ReferenceToMixture, ExergyReferenceKind, ActiveExergyDefinition;
double DeadStateTemperature, DeadStatePressure;
double ReferenceTemperature, ReferencePressure, ReferenceEnthalpy, ReferenceEntropy;
std::string FluidFileList;
std::string MixingParameterFile;
int16_t Aga8Mode, UseFullGerg, PRAllCalcs, PRSatPressures, CubicMode;
int16_t ShowSetupMessages, SuppressSetupWarning, SuppressSetupNotices, IgnoreSetupError;
int16_t PhaseColumns, GergNoticeOff;
double MixtureMolarMass, MixtureCriticalTemperature, MixtureCriticalPressure,
       MixtureCriticalDensity;
ModelTable ModelChoice{};
ModelTable PendingModelChoice{};
std::array<std::array<std::array<std::string, MaxComponents + 1>, ModelKinds + 1>, MaxModelAlternatives + 1> ModelCodes;
std::array<std::array<int16_t, MaxComponents + 1>, MaxComponents + 1> PairModified{};
std::array<std::array<std::array<double, 6>, MaxComponents + 1>, MaxComponents + 1> PairParameters{};
std::array<std::array<std::string, MaxComponents + 1>, MaxComponents + 1> PairRuleCode;
int16_t ModifiedParameterCount;
SubstanceSetup LastSetUp;
SubstanceSetup SavedCurrent;
std::string DiagramPresetXCode, DiagramPresetYCode;
std::string DiagramXCode, DiagramYCode;
int16_t UnlabeledLines;
int16_t DiagramRangesReset;

std::string FileVersion;
int16_t OptionsBlockRead;
float MainWindowLeft, MainWindowTop, MainWindowHeight, MainWindowWidth;
int16_t MainWindowState, WindowArrangement;
int16_t TableFontSize, CopyHeaders, PromptSaveSession, PromptDeleteRow, ShowSatBoundaries;
int16_t IgnoreErrorMessages, IgnoreWarningMessages;
int16_t IncludeColumnHeadings, IncludeRowNumbers, PrintIncludeHeader, PageWidthOption,
        DelimiterKind, SaveColumnWidth, NormalizeCompositions, SaveIncludeHeader,
        CommentColumnCount, FluidListKey, NotesButton, FluidSetIndex, FluidSearchInSet;
float LabelFontSize;
double PrintFontSize;
int16_t IncludeLabels, LabelsWithUnits, MoreShown, DrawSaturationLines, DrawMeltingLine,
        ConnectSaturationStates, SwapDensityVolume, SaturatedTempLines;
std::array<int16_t, MaxPlots + 1> PlotXDigits{}, PlotYDigits{}, PlotXLog{}, PlotYLog{}, PlotXGrid{}, PlotYGrid{};
std::array<double, MaxPlots + 1> PlotTitleFontSize{}, PlotScaleFontSize{};
int32_t PlotDefaultLine, PlotDefaultSymbol, PlotDefaultColor;
std::array<double, MaxPlots + 1> PlotXMin, PlotXMax, PlotXStep, PlotYMin, PlotYMax, PlotYStep;
std::array<double, MaxPlots + 1> FullXMin, FullXMax, FullXStep, FullYMin, FullYMax, FullYStep;
std::array<std::string, MaxPlots + 1> PlotXTitle, PlotYTitle, PlotNotes;
std::array<int16_t, MaxPlots + 1> PlotLabelCount, PlotAxisLabelCount, PlotXProperty, PlotYProperty;
int16_t PrintingPlot, CopyingPlot, RedrawDataSets, CurveLineWidth, CurveSymbol, CurveColor, CurveSmoothing,
    PickedSetOpen, ArrangingWindows;
double FrameXMin, FrameXMax, FrameYMin, FrameYMax, FrameWidth, FrameHeight;
double SymbolUnitX, SymbolUnitY, LastGridX, LastGridY, PrintedPlotBottom, WidestYLabel;
int16_t PlotDefaultSmoothing;

FluidTexts FluidCasNumber, FluidFullName, FluidFormula, FluidSortFormula, FluidSynonym, FluidUnNumber,
    FluidDisplayName, FluidFileKey;
FluidTexts FluidSetMembers;
int16_t FluidSetCount;
int16_t PredefinedMixtureCount;
FluidTexts PredefinedMixtureFile;
SortedList PureFluidsList, MixturePureFluidsList, SelectedFluidsList, PseudoPureList, PredefinedMixtureList;
std::string PreferenceFile;
int16_t HideBanner, AxisNoticeOff, VleNoticeOff, HydrogenNoticeOff;
int16_t ChosenFileExists;
std::string ChosenFileName;
int16_t CurrentTable;
std::string StatusText;
std::string SubstanceText;

// Without regard to the case of ASCII letters, else by character: the same
// order whatever the user's locale.
void AddSorted(SortedList& list, const std::string& text, int16_t tag)
{
    const std::string key = Ascii::Lower(text);
    auto at = std::upper_bound(list.begin(), list.end(), key,
                               [](const std::string& k, const ListEntry& e) { return k < Ascii::Lower(e.text); });
    list.insert(at, ListEntry{text, tag});
}

int16_t IsoConstant, IsoVary, PureSatType, PureSatVary, MixSatType, MixSatVary;
int16_t PredefinedMixtureIndex, InfoComponent;
std::vector<std::string> FractionKinds;

std::vector<WindowListEntry> WindowList;
std::string MainCaptionText;

int16_t ErrorAnswer, CancelRequested, StoppedAtError, DialogCancelled;
std::string NotesText;

int16_t TableSlotCount, PlotSlotCount, CurrentPlot;
std::array<int16_t, MaxPlots + 1> PlotInUse;
int16_t WindowMenuCount, WindowNumber, ActiveWindowIndex;
std::atomic<int32_t> ProgressCount;
float ProgressMaximum;
std::array<double, MaxComponents> LiquidComposition, VaporComposition;
MixtureCopy MixtureSnapshot;
SubstanceChoice AcceptedSubstance;
RowBuffer RowValues;
void (*RowKeepHook)(RowCodeMarks& keep) = nullptr;
std::vector<std::string> RowMessages;
int32_t NewRowCount;
int16_t AddToCurrentTable, LoadingSession, NoPhaseSeparators, WarningRowsPending;

double StateDl, StateDv, StateQ;
double StateE, StateH, StateS, StateCv, StateCp, StateW, StateZ, StateJT, StateA, StateG;
double StateKappa, StateBeta, StateDpDd, StateD2pDd2, StateDpDt, StateDdDt, StateDdDp;
double TripleT, GasConstantR;
std::string ModelCode;
int32_t SavedWarningNumber;
std::string SavedWarningText;
bool RowFresh;
int16_t TransportErrorShown, IgnoreErrors;
double DeadStateDensity, DeadStateEnthalpy, DeadStateEntropy, DeadStateEnergy;

RowBuffer::Block::Block(size_t count) : bytes(count * sizeof(double))
{
    values = static_cast<double*>(plat::MapZeroedPages(bytes));
    if (!values)
        throw std::bad_alloc();
}

RowBuffer::Block::Block(Block&& other) noexcept : values(other.values), bytes(other.bytes)
{
    other.values = nullptr;
    other.bytes = 0;
}

RowBuffer::Block::~Block() { plat::UnmapPages(values, bytes); }

bool RowBuffer::Kept(int phase, int code) const
{
    if (phase < 0 || phase > 2 || code < 0 || code > MaxPropertyCodes)
        return false;
    return m_stride > 0 && m_index[static_cast<size_t>(phase * (MaxPropertyCodes + 1) + code)] >= 0;
}

void RowBuffer::KeepEverySlot()
{
    if (m_keepAll)
        return;
    Release();
    m_keepAll = true;
}

// The codes to keep: what a table can show of a row and what a row is read back from.
RowCodeMarks RowBuffer::Wanted() const
{
    RowCodeMarks keep{};
    const bool catalogue = PropertyCodeCount > 0 && !m_keepAll;
    // The components' own slots (compositions, K values, fugacities and
    // their coefficients of components 2..n) follow the catalogue's codes.
    const int componentSlots = PropertyCodeCount + 5 * std::max(ComponentCount - 1, 0);
    for (int c = 0; c <= MaxPropertyCodes; ++c) {
        const auto k = static_cast<size_t>(c);
        keep[k] = !catalogue || c == 0 || PropertySelected[k] == 1 || (c > PropertyCodeCount && c <= componentSlots);
    }
    if (catalogue) {
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode, VolumeCode, EnergyCode, EnthalpyCode,
                          EntropyCode, QualityCode, CompositionCode})
            if (c >= 0 && c <= MaxPropertyCodes)
                keep[static_cast<size_t>(c)] = true;
        if (RowKeepHook)
            RowKeepHook(keep);
    }
    return keep;
}

void RowBuffer::Lay()
{
    const RowCodeMarks keep = Wanted();
    int16_t n = 0;
    for (int phase = 0; phase <= 2; ++phase)
        for (int c = 0; c <= MaxPropertyCodes; ++c)
            m_index[static_cast<size_t>(phase * (MaxPropertyCodes + 1) + c)] = keep[static_cast<size_t>(c)] ? n++ : -1;
    m_stride = n;
}

void RowBuffer::Refresh()
{
    if (m_stride == 0 || m_keepAll)
        return;
    const RowCodeMarks keep = Wanted();
    bool missing = false;
    for (int c = 0; c <= MaxPropertyCodes && !missing; ++c)
        missing = keep[static_cast<size_t>(c)] && m_index[static_cast<size_t>(c)] < 0;
    if (!missing)
        return;
    // Laid out anew, the rows keep the values of the slots kept before.
    const auto oldIndex = m_index;
    const auto oldStride = static_cast<size_t>(m_stride);
    std::vector<Block> old;
    old.swap(m_blocks);
    const size_t rows = m_rows;
    m_rows = 0;
    Lay();
    if (rows > 0)
        Ensure(static_cast<int32_t>(rows - 1));
    for (size_t slot = 0; slot < oldIndex.size(); ++slot) {
        const int16_t from = oldIndex[slot], to = m_index[slot];
        if (from < 0 || to < 0)
            continue;
        for (size_t r = 0; r < rows; ++r)
            Place(r, to) = old[r / kBlockRows][(r % kBlockRows) * oldStride + static_cast<size_t>(from)];
    }
}

void RowBuffer::Grow(int32_t row)
{
    if (row < 0)
        return;
    if (m_stride == 0)
        Lay();
    const auto need = static_cast<size_t>(row) + 1;
    if (need <= m_rows)
        return;
    const size_t blocks = (std::max<size_t>(need, 101) + kBlockRows - 1) / kBlockRows;
    while (m_blocks.size() < blocks)
        m_blocks.emplace_back(kBlockRows * static_cast<size_t>(m_stride));
    m_rows = m_blocks.size() * kBlockRows;
}

void RowBuffer::Reserve(int32_t rows)
{
    if (rows < 0)
        return;
    if (m_stride == 0)
        Lay();
    m_blocks.reserve((static_cast<size_t>(rows) + kBlockRows) / kBlockRows);
    Ensure(rows);
}

size_t RowBuffer::CapacityBytes() const
{
    size_t bytes = m_blocks.capacity() * sizeof(Block);
    for (const Block& b : m_blocks)
        bytes += b.bytes;
    return bytes;
}

void RowBuffer::WaitForRelease()
{
    if (m_unmapping.valid())
        m_unmapping.wait();
}

void RowBuffer::Release()
{
    WaitForRelease();
    std::vector<Block>().swap(m_blocks);
    m_rows = 0;
    m_stride = 0;
    m_keepAll = false;
    for (WorkingRow& w : m_working)
        w.row = -1;
}

void RowBuffer::ReleaseLater()
{
    std::vector<Block> blocks;
    blocks.swap(m_blocks);
    Release();
    if (blocks.empty())
        return;
    try {
        m_unmapping = std::async(std::launch::async, [gone = std::move(blocks)]() mutable { gone.clear(); });
    } catch (const std::system_error&) {
        // (no thread to be had: the blocks go here, as they leave scope)
    }
}

double& RowBuffer::Working(int32_t row, int phase, int code)
{
    size_t found = m_working.size();
    for (size_t k = 0; k < m_working.size(); ++k)
        if (m_working[k].row == row)
            found = k;
    if (found == m_working.size()) {
        found = m_nextWorking;
        m_nextWorking = (m_nextWorking + 1) % m_working.size();
        m_working[found].row = row;
        m_working[found].cells = {};
    }
    m_lastWorking = found;
    return m_working[found].cells[static_cast<size_t>(phase)][static_cast<size_t>(code)];
}

double& RowBuffer::AtElsewhere(int32_t row, int phase, int code)
{
    Ensure(row);
    const int16_t place = m_index[static_cast<size_t>(phase * (MaxPropertyCodes + 1) + code)];
    if (place >= 0)
        return Place(static_cast<size_t>(row), place);
    return Working(row, phase, code);
}

double RowBuffer::Value(int32_t row, int phase, int code) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows || phase < 0 || phase > 2 || code < 0 ||
        code > MaxPropertyCodes)
        return 0;
    const int16_t place = m_index[static_cast<size_t>(phase * (MaxPropertyCodes + 1) + code)];
    if (place >= 0)
        return Place(static_cast<size_t>(row), place);
    for (const WorkingRow& w : m_working)
        if (w.row == row)
            return w.cells[static_cast<size_t>(phase)][static_cast<size_t>(code)];
    return 0;
}

void EnsureRowBuffer(int32_t row)
{
    if (row < 0)
        return;
    RowValues.Ensure(row);
    if (RowMessages.size() < RowValues.Rows() + 5)
        RowMessages.resize(RowValues.Rows() + 5);
}

void EndRowBufferRun()
{
    // (The blocks go back to the system as they are unmapped, by a thread of
    // their own: no trimming, which would hold up the user-interface thread.)
    if (RowValues.Rows() > kRowsKeptAfterRun) {
        if (RowValues.CapacityBytes() > (size_t{64} << 20))
            RowValues.ReleaseLater();
        else
            RowValues.Release();
        std::vector<std::string>().swap(RowMessages);
    }
}

void ReleaseRowBuffer()
{
    RowValues.Release();
    std::vector<std::string>().swap(RowMessages);
    plat::GiveBackFreedMemory();
}

void ResetState()
{
    TypedRanges::Clear();
    TableSlotCount = PlotSlotCount = CurrentPlot = 0;
    PlotInUse = {};
    WindowMenuCount = WindowNumber = ActiveWindowIndex = 0;
    ProgressCount = 0;
    ProgressMaximum = 0;
    LiquidComposition = VaporComposition = {};
    MixtureSnapshot = MixtureCopy{};
    AcceptedSubstance = SubstanceChoice{};
    RowValues.Release();
    RowMessages.clear();
    StateDl = StateDv = StateQ = 0;
    StateE = StateH = StateS = StateCv = StateCp = StateW = StateZ = StateJT = StateA = StateG = 0;
    StateKappa = StateBeta = StateDpDd = StateD2pDd2 = StateDpDt = StateDdDt = StateDdDp = 0;
    TripleT = GasConstantR = 0;
    ModelCode.clear();
    SavedWarningNumber = 0;
    SavedWarningText.clear();
    RowFresh = false;
    TransportErrorShown = IgnoreErrors = 0;
    DeadStateDensity = DeadStateEnthalpy = DeadStateEntropy = DeadStateEnergy = 0;
    NewRowCount = 0;
    AddToCurrentTable = LoadingSession = NoPhaseSeparators = WarningRowsPending = 0;
    ErrorAnswer = CancelRequested = StoppedAtError = DialogCancelled = 0;
    NotesText.clear();
    WindowList.clear();
    MainCaptionText.clear();
    IsoConstant = 1;
    IsoVary = 2;
    PureSatType = PureSatVary = MixSatType = MixSatVary = 1;
    PredefinedMixtureIndex = 0;
    InfoComponent = 1;
    FractionKinds.clear();
    for (FluidTexts* t : {&FluidCasNumber, &FluidFullName, &FluidFormula, &FluidSortFormula, &FluidSynonym,
                          &FluidUnNumber, &FluidDisplayName, &FluidFileKey, &FluidSetMembers, &PredefinedMixtureFile})
        *t = {};
    FluidSetCount = PredefinedMixtureCount = 0;
    for (SortedList* l : {&PureFluidsList, &MixturePureFluidsList, &SelectedFluidsList, &PseudoPureList,
                          &PredefinedMixtureList})
        l->clear();
    PreferenceFile = "defaults.prf";
    HideBanner = AxisNoticeOff = VleNoticeOff = HydrogenNoticeOff = 0;
    ChosenFileExists = 0;
    ChosenFileName.clear();
    CurrentTable = 0;
    StatusText.clear();
    SubstanceText.clear();
    FileVersion.clear();
    OptionsBlockRead = 0;
    MainWindowLeft = MainWindowTop = -50;
    MainWindowHeight = 7780;
    MainWindowWidth = 10340;
    MainWindowState = 2;
    WindowArrangement = 0;
    TableFontSize = 7;
    CopyHeaders = PromptSaveSession = PromptDeleteRow = 0;
    ShowSatBoundaries = 1;
    IgnoreErrorMessages = IgnoreWarningMessages = 0;
    IncludeColumnHeadings = 1;
    IncludeRowNumbers = 0;
    PrintIncludeHeader = 1;
    PageWidthOption = DelimiterKind = 0;
    SaveColumnWidth = 12;
    NormalizeCompositions = 1;
    SaveIncludeHeader = 1;
    CommentColumnCount = FluidListKey = NotesButton = FluidSetIndex = FluidSearchInSet = 0;
    LabelFontSize = 6;
    PrintFontSize = 8;
    IncludeLabels = LabelsWithUnits = 1;
    MoreShown = DrawMeltingLine = ConnectSaturationStates = SwapDensityVolume = SaturatedTempLines = 0;
    // Diagrams draw their saturation lines (the dome of a T-s or p-h diagram) unless asked not to.
    DrawSaturationLines = 1;
    PlotXDigits = {};
    PlotYDigits = {};
    PlotXLog = {};
    PlotYLog = {};
    PlotXGrid = {};
    PlotYGrid = {};
    PlotTitleFontSize = {};
    PlotScaleFontSize = {};
    PlotXDigits[0] = PlotYDigits[0] = 3;
    PlotTitleFontSize[0] = PlotScaleFontSize[0] = 8;
    PlotDefaultLine = 2;
    PlotDefaultSymbol = PlotDefaultColor = 1;
    PlotDefaultSmoothing = 0;
    for (auto* a : {&PlotXMin, &PlotXMax, &PlotXStep, &PlotYMin, &PlotYMax, &PlotYStep, &FullXMin, &FullXMax,
                    &FullXStep, &FullYMin, &FullYMax, &FullYStep})
        a->fill(0);
    for (auto* a : {&PlotXTitle, &PlotYTitle, &PlotNotes})
        a->fill(std::string());
    for (auto* a : {&PlotLabelCount, &PlotAxisLabelCount, &PlotXProperty, &PlotYProperty})
        a->fill(0);
    PrintingPlot = CopyingPlot = RedrawDataSets = CurveLineWidth = CurveSymbol = CurveColor = CurveSmoothing =
        PickedSetOpen = ArrangingWindows = 0;
    FrameXMin = FrameXMax = FrameYMin = FrameYMax = FrameWidth = FrameHeight = 0;
    SymbolUnitX = SymbolUnitY = LastGridX = LastGridY = PrintedPlotBottom = WidestYLabel = 0;
    StartDir.clear();
    FluidCount = 0;
    FluidFileName = {};
    FluidShortName = {};
    RefStateIndex = RefForMixture = DeadStateKind = ExergyDefinition = 0;
    DeadStateT = 298.15;
    DeadStateP = 101.325;
    RefT0 = 298.15;
    RefP0 = 1.0;
    RefH0 = 100000;
    RefS0 = 1000;
    ReferenceCode = "DEF";
    RefusedReferenceFor.clear();
    ReferenceToMixture = ExergyReferenceKind = ActiveExergyDefinition = 0;
    DeadStateTemperature = DeadStatePressure = 0;
    ReferenceTemperature = ReferencePressure = ReferenceEnthalpy = ReferenceEntropy = 0;
    FluidFileList.clear();
    MixingParameterFile.clear();
    Aga8Mode = UseFullGerg = PRAllCalcs = PRSatPressures = CubicMode = 0;
    ShowSetupMessages = SuppressSetupWarning = SuppressSetupNotices = IgnoreSetupError = 0;
    PhaseColumns = 1;
    GergNoticeOff = 0;
    MixtureMolarMass = MixtureCriticalTemperature = MixtureCriticalPressure = MixtureCriticalDensity = 0;
    ModelChoice = {};
    PendingModelChoice = {};
    ModelCodes = {};
    PairModified = {};
    PairParameters = {};
    PairRuleCode = {};
    ModifiedParameterCount = 0;
    LastSetUp = {};
    SavedCurrent = {};
    DiagramPresetXCode.clear();
    DiagramPresetYCode.clear();
    DiagramRangesReset = 1;
    DiagramXCode.clear();
    DiagramYCode.clear();
    UnlabeledLines = 0;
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
    std::memset(OfferedIsoRanges, 0, sizeof OfferedIsoRanges);
    std::memset(OfferedPureSatRanges, 0, sizeof OfferedPureSatRanges);
    std::memset(OfferedMixSatRanges, 0, sizeof OfferedMixSatRanges);
    std::memset(OfferedDiagramRanges, 0, sizeof OfferedDiagramRanges);
    SettingUpTableSubstance = 0;
    DefaultRoundedTemperature = DefaultUpperPressure = DefaultPressureOffset = 0;
}

// Every value starts as ResetState leaves it.
namespace {
const bool g_started = (ResetState(), true);
}

} // namespace praxol
