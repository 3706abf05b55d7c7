/*
 * Loads and saves the preference file and the "prefs" flags, and runs the file dialog that picks a
 * preference file. Loading reads the options block and then the mixture block; if either fails,
 * the earlier options and modified pairs are put back before the user is told. Saving builds all
 * the bytes in memory first and hands them to one replacing write, which clears stale temporaries
 * beforehand. The dialog leaves its full path in a shared string, which the two menu commands read
 * right after it returns.
 */
#include "calculator/shell/Preferences.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "calculator/shell/UnitsScreen.h"
#include "calculator/shell/SubstanceLink.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/os/SizeText.h"

namespace praxol::GeneralCode {

namespace {

// Never empty, so that adding "/prefs" cannot produce a path in the root folder.
std::string StartFolder() { return StartDir.empty() ? std::string(".") : StartDir; }

// The error code form does not throw; if the folder cannot be determined the result is empty.
std::string CurrentFolder()
{
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

std::string& ChosenPath()
{
    static std::string path;
    return path;
}

// The folder a file lies in ("." for a bare name).
std::string FolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The hidden temporaries that killed saves left in a folder (those a
// running save holds stay).
void RemoveLeftTemporaries(const std::string& folder)
{
    if (!folder.empty() && plat::IsFolder(folder))
        plat::RemoveStaleReplacements(folder);
}

} // namespace

// Sets only the options listed here. It has to run before a preference file is read, since it
// would overwrite what the file had set.
void SetFactoryDefaults()
{
    RefH0 = 100000;
    RefS0 = 1000;
    RefT0 = DeadStateT = 298.15;
    RefP0 = 1.0;
    // The exergy's dead state: the standard ambient (a state at 1 kPa gave
    // air at ambient conditions hundreds of kJ/kg of exergy).
    DeadStateP = 101.325;
    GasConstant = 8.314472;
    TableFontSize = 7;
    DefaultDigits = 5;
    ShowSatBoundaries = 1;
    CopyHeaders = PromptSaveSession = PromptDeleteRow = SteamBtuCal = IgnoreErrorMessages = IgnoreWarningMessages =
        Aga8Mode = PRSatPressures = PRAllCalcs = UseFullGerg = PlainSymbols = ResetBounds = FlipCommas = 0;
    CubicMode = 0;
    IncludeLabels = LabelsWithUnits = 1;
    WindowArrangement = 0;
    PlotXDigits[0] = PlotYDigits[0] = 3;
    PlotTitleFontSize[0] = PlotScaleFontSize[0] = 8;
    LabelFontSize = 6;
    IsoConstant = 1;
    IsoVary = 2;
    PureSatType = PureSatVary = MixSatType = MixSatVary = 1;
    PredefinedMixtureIndex = 0;
    InfoComponent = 1;
    DiagramRangesReset = 1;
    ClearModelChoices();
    FractionKinds = {"Mole Fraction", "Mass Fraction"};
}

bool LoadPreferenceFile(const std::string& path, bool startUp)
{
    bool opened = false;
    // An empty path leaves opened false, so it takes the same way as a file that could not be
    // opened: pairs cleared, substance and units set up, answer true.
    CalcFileReader in = path.empty() ? CalcFileReader(std::string_view())
                                     : CalcFileReader::FromFile(path, &opened, CalcFileReader::kMaxPreferenceBytes);
    if (!opened) {
        ClearModifiedPairs();
        SetUpPreferences();
        return true;
    }
    // A file that is there is read whole or not at all: an empty one, one
    // cut short or damaged anywhere, and one far too large to be a
    // preference file are refused with a message and change nothing.
    std::string refusal;
    // Size is tested first, then blankness, so each gets its own message; all other damage goes
    // through the last branch.
    if (in.TooLarge()) {
        refusal = Format(Message(1925), path, plat::SizeText(in.FileBytes()));
    } else if (!in.Damaged() && in.Blank()) {
        refusal = Format(Message(1924), path);
    } else {
        // Must be created before the pairs are cleared, because it holds what PutBack returns on
        // failure.
        const ModifiedPairsKept pairs;
        ClearModifiedPairs();
        std::function<void()> undo;
        bool ok = !in.Damaged() && ReadOptionsBlock(in, &undo);
        // ReadOptionsBlock accepts a file that ends early, so the end is tested here. Marking the
        // damage gives DamageDetail a cause and a line to report.
        if (ok && in.AtEnd()) {
            in.MarkDamaged("the file ends before its mixture", in.Line());
            ok = false;
        }
        // Every part of the mixture block is there, up to its pair count.
        if (ok)
            ok = ReadMixtureBlock(in, true);
        if (!ok) {
            pairs.PutBack();
            // Set only when the options block was accepted and a later step failed; a block that
            // failed itself has already restored its globals.
            if (undo)
                undo();
            // The lists may have been filled from the refused file's units, so they are filled
            // again from the restored ones.
            PropertyCode::FillUnitBoxes();
            refusal = Format(Message(1920), path, DamageDetail(in));
        }
    }
    if (refusal.empty()) {
        SetUpPreferences();
        return true;
    }
    ShowNote(refusal);
    // At start-up the built-in preferences are set up in its place.
    if (startUp)
        SetUpPreferences();
    return false;
}

void SetUpPreferences()
{
    // Messages are held back while the substance and units are set up, then the earlier setting
    // returns, which need not have been on.
    const int16_t messages = ShowSetupMessages;
    ShowSetupMessages = 0;
    SubstanceLink::PrepareSubstance();
    ApplyUnits();
    ShowSetupMessages = messages;
    UpdateMenus();
    SetDefaultRanges(1);
    UpdateMainCaption();
}

bool SavePreferenceFile(const std::string& path)
{
    CalcFileWriter out;
    // The blocks must follow in this order, as LoadPreferenceFile reads them one after the other.
    WriteOptionsBlock(out, 0);
    WriteMixtureBlock(out);
    if (SaveFileReplacing(path, out.Bytes()))
        return true;
    ShowNote(Format(Message(1923), path, WriteFailure(errno)));
    return false;
}

void ReadStartPrefs()
{
    // Cleared first, so a missing or damaged file leaves all five at 0.
    HideBanner = AxisNoticeOff = VleNoticeOff = HydrogenNoticeOff = GergNoticeOff = 0;
    const std::string path = plat::ResolvePathNoCase(StartFolder() + "/prefs");
    bool opened = false;
    CalcFileReader in = CalcFileReader::FromFile(path, &opened, CalcFileReader::kMaxStartPrefsBytes);
    if (!opened)
        return;
    // Read into a local array and copied only after the damage test, so a file that breaks at the
    // third number does not set the first two flags.
    int16_t flags[5] = {0, 0, 0, 0, 0};
    for (int16_t& f : flags)
        in.ReadInt(f);
    if (in.Damaged()) {
        ShowNote(Format(Message(1922), path, in.TooLarge() ? DamageDetail(in) : std::to_string(in.Line())));
        return;
    }
    HideBanner = flags[0];
    AxisNoticeOff = flags[1];
    VleNoticeOff = flags[2];
    HydrogenNoticeOff = flags[3];
    GergNoticeOff = flags[4];
}

bool WriteStartPrefs()
{
    CalcFileWriter out;
    // Same order as flags[0] to flags[4] in ReadStartPrefs, which reads these five and ignores the
    // thirty zeros after them.
    for (int16_t f : {HideBanner, AxisNoticeOff, VleNoticeOff, HydrogenNoticeOff, GergNoticeOff})
        out.PrintInt(f);
    std::string zeros;
    for (int k = 0; k < 30; ++k)
        zeros += " 0 ";
    zeros.pop_back();
    out.PrintText(zeros);
    out.EndLine();
    // An existing file keeps its spelling: with "PREFS" in the folder that one is replaced, and no
    // second file "prefs" appears beside it.
    const auto existing = plat::FindNameNoCase(StartFolder(), "prefs");
    return SaveFileReplacing(StartFolder() + "/" + (existing ? *existing : std::string("prefs")), out.Bytes());
}

void ShowAga8Notice() { ShowNote(Message(1921)); }

const std::string& ChosenFilePath() { return ChosenPath(); }

bool SaveFileReplacing(const std::string& path, std::string_view bytes)
{
    // The folder the write's own temporary goes into.
    const std::string target = plat::ResolveLinks(path);
    // Done before the write, not after, so that errno still holds the write's own cause when the
    // caller looks at it.
    RemoveLeftTemporaries(FolderOf(target));
    return plat::WriteFileReplacing(target, bytes);
}

void RemoveLeftTemporariesAtStart(const std::string& preferencePath)
{
    RemoveLeftTemporaries(StartFolder());
    if (const auto mixtures = plat::FindNameNoCase(StartFolder(), "Mixtures"))
        RemoveLeftTemporaries(StartFolder() + "/" + *mixtures);
    if (!preferencePath.empty())
        RemoveLeftTemporaries(FolderOf(plat::ResolveLinks(preferencePath)));
}

// An errno of 0 would give the text for no error, so a failure without a cause is named as an
// input/output error.
std::string WriteFailure(int error) { return error != 0 ? std::strerror(error) : std::strerror(EIO); }

// Clears the last path first, so a cancelled dialog leaves ChosenFilePath empty too. With the
// pattern "*.prf", "plant" becomes "plant.prf" while "plant.old" stays as it is.
std::string ChooseFile(const std::string& pattern, const std::string& proposed, ChooseMode mode)
{
    ChosenPath().clear();
    plat::FileDialog dialog;
    dialog.SetMode(mode == ChooseMode::Open ? plat::FileDialog::Mode::Open : plat::FileDialog::Mode::Save);
    dialog.SetMustExist(mode == ChooseMode::Open);
    const std::u16string filter = plat::Utf8ToUtf16(pattern);
    dialog.SetTypes({{filter, filter}});
    dialog.SetFolder(plat::Utf8ToUtf16(CurrentFolder()));
    dialog.SetFileName(plat::Utf8ToUtf16(proposed));
    if (mode == ChooseMode::Save)
        dialog.SetOverwriteCheck([](plat::FileDialog&, const std::u16string&) { return 2; });
    if (dialog.Run(nullptr) != 1 || dialog.Results().empty())
        return {};
    std::filesystem::path chosen(plat::Utf16ToUtf8(dialog.Results().front()));
    // The name as the user chose it; a name without extension takes the pattern's.
    if (!chosen.has_extension() && pattern.size() > 1 && pattern[0] == '*')
        chosen += pattern.substr(1);
    std::error_code ec;
    // Made absolute before the current folder changes, since a relative name would afterwards
    // point into another folder.
    chosen = std::filesystem::absolute(chosen, ec);
    // Where the next dialog starts; nothing is read or written through it.
    std::filesystem::current_path(chosen.parent_path(), ec);
    const std::string name = chosen.filename().string();
    ChosenPath() = chosen.string();
    ChosenFileExists = std::filesystem::exists(chosen, ec) ? 1 : 0;
    UpdateMainCaption();
    return name;
}

void SaveCurrentOptions()
{
    std::error_code ec;
    // ChooseFile opens in the current folder, so this makes the start folder the proposal. If it
    // cannot be entered, the dialog opens wherever the program stands.
    std::filesystem::current_path(StartFolder(), ec);
    const std::string name = ChooseFile("*.prf", PreferenceFile, ChooseMode::Save);
    if (!name.empty())
        SavePreferenceFile(ChosenFilePath());
}

void RetrieveOptions()
{
    std::error_code ec;
    std::filesystem::current_path(StartFolder(), ec);
    const std::string name = ChooseFile("*.prf", PreferenceFile, ChooseMode::Open);
    if (name.empty())
        return;
    // The catalogue is rebuilt only after an accepted file; a refused one has left the options as
    // they were.
    if (LoadPreferenceFile(ChosenFilePath()))
        SubstanceLink::BuildFluidCatalogue(0);
}

} // namespace praxol::GeneralCode
