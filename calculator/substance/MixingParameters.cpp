#include "calculator/substance/MixingParameters.h"

#include <string>
#include <vector>

#include "calculator/shell/Library.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Text.h"
#include "platform/window/CheckListBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

std::string RuleCode;
std::array<double, 6> RuleParameters{};
std::string ParameterNames;
std::string PairInfoText;
std::string RuleTitle;
std::vector<std::string> RuleTitles;
std::vector<std::string> RuleDescriptions;

namespace {

namespace ids = MixingParameterIds;
constexpr size_t MaxRules = 21;

std::string RightTrimmed(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t'))
        s.pop_back();
    return s;
}

std::string LeftTrimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

// The name of parameter k (characters 8k+1 to 8k+8), left-trimmed.
std::string ParameterName(int k)
{
    const size_t at = static_cast<size_t>(k) * 8;
    return at < ParameterNames.size() ? RightTrimmed(LeftTrimmed(ParameterNames.substr(at, 8))) : std::string();
}

// The library's rule, parameters, names, information and title for pair (i, j).
void GetPairParameters(int i, int j)
{
    px_int pi = i, pj = j;
    PxText rule(3), file(255), fileText(255), names(255), info(255), title(255);
    RuleParameters = {};
    PX_CALL(PxGetPairParameters, &pi, &pj, rule.Buffer(), RuleParameters.data(), fileText.Buffer(), names.Buffer(),
            info.Buffer(), title.Buffer(), rule.Length(), fileText.Length(), names.Length(), info.Length(),
            title.Length());
    RuleCode = rule.Raw();
    ParameterNames = names.Raw();
    PairInfoText = info.Text();
    RuleTitle = title.Text();
}

// A rule's default parameters, their names and its title.
void GetRuleInfo(const std::string& code)
{
    PxText rule(3, code), names(255), title(255);
    RuleParameters = {};
    PX_CALL(PxMixingRuleInfo, rule.Buffer(), RuleParameters.data(), names.Buffer(), title.Buffer(), rule.Length(),
            names.Length(), title.Length());
    ParameterNames = names.Raw();
    RuleTitle = title.Text();
}

void SetPairParameters(int i, int j, const std::string& code)
{
    px_int pi = i, pj = j, ierr = 0;
    PxText rule(3, code), file(255, MixingParameterFile), herr(255);
    PX_CALL(PxSetPairParameters, &pi, &pj, rule.Buffer(), RuleParameters.data(), file.Buffer(), &ierr, herr.Buffer(),
            rule.Length(), file.Length(), herr.Length());
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
}

std::string First3(const std::string& s) { return s.substr(0, 3); }

class MixingParametersDialog : public plat::Dialog {
public:
    MixingParametersDialog() : plat::Dialog(ids::Window) {}

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        // The rule sections are read once, when the dialog is first loaded.
        std::vector<std::string> lines;
        GeneralCode::ReadDataFileLines(MixingParameterFile, lines);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        ReadMixingRules(text, RuleTitles, RuleDescriptions);
        pairs.Attach(this, ids::BinaryPair);
        pairs.EnableCheckMarks();
        if (auto* rules = Rules())
            for (const std::string& title : RuleTitles)
                rules->AddString(plat::Utf8ToUtf16(title));
        return true;
    }

    void OnActivated() override
    {
        if (ComponentCount < 2)
            return;  // the list keeps what it showed
        auto* list = Pairs();
        if (!list)
            return;
        list->ResetContent();
        for (int k = 1; k <= ComponentCount; ++k) {
            const int at = list->AddString(plat::Utf8ToUtf16(FluidShortName[static_cast<size_t>(ComponentFluid[k])]));
            list->SetCheck(at, 0);  // an empty mark shown from the start
        }
        // The refilled list's positions are new: none was checked before.
        lastChecked = previousChecked = 0;
        for (int k = 0; k < 2; ++k) {
            list->SetCheck(k, 1);
            ItemCheck();
        }
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == ids::BinaryPair && code == plat::CheckListBox::NotifyCheckChange) {
            ItemCheck();
            return true;
        }
        if (id == ids::MixingRule && code == plat::Notify::SelChange) {
            ShowRule();
            return true;
        }
        if (id >= ids::FirstBox && id < ids::FirstBox + 6 && code == plat::Notify::SetFocus) {
            if (auto* box = GetDlgItemAs<plat::Edit>(id))
                box->SetSel(0, -1);
            return true;
        }
        if (code == plat::Notify::Clicked) {
            switch (id) {
            case ids::ApplyButton: Apply(); return true;
            case ids::ResetButton: Reset(); return true;
            case ids::CopyButton: Copy(); return true;
            default: break;
            }
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    // OK and Cancel only close it: what was applied stays applied.
    void OnOK() override { EndDialog(plat::IDOK); }
    void OnCancel() override { EndDialog(plat::IDCANCEL); }

    // The component numbers of the first and second checked entries (0: none).
    void GetSelected(int& first, int& second) const
    {
        first = second = 0;
        const auto* list = Pairs();
        if (!list)
            return;
        for (int k = 0; k < list->GetCount(); ++k) {
            if (list->GetCheck(k) != 1)
                continue;
            if (first == 0)
                first = k + 1;
            else if (second == 0)
                second = k + 1;
        }
    }

private:
    int lastChecked = 0, previousChecked = 0;
    bool checksBusy = false;

    plat::CheckListBox pairs;

    const plat::CheckListBox* Pairs() const { return pairs.IsCreated() ? &pairs : nullptr; }
    plat::CheckListBox* Pairs() { return pairs.IsCreated() ? &pairs : nullptr; }
    plat::ComboBox* Rules() const { return GetDlgItemAs<plat::ComboBox>(ids::MixingRule); }
    plat::Window* Box(int b) const { return GetDlgItem(ids::FirstBox + b); }
    void SetText(int id, const std::string& text)
    {
        if (plat::Window* w = GetDlgItem(id))
            w->SetText(plat::Utf8ToUtf16(text));
    }

    // Keeps two entries checked and shows their pair.
    void ItemCheck()
    {
        if (checksBusy)
            return;
        auto* list = Pairs();
        if (!list)
            return;
        int checked = 0, just = 0, one = 0;
        for (int k = 0; k < list->GetCount(); ++k) {
            if (list->GetCheck(k) != 1)
                continue;
            ++checked;
            one = k + 1;
            if (k + 1 != lastChecked && k + 1 != previousChecked)
                just = k + 1;
        }
        if (checked < 2) {
            if (auto* rules = Rules())
                rules->SetCurSel(-1);
            SetText(ids::MixingInfo, "");
            for (int b = 0; b < 5; ++b)
                SetText(ids::FirstBox + b, "");
            if (checked == 1)
                lastChecked = one;
            return;
        }
        checksBusy = true;
        if (checked > 2 && previousChecked > 0)
            list->SetCheck(previousChecked - 1, 0);  // the older of the two gives way
        if (just != 0) {
            previousChecked = lastChecked;
            lastChecked = just;
        }
        checksBusy = false;
        ShowPair();
    }

    // Reads the checked pair and selects its rule, which shows it.
    void ShowPair()
    {
        int i = 0, j = 0;
        GetSelected(i, j);
        GetPairParameters(i, j);
        auto* rules = Rules();
        if (!rules)
            return;
        for (int r = 0; r < rules->GetCount(); ++r)
            if (First3(plat::Utf16ToUtf8(rules->GetLBText(r))) == First3(RuleTitle)) {
                rules->SetCurSel(-1);
                rules->SetCurSel(r);
                ShowRule();
                return;
            }
    }

    // Shows the selected rule's parameters for the checked pair.
    void ShowRule()
    {
        auto* rules = Rules();
        const int selected = rules ? rules->GetCurSel() : -1;
        if (selected < 0)
            return;
        const std::string entry = plat::Utf16ToUtf8(rules->GetLBText(selected));
        int i = 0, j = 0;
        GetSelected(i, j);
        PairInfoText.clear();
        if (i > 0 && j > 0) {
            GetPairParameters(i, j);
            PairInfoText = TidyPairInfo(PairInfoText);
        }
        if (First3(entry) != First3(RuleCode)) {
            // Another rule than the pair's: its defaults.
            PairInfoText.clear();
            RuleCode = First3(entry);
            GetRuleInfo(RuleCode);
        }
        for (int b = 0; b < 6; ++b) {
            const int k = ParameterOfBox(b, ParameterNames);
            SetText(ids::FirstBox + b, Library::FormatNumberTrimmed(RuleParameters[static_cast<size_t>(k)], DefaultDigits));
            const std::string name = ParameterName(k);
            SetText(ids::FirstLabel + b, name);
            const bool used = name != "not used";
            if (plat::Window* label = GetDlgItem(ids::FirstLabel + b))
                label->Show(used);
            if (plat::Window* box = Box(b))
                box->Show(used);
        }
        const size_t d = static_cast<size_t>(selected);
        SetText(ids::MixingInfo, RightTrimmed(PairInfoText) + "\r\n" + std::string(23, '_') + "\r\n" +
                                     (d < RuleDescriptions.size() ? RuleDescriptions[d] : std::string()));
    }

    void Apply()
    {
        int i = 0, j = 0;
        GetSelected(i, j);
        auto* rules = Rules();
        if (i < 1 || j < 1 || !rules || rules->GetCurSel() < 0)
            return;
        std::vector<NumberBoxes::Box> boxes;
        for (int b = 0; b < 6; ++b)
            if (const plat::Window* label = GetDlgItem(ids::FirstLabel + b))
                boxes.push_back({ids::FirstBox + b, plat::Utf16ToUtf8(label->GetText())});
        if (!NumberBoxes::Check(*this, boxes))
            return;
        RuleCode = First3(plat::Utf16ToUtf8(rules->GetLBText(rules->GetCurSel())));
        for (int b = 0; b < 6; ++b) {
            const plat::Window* box = Box(b);
            RuleParameters[static_cast<size_t>(ParameterOfBox(b, ParameterNames))] =
                box ? Library::ParseNumber(plat::Utf16ToUtf8(box->GetText())) : 0.0;
        }
        SetPairParameters(i, j, RuleCode);
        // Recorded whatever the library answered: the display shows what it holds.
        PairRuleCode[i][j] = RuleCode;
        PairParameters[i][j] = RuleParameters;
        PairModified[i][j] = -1;
        ShowRule();
    }

    void Reset()
    {
        int i = 0, j = 0;
        GetSelected(i, j);
        if (i < 1 || j < 1)
            return;
        RuleCode = "RST";
        SetPairParameters(i, j, RuleCode);
        ItemCheck();
        PairModified[i][j] = 0;
    }

    void Copy()
    {
        const auto* info = GetDlgItemAs<plat::Edit>(ids::MixingInfo);
        if (!info)
            return;
        std::u16string text = info->GetText();
        int start = 0, end = 0;
        info->GetSel(start, end);
        if (start >= 0 && end > start && static_cast<size_t>(end) <= text.size())
            text = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        plat::SetClipboardText(text);
    }
};

MixingParametersDialog& Form()
{
    static MixingParametersDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

} // namespace

void ReadMixingRules(const std::string& text, std::vector<std::string>& titles, std::vector<std::string>& descriptions)
{
    titles.clear();
    descriptions.clear();
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    for (size_t n = 0; n < lines.size() && titles.size() < MaxRules; ++n) {
        if (lines[n].compare(0, 4, "#MIX") != 0)
            continue;
        if (++n >= lines.size())
            break;
        titles.push_back(RightTrimmed(lines[n]));
        std::string description;
        for (++n; n < lines.size() && (lines[n].empty() || lines[n][0] != '!'); ++n) {
            std::string line = lines[n];
            if (const size_t slash = line.find('\\'); slash != std::string::npos)
                line.replace(slash, 1, "\r\n");
            if (!line.empty())
                description += line.substr(1);
        }
        descriptions.push_back(description);
    }
}

int ParameterOfBox(int box, const std::string& names)
{
    if (LeftTrimmed(names).compare(0, 5, "BetaT") == 0) {
        static constexpr int reducing[6] = {0, 1, 4, 2, 3, 5};
        return reducing[box];
    }
    return box;
}

std::string TidyPairInfo(std::string text)
{
    for (const char* pattern : {" /", " +", " )"}) {
        const size_t found = text.find(pattern);
        if (found == std::string::npos)
            continue;
        size_t from = found + 1;
        while (from > 0 && text[from - 1] == ' ')
            --from;
        text.erase(from, found + 1 - from);
    }
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    return text;
}

void ViewMixingParameters()
{
    PropertyCode::UseCurrentSubstance();
    Form().ShowModal();
}

plat::Dialog& MixingParametersWindow() { return Form(); }

} // namespace praxol
