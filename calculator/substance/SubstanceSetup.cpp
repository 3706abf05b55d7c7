// The current substance in the fluid library: the active settings derived
// from the entered ones, and the library's set-up calls.
#include <cmath>
#include <fstream>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "platform/os/Files.h"

namespace praxol::PropertyCode {

SubstanceSetup ActiveSettings()
{
    SubstanceSetup s;
    s.componentCount = ComponentCount;
    s.fileList = FluidFileList;
    s.referenceCode = ReferenceCode;
    s.referenceToMixture = ReferenceToMixture;
    s.exergyReferenceKind = ExergyReferenceKind;
    s.exergyDefinition = ActiveExergyDefinition;
    s.deadStateT = DeadStateTemperature;
    s.deadStateP = DeadStatePressure;
    s.refT = ReferenceTemperature;
    s.refP = ReferencePressure;
    s.refH = ReferenceEnthalpy;
    s.refS = ReferenceEntropy;
    s.aga8 = Aga8Mode;
    s.composition = BulkComposition;
    return s;
}

bool SameSetUp(const SubstanceSetup& a, const SubstanceSetup& b)
{
    return a.aga8 == b.aga8 && a.componentCount == b.componentCount && a.referenceCode == b.referenceCode &&
           a.fileList == b.fileList && a.referenceToMixture == b.referenceToMixture &&
           a.exergyReferenceKind == b.exergyReferenceKind && a.exergyDefinition == b.exergyDefinition &&
           a.deadStateT == b.deadStateT && a.deadStateP == b.deadStateP && a.refT == b.refT && a.refP == b.refP &&
           a.refH == b.refH && a.refS == b.refS;
}

namespace {

bool FileExists(const std::string& path)
{
    std::ifstream in(path);
    return static_cast<bool>(in);
}

std::string FirstLine(const std::string& path)
{
    std::vector<std::string> lines;
    return GeneralCode::ReadDataFileLines(path, lines) && !lines.empty() ? lines.front() : std::string();
}

std::string ComponentPath(int component)
{
    const int fluid = ComponentFluid[component];
    const std::string name = fluid >= 1 && fluid <= MaxFluids ? FluidFileName[fluid] : std::string();
    return plat::ResolvePathNoCase(FluidsFolder() + name);
}

std::string ComponentFileName(int component)
{
    const int fluid = ComponentFluid[component];
    return fluid >= 1 && fluid <= MaxFluids ? FluidFileName[fluid] : std::string();
}

void Failure()
{
    ComponentCount = 0;
    SubstanceName.clear();
}

// PxSetup with the current texts; answers the error number.
int32_t CallSetup(PxText& files, PxText& mixing, PxText& reference)
{
    px_int count = ComponentCount, ierr = 0;
    PxText herr(255);
    PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
            files.Length(), mixing.Length(), reference.Length(), herr.Length());
    FluidFileList = files.Text();
    MixingParameterFile = mixing.Text();
    ReferenceCode = reference.Text();
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
    return ierr;
}

int32_t CallReferenceState(int32_t scope)
{
    PxText code(3, ReferenceCode);
    PxText herr(255);
    px_int flag = scope, ierr = 0;
    PX_CALL(PxSetReferenceState, code.Buffer(), &flag, BulkComposition.data(), &ReferenceEnthalpy,
            &ReferenceEntropy, &ReferenceTemperature, &ReferencePressure, &ierr, herr.Buffer(), code.Length(),
            herr.Length());
    ReferenceCode = code.Text();
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
    return ierr;
}

// Alternative models, kind by kind.
void SetModels()
{
    static const char* kinds[] = {"", "EOS", "ETA", "TCX", "STN"};
    static const char* mixtures[] = {"", "MIX", "ECS", "ECS", "STX"};
    std::string kindCode = "   ", mixCode = "   ";
    for (int kind = 1; kind <= ModelKinds; ++kind) {
        if (kind <= 4) {
            kindCode = kinds[kind];
            mixCode = mixtures[kind];
        }
        std::string text(60, ' ');
        bool any = false;
        for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i) {
            int16_t& choice = ModelChoice[kind][i];
            if (choice < 0) {
                choice = 0;
                continue;
            }
            if (choice != 0)
                any = true;
            std::string code = choice <= MaxModelAlternatives ? ModelCodes[choice][kind][i] : std::string();
            code.resize(3, ' ');
            text.replace(static_cast<size_t>(3 * i - 3), 3, code);
        }
        if (!any)
            continue;
        if (ComponentCount == 1)
            mixCode = text.substr(0, 3);
        PxText type(3, kindCode), mix(3, mixCode), models(60, text), herr(255);
        px_int count = ComponentCount, ierr = 0;
        PX_CALL(PxSetModels, &count, type.Buffer(), mix.Buffer(), models.Buffer(), &ierr, herr.Buffer(),
                type.Length(), mix.Length(), models.Length(), herr.Length());
        kindCode = type.Text();
        mixCode = mix.Text();
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
    }
}

bool IsNaturalGasFluid(const std::string& fileName)
{
    std::string stem = fileName;
    if (auto at = stem.find(".FLD"); at != std::string::npos)
        stem.resize(at);
    for (const char* known :
         {"ETHANE", "METHANE", "PROPANE", "BUTANE", "ISOBUTAN", "PENTANE", "HEXANE", "HEPTANE", "NITROGEN", "CO2"})
        if (stem == known)
            return true;
    return false;
}

// The full set-up; false when it failed (no substance is left).
bool FullSetUp()
{
    if (ResetBounds) {
        DiagramPresetXCode.clear();
        DiagramPresetYCode.clear();
        DiagramRangesReset = 1;
    }
    SetModels();
    if (UseFullGerg) {
        px_int count = ComponentCount, flag = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxUseGergModel, &count, &flag, &ierr, herr.Buffer(), herr.Length());
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
        for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i)
            ModelChoice[1][i] = -1;
    }
    MixingParameterFile = plat::ResolvePathNoCase(FluidsFolder() + "MIXPARAM.DAT");
    const bool other = ReferenceCode == "OTH";
    if (other)
        ReferenceCode = "DEF";
    int32_t earlier = LibErrorNumber;
    PseudoPureSubstance = 0;
    if (ComponentCount == 1) {
        const std::string upper = Ascii::Upper(FluidFileList);
        if (upper.find(".PPF") != std::string::npos) {
            PseudoPureSubstance = 1;
            PhaseColumns = 0;
        }
    }
    // A reference state refused for this substance once is not asked for
    // it again: it takes the default at once, without the box again.
    const std::string refusalKey = FluidFileList + "\n" + ReferenceCode;
    if (ReferenceCode != "DEF" && refusalKey == RefusedReferenceFor)
        ReferenceCode = "DEF";
    PxText files(10000, FluidFileList), mixing(255, MixingParameterFile), reference(3, ReferenceCode);
    int32_t n = CallSetup(files, mixing, reference);
    if ((n >= 22 && n <= 26) || n == 119)
        RefusedReferenceFor = refusalKey;
    StateT = 300;
    if (n == 0) {
        if (earlier != 0)
            LibErrorNumber = earlier;
    } else if (n == 117 && PRAllCalcs) {
    } else if (ShowSetupMessages != 1) {
        // A file sets the substance up: no questions, but a refusal is no
        // set-up (PrepareSubstance goes back to the substance before it).
        if (n > 0) {
            if ((n >= 22 && n <= 26) || n == 119) {
                // This fluid takes the default; the user's choice stays for the next one.
                ReferenceCode = "DEF";
                reference.Set("DEF");
                n = CallSetup(files, mixing, reference);
                if (n == 0 && earlier != 0)
                    LibErrorNumber = earlier;
            }
            if (n > 0 && n != 26) {
                ShowNote(LibErrorText);
                return false;
            }
        }
    } else if (n == 117 && IgnoreSetupError) {
        LibErrorNumber = 0;
        if (earlier != 0)
            LibErrorNumber = earlier;
    } else {
        if (!(n == -117 && SuppressSetupWarning))
            ShowNote(LibErrorText);
        if (n > 0) {
            if ((n >= 22 && n <= 26) || n == 119) {
                // This fluid takes the default; the user's choice stays for the next one.
                ReferenceCode = "DEF";
                reference.Set("DEF");
                n = CallSetup(files, mixing, reference);
                if (n > 0 && n != 26)
                    return false;
                if (n == 0 && earlier != 0)
                    LibErrorNumber = earlier;
            } else {
                return false;
            }
        }
    }
    if (ComponentCount > 1 && Aga8Mode) {
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxUseAga8Model, &ierr, herr.Buffer(), herr.Length());
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
        if (ierr != 0) {
            ShowNote(LibErrorText);
            Aga8Mode = 0;
        }
    }
    if ((other || (ReferenceToMixture == 1 && ComponentCount > 1)) && !Aga8Mode) {
        if (other)
            ReferenceCode = "OTH";
        int32_t scope = ReferenceToMixture + 1;
        earlier = LibErrorNumber;
        if (!(ReferencePressure >= 0))
            ReferencePressure = -1;
        int32_t r = CallReferenceState(scope);
        if (r == 0) {
            if (earlier != 0)
                LibErrorNumber = earlier;
        } else if (r == -28 || SuppressSetupNotices) {
        } else {
            if (scope == 2) {
                r = CallReferenceState(1);
                if (r == 0) {
                    ReferenceToMixture = 0;
                    SavedCurrent.referenceToMixture = 0;
                    ShowNote(Message(1915));
                    if (earlier != 0)
                        LibErrorNumber = earlier;
                }
            }
            if (r != 0 && r != -28) {
                ShowNote(LibErrorText);
                if (other)
                    ReferenceCode = "DEF";
            }
        }
    }
    MixingParameterFile = plat::ResolvePathNoCase(FluidsFolder() + "MIXPARAM.DAT");
    if (ComponentCount > 1) {
        for (int i = 1; i <= MaxComponents; ++i)
            for (int j = 1; j <= MaxComponents; ++j) {
                if (!PairModified[i][j])
                    continue;
                const int32_t before = LibErrorNumber;
                px_int pi = i, pj = j, ierr = 0;
                PxText rule(3, PairRuleCode[i][j]), file(255, MixingParameterFile), herr(255);
                PX_CALL(PxSetPairParameters, &pi, &pj, rule.Buffer(), PairParameters[i][j].data(), file.Buffer(),
                        &ierr, herr.Buffer(), rule.Length(), file.Length(), herr.Length());
                PairRuleCode[i][j] = rule.Text();
                MixingParameterFile = file.Text();
                LibErrorNumber = ierr;
                LibErrorText = herr.Text();
                if (ierr == 0 && before != 0)
                    LibErrorNumber = before;
            }
    }
    SendCubicMode();
    GeneralCode::SetDefaultRanges(ResetBounds);
    SetDeadState();
    if (ComponentCount > 1) {
        std::array<double, MaxComponents + 1> criticalT{};
        for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i) {
            px_int component = i;
            double Ttp = 0, Tnbp = 0, Zc = 0, acf = 0, dip = 0, Rgas = 0;
            PX_CALL(PxFluidInfo, &component, &MolarMass, &Ttp, &Tnbp, &CritT, &CritP, &CritD, &Zc, &acf, &dip,
                    &Rgas);
            criticalT[i] = CritT;
        }
        bool wide = false;
        for (int i = 1; i <= ComponentCount; ++i)
            for (int j = 1; j <= ComponentCount; ++j)
                if (criticalT[j] > 0 && criticalT[i] > 2 * criticalT[j])
                    wide = true;
        if (wide && !SuppressSetupNotices && ShowSetupMessages == 1) {
            bool unusual = false;
            for (int i = 1; i <= ComponentCount; ++i)
                if (!IsNaturalGasFluid(ComponentFileName(i)))
                    unusual = true;
            if (unusual && !AskYesNo(Message(1913)))
                return false;
        }
        if (!SuppressSetupNotices && ShowSetupMessages == 1) {
            for (int i = 1; i <= ComponentCount; ++i)
                if (ComponentFileName(i) == "METHANE.FLD") {
                    GeneralCode::ShowNoticeOnce(GergNoticeOff, Message(1916), Message(1914));
                    break;
                }
        }
    }
    SuppressSetupWarning = 0;
    SuppressSetupNotices = 0;
    return true;
}

} // namespace

void SendCubicMode()
{
    if (PRAllCalcs) {
        px_int mode = 2;
        PX_CALL(PxUseCubicModel, &mode);
        CubicMode = 2;
    } else if (PRSatPressures) {
        px_int mode = 1;
        PX_CALL(PxUseCubicModel, &mode);
        CubicMode = 1;
    } else if (CubicMode != 0) {
        CubicMode = 0;
        px_int mode = 0;
        PX_CALL(PxUseCubicModel, &mode);
    }
}

std::string FluidsFolder()
{
    const std::string start = StartDir.empty() ? std::string(".") : StartDir;
    const auto folder = plat::FindNameNoCase(start, "Fluids");
    return start + "/" + (folder ? *folder : std::string("Fluids")) + "/";
}

void SetDeadState()
{
    if (!(DeadStateTemperature > 0))
        DeadStateTemperature = 298.15;
    if (DeadStatePressure < 0)
        DeadStatePressure = 101.325;
    SideErrorNumber = 0;
    Composition z = BulkComposition;
    double T0 = DeadStateTemperature;
    PxText herr(255);
    if (ExergyReferenceKind == 1 || ExergyReferenceKind == 2) {
        // The dead state is saturated liquid or vapour at To: Po is its pressure.
        px_int side = ExergyReferenceKind;
        double p = 0;
        PX_CALL(PxSaturationT, &T0, z.data(), &side, &p, &StateDl, &StateDv, LiquidComposition.data(),
                VaporComposition.data(), &SideErrorNumber, herr.Buffer(), herr.Length());
        DeadStatePressure = p;
        DeadStateDensity = side == 1 ? StateDl : StateDv;
    } else {
        double p0 = DeadStatePressure, D = 0;
        PX_CALL(PxFlashTP, &T0, &p0, z.data(), &D, &StateDl, &StateDv, LiquidComposition.data(),
                VaporComposition.data(), &StateQ, &StateE, &StateH, &StateS, &StateCv, &StateCp, &StateW,
                &SideErrorNumber, herr.Buffer(), herr.Length());
        DeadStateDensity = D;
    }
    SideErrorText = herr.Text();
    double D0 = DeadStateDensity, cv = 0, cp = 0, w = 0, jt = 0;
    PX_CALL(PxState, &T0, &D0, z.data(), &StateP, &DeadStateEnergy, &DeadStateEnthalpy, &DeadStateEntropy, &cv,
            &cp, &w, &jt);
}

void SetupLibrary()
{
    LibErrorNumber = 0;
    if (!SameSetUp(ActiveSettings(), LastSetUp)) {
        if (!FullSetUp()) {
            Failure();
            return;
        }
    }
    if (ComponentCount > 1) {
        const int32_t before = LibErrorNumber;
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxCriticalPoint, BulkComposition.data(), &CritT, &CritP, &CritD, &ierr, herr.Buffer(),
                herr.Length());
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
        if (ierr == 0 && before != 0)
            LibErrorNumber = before;
        MixtureCriticalTemperature = CritT;
        MixtureCriticalPressure = CritP;
        MixtureCriticalDensity = CritD;
        PX_CALL(PxMolarMass, BulkComposition.data(), &MolarMass);
        MixtureMolarMass = MolarMass;
    }
    LastSetUp = ActiveSettings();
}

namespace {

// The set-up of the entered substance, once.
void PrepareSubstanceOnce()
{
    static const char* codes[] = {"DEF", "NBP", "ASH", "IIR", "OTH"};
    ReferenceCode = RefStateIndex >= 0 && RefStateIndex <= 4 ? codes[RefStateIndex] : "DEF";
    ReferenceToMixture = RefForMixture;
    ExergyReferenceKind = DeadStateKind;
    ActiveExergyDefinition = ExergyDefinition;
    DeadStateTemperature = DeadStateT;
    DeadStatePressure = DeadStateP;
    ReferenceTemperature = RefT0;
    ReferencePressure = RefP0;
    ReferenceEnthalpy = RefH0;
    ReferenceEntropy = RefS0;
    // The composition comes back with the substance (a pure fluid's too).
    SavedCurrent.composition = {};
    for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i)
        SavedCurrent.composition[static_cast<size_t>(i - 1)] = BulkComposition[static_cast<size_t>(i - 1)];
    if (ComponentCount == 1) {
        const std::string path = ComponentPath(1);
        FluidFileList = path;
        if (FileExists(path))
            SubstanceName = GeneralCode::StripComment(FirstLine(path));
        else
            ShowNote(Format(Message(1912), path));
    } else {
        SubstanceName = MixtureName;
        std::string list;
        for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i) {
            const std::string path = ComponentPath(i);
            if (!FileExists(path))
                ShowNote(Format(Message(1912), path));
            list += path + "|";
        }
        FluidFileList = list;
    }
    SetupLibrary();
    if (ComponentCount != 0) {
        const auto composition = SavedCurrent.composition;
        SavedCurrent = ActiveSettings();
        SavedCurrent.composition = composition;
    }
}

void RememberAcceptedSubstance()
{
    SubstanceChoice& a = AcceptedSubstance;
    a.mixture = CurrentMixture();
    a.substanceName = SubstanceName;
    a.refStateIndex = RefStateIndex;
    a.refForMixture = RefForMixture;
    a.deadStateKind = DeadStateKind;
    a.exergyDefinition = ExergyDefinition;
    a.deadStateT = DeadStateT;
    a.deadStateP = DeadStateP;
    a.refT = RefT0;
    a.refP = RefP0;
    a.refH = RefH0;
    a.refS = RefS0;
}

void RestoreAcceptedSubstance()
{
    const SubstanceChoice& a = AcceptedSubstance;
    ComponentFluid = {};
    BulkComposition = {};
    SetMixture(a.mixture);
    RefStateIndex = a.refStateIndex;
    RefForMixture = a.refForMixture;
    DeadStateKind = a.deadStateKind;
    ExergyDefinition = a.exergyDefinition;
    DeadStateT = a.deadStateT;
    DeadStateP = a.deadStateP;
    RefT0 = a.refT;
    RefP0 = a.refP;
    RefH0 = a.refH;
    RefS0 = a.refS;
    // The library still holds the refused attempt: set the substance up in full.
    LastSetUp.componentCount = 0;
}

} // namespace

void PrepareSubstance()
{
    if (ComponentCount <= 0)
        return;
    PrepareSubstanceOnce();
    // A substance a file named and the library refused (the library said so
    // once) leaves the one before it current.
    if (ComponentCount == 0 && ShowSetupMessages != 1 && AcceptedSubstance.mixture.componentCount > 0) {
        RestoreAcceptedSubstance();
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        PrepareSubstanceOnce();
    }
    if (ComponentCount > 0)
        RememberAcceptedSubstance();
}

} // namespace praxol::PropertyCode
