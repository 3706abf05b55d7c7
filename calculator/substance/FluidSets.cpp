/*
 * Maintains the user's named sets of fluids, from the text file that stores them to the dialog
 * that edits them and the choice of the set in force. The dialog reads the file through
 * ParseFluidSetLines, works on copies in memory, and on OK writes them back with FluidSetFileText
 * if something was changed. Names, member lists and option buttons run in parallel, with entry 0
 * standing for all fluids, so every addition or removal must touch all three. The members of a set
 * are chosen by a callback that has to be installed with SetFluidSetPicker beforehand. Closing the
 * dialog rebuilds the catalogue either way.
 */
#include "calculator/substance/FluidSets.h"

#include <algorithm>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/InputBox.h"
#include "platform/window/OptionButtons.h"

namespace praxol {

// EditSet sets 1 before the picker runs and 2 when the picker returns false. The picked fluids are
// kept only if the value is still 1 afterwards, so the picker can also refuse by changing it.
int16_t FluidPickMode = 0;

namespace {

namespace setIds = FluidSetIds;

constexpr int kTwips = 15;  // twips per pixel

std::string Upper(std::string s) { return Ascii::Upper(std::move(s)); }

// Strips blanks and tabs from both ends; a text of nothing else gives an empty one.
std::string TrimBlanks(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Holds the installed callback, which is empty until SetFluidSetPicker has been called; EditSet
// tests for that.
FluidSetPicker& Picker()
{
    static FluidSetPicker picker;
    return picker;
}

class SpecifyFluidSetDialog : public plat::Dialog {
public:
    SpecifyFluidSetDialog() : plat::Dialog(setIds::Window) {}
    // While true, the sets in memory are used again at the next opening. Cancel clears it, which
    // throws the edits away by having the file read again.
    bool formLoaded = false;
    // Entry i here, entry i of fluids and option i describe the same set. Entry 0 has no members
    // and is never written to the file.
    std::vector<std::string> names{"&All fluids"};
    std::vector<std::vector<std::string>> fluids{{}};
    bool changed = false;

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        m_options.Attach(GetDlgItem(setIds::Frame), setIds::FirstOption);
        m_options.onClick = [this](int index) { OptionClicked(index); };
        // Option 0 exists from the start and stays; only options from 1 up are loaded and unloaded
        // later.
        m_options.Load(0, u"&All fluids", Place(0));
        return true;
    }

    // Form Load: the sets of the file.
    void LoadForm()
    {
        // Unloading runs from the highest index down, so the remaining options stay numbered
        // without a gap.
        for (int n = m_options.Count() - 1; n >= 1; --n)
            m_options.Unload(n);
        names.assign(1, "&All fluids");
        fluids.assign(1, {});
        std::vector<std::string> lines, fileNames;
        std::vector<std::vector<std::string>> fileFluids;
        // If the file cannot be read, only "All fluids" is offered.
        if (GeneralCode::ReadFluidSetFile(lines))
            ParseFluidSetLines(lines, fileNames, fileFluids);
        for (size_t n = 0; n < fileNames.size(); ++n) {
            names.push_back(fileNames[n]);
            fluids.push_back(fileFluids[n]);
            AddSetOption(static_cast<int>(n + 1), fileNames[n], false);
        }
        // A stored index that no longer fits falls back to all fluids: index 5 with three choices
        // becomes 0.
        const int choice = FluidSetIndex >= 0 && FluidSetIndex < Choices() ? FluidSetIndex : 0;
        m_options.Select(choice);
        OptionClicked(choice);
        changed = false;
        EnableDelete();
        formLoaded = true;
    }

    void OnActivated() override
    {
        if (plat::Window* ok = GetDlgItem(plat::IDOK))
            ok->SetFocus();
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (code == plat::Notify::Clicked) {
            switch (id) {
            case setIds::AddButton:
                Add();
                return true;
            case setIds::EditButton:
                Rename();
                return true;
            case setIds::PickButton:
                EditSet();
                return true;
            case setIds::DeleteButton:
                Delete();
                return true;
            default:
                break;
            }
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // A missing selection, reported as a negative index, counts as all fluids.
        FluidSetIndex = static_cast<int16_t>(std::max(0, m_options.Selected()));
        if (changed) {
            // Leaves out entry 0, so set 1 of the dialog is the first set of the file.
            std::vector<std::string> setNames(names.begin() + 1, names.end());
            std::vector<std::vector<std::string>> setFluids(fluids.begin() + 1, fluids.end());
            const std::string path = GeneralCode::FluidSetFilePath();
            if (GeneralCode::SaveFileReplacing(path, FluidSetFileText(setNames, setFluids)))
                changed = false;
            else
                ShowNote(Format(Message(2399), path));
        }
        EndDialog(plat::IDOK);
        // The catalogue is built last, when the new index and the file are both in place.
        GeneralCode::BuildFluidCatalogue(0);
    }

    void OnCancel() override
    {
        formLoaded = false;  // the next opening reads the file again
        EndDialog(plat::IDCANCEL);
        // Needed on Cancel too, since EditSet may have left the catalogue built with all fluids.
        GeneralCode::BuildFluidCatalogue(0);
    }

    int Choices() const { return m_options.Count(); }
    int Selected() const { return m_options.Selected(); }

private:
    static plat::Rect Place(int n)
    {
        // Integer division drops fractions of a pixel: the left edge is 480 / 15 = 32, and the
        // tops for n = 0, 1, 2 are 19, 38 and 58. With a height of 17 the options do not overlap.
        return plat::Rect::FromSize(480 / kTwips, 290 * (n + 1) / kTwips, 2000 / kTwips, 260 / kTwips);
    }

    void Enable(int id, bool on)
    {
        if (plat::Window* w = GetDlgItem(id))
            w->Enable(on);
    }
    // This only switches the button off; switching it on is left to OptionClicked.
    void EnableDelete()
    {
        if (Choices() <= 1)
            Enable(setIds::DeleteButton, false);
    }

    // Entry 0 can be neither renamed, edited nor deleted. The methods here call this after each
    // Select, so that the buttons fit the selection.
    void OptionClicked(int index)
    {
        for (int id : {setIds::EditButton, setIds::DeleteButton, setIds::PickButton})
            Enable(id, index != 0);
    }

    // When a name is to be asked for, names must already hold an entry for index, because Rename
    // works on the selected option's entry.
    void AddSetOption(int index, const std::string& name, bool ask)
    {
        m_options.Load(index, plat::Utf8ToUtf16(name), Place(index));
        m_options.Select(index);
        OptionClicked(index);
        if (ask)
            Rename();
    }

    void Add()
    {
        const int noted = m_options.Selected();
        if (Choices() >= MaxFluidSetChoices)
            return;
        const int n = Choices();
        // An empty entry is added provisionally, since Rename needs something to write into.
        names.push_back("");
        fluids.push_back({});
        AddSetOption(n, "", true);
        // A name still empty means that the user gave none. The option and both entries are then
        // removed again and the earlier selection returns.
        if (names[static_cast<size_t>(n)].empty() && fluids[static_cast<size_t>(n)].empty()) {
            m_options.Unload(n);
            names.pop_back();
            fluids.pop_back();
            m_options.Select(noted);
            OptionClicked(std::max(0, noted));
        } else {
            OptionClicked(n);
        }
        changed = true;
        EnableDelete();
    }

    // A name keeps no leading blanks: in the file such a line would read as a fluid.
    void Rename()
    {
        // Index 0 and a missing selection, which is negative, are both turned away here.
        const int i = m_options.Selected();
        if (i < 1)
            return;
        std::u16string answer = plat::Utf8ToUtf16(names[static_cast<size_t>(i)]);
        if (plat::InputBox(this, plat::Utf8ToUtf16(Message(2395)), u"PRAXOL", answer)) {
            const std::string name = plat::Utf16ToUtf8(answer);
            const size_t first = name.find_first_not_of(" \t");
            // A blank answer keeps the old name. Otherwise "  Mine" is stored as "Mine", while
            // blanks at the end remain.
            if (first != std::string::npos) {
                names[static_cast<size_t>(i)] = name.substr(first);
                if (plat::Button* b = m_options.Element(i))
                    b->SetText(plat::Utf8ToUtf16(names[static_cast<size_t>(i)]));
            }
        }
        changed = true;
    }

    void EditSet()
    {
        const int i = m_options.Selected();
        if (i < 1)
            return;
        if (!Picker()) {
            ShowNote(Message(2389));
            return;
        }
        FluidPickMode = 1;
        // The catalogue is built with all fluids, so that the picker is not limited to the set now
        // in force.
        GeneralCode::BuildFluidCatalogue(1);
        std::vector<int16_t> tags;
        // Turns the stored file keys into catalogue indices, taking the first match for each. A
        // key that matches no fluid yields no index, so it is no longer in the set once a picking
        // is accepted.
        for (const std::string& key : fluids[static_cast<size_t>(i)])
            for (int j = 1; j <= FluidCount; ++j)
                if (!FluidFileKey[static_cast<size_t>(j)].empty() && FluidFileKey[static_cast<size_t>(j)] == key) {
                    tags.push_back(static_cast<int16_t>(j));
                    break;
                }
        // The picker receives the present members and changes the list in place.
        if (!Picker()(tags))
            FluidPickMode = 2;
        if (FluidPickMode != 1)
            return;
        std::vector<std::string> keys;
        // Indices outside the catalogue are passed over, and members beyond MaxFluidSetMembers are
        // dropped.
        for (int16_t tag : tags)
            if (tag >= 1 && tag <= FluidCount && keys.size() < static_cast<size_t>(MaxFluidSetMembers))
                keys.push_back(FluidFileKey[static_cast<size_t>(tag)]);
        fluids[static_cast<size_t>(i)] = keys;
        changed = true;
    }

    void Delete()
    {
        if (AskYesNo(Message(2396))) {
            const int i = m_options.Selected();
            if (i >= 1) {
                const int last = Choices() - 1;
                names.erase(names.begin() + i);
                fluids.erase(fluids.begin() + i);
                // Options are numbered without gaps, so the texts move up and the last option
                // goes. Deleting 1 of options 0 to 3 puts the names of 2 and 3 on 1 and 2 and
                // unloads 3.
                for (int j = i; j < last; ++j)
                    if (plat::Button* b = m_options.Element(j))
                        b->SetText(plat::Utf8ToUtf16(names[static_cast<size_t>(j)]));
                m_options.Unload(last);
                // The selection stays at the same place, now the following set. Only when the last
                // one was deleted does it move up by one, which may lead to "All fluids".
                const int select = i == last ? last - 1 : i;
                m_options.Select(select);
                OptionClicked(select);
                changed = true;
            }
        }
        EnableDelete();
    }

    plat::OptionButtons m_options;
};

SpecifyFluidSetDialog& SetsForm()
{
    static SpecifyFluidSetDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

} // namespace

void ParseFluidSetLines(const std::vector<std::string>& lines, std::vector<std::string>& names,
                        std::vector<std::vector<std::string>>& fluids)
{
    names.clear();
    fluids.clear();
    bool skipping = false;  // the fluids of a set beyond the limit
    // Starts at 1 because the first line of the file is a header and not a set.
    for (size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (TrimBlanks(line).empty())
            continue;
        // The first character decides: a line starting with a blank or tab is a fluid, any other
        // opens a new set.
        if (line[0] != ' ' && line[0] != '\t') {
            skipping = names.size() >= static_cast<size_t>(MaxFluidSets);
            if (!skipping) {
                names.push_back(line);
                fluids.emplace_back();
            }
            continue;
        }
        // Fluids before the first set name, in a skipped set or beyond the member limit are
        // ignored.
        if (names.empty() || skipping || fluids.back().size() >= static_cast<size_t>(MaxFluidSetMembers))
            continue;
        std::string fluid = Upper(TrimBlanks(line));
        // A fluid without an extension gets the usual one: "  r32" is read as "R32.FLD", while
        // "air.ppf" becomes "AIR.PPF".
        if (fluid.find('.') == std::string::npos)
            fluid += ".FLD";
        fluids.back().push_back(fluid);
    }
}

// Writes the layout that ParseFluidSetLines reads: a first line it skips, names at the left margin
// and fluids indented by six blanks. The texts are converted from UTF-8 to code page 1252.
std::string FluidSetFileText(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& fluids)
{
    auto cp = [](const std::string& utf8) { return plat::Utf16ToCp1252(plat::Utf8ToUtf16(utf8)); };
    std::string text = "0\r\n";
    for (size_t n = 0; n < names.size(); ++n) {
        text += cp(names[n]) + "\r\n";
        // Allows fluids to be shorter than names; such a set is written without members.
        if (n < fluids.size())
            for (const std::string& fluid : fluids[n])
                text += "      " + cp(fluid) + "\r\n";
    }
    return text;
}

void SetFluidSetPicker(FluidSetPicker picker) { Picker() = std::move(picker); }

void SpecifyFluidSets()
{
    SpecifyFluidSetDialog& d = SetsForm();
    // The file is read at the first opening and after a Cancel. After an OK the sets in memory are
    // shown again.
    if (!d.formLoaded)
        d.LoadForm();
    d.ShowModal();
}

plat::Dialog& SpecifyFluidSetWindow() { return SetsForm(); }

// Returns copies, so the caller cannot alter the dialog. Before the first LoadForm it reports only
// the "All fluids" entry.
FluidSetState FluidSetDialogState()
{
    SpecifyFluidSetDialog& d = SetsForm();
    FluidSetState s;
    s.names = d.names;
    s.fluids = d.fluids;
    s.selected = d.Selected();
    s.changed = d.changed;
    return s;
}

} // namespace praxol
