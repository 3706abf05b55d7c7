/*
 * Reads one fluid file into global header texts and model tables, then shows them in a modal
 * window or builds a text report from them. ReadFluidInfo fills the tables for the slot in
 * InfoComponent; the window and BuildFluidReport work from the tables without opening the file
 * again, so the read must come first. Model choices are copied from PendingModelChoice to
 * WindowModelChoice when the window is activated and copied back on OK. The tables hold one fluid
 * at a time, and the next read replaces it.
 */
#include "calculator/substance/FluidInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/tabs/TabControl.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

// These stay as the file's text, without its comments; numbers are parsed and converted only for
// display, so a change of units needs no new read.
std::string InfoCasNumber, InfoFullName, InfoFormula, InfoSynonym, InfoMolarMass, InfoTripleT, InfoBoilingT,
    InfoCritT, InfoCritP, InfoCritD, InfoAcentric, InfoDipole;
// Indexed by kind, then alternative. ModelCodes, filled alongside, has the alternative first, then
// the kind and the component slot.
std::array<std::array<std::string, MaxModelAlternatives + 1>, ModelKinds + 1> ModelText;
// Counts the alternatives without the recommended model, so the valid indexes of a kind are 0 to
// this count.
std::array<int16_t, ModelKinds + 1> ModelAltCount{};
std::array<std::array<std::vector<std::string>, MaxModelAlternatives + 1>, ModelKinds + 1> ModelRefLines;
ModelSlots ModelTmin{}, ModelTmax{}, ModelPmax{}, ModelDmax{};
ModelTable WindowModelChoice{};

// Indexes outside the tables give 0 and not an error. Alternative 0 of a missing melting or
// sublimation line counts 1, for the line saying that there is none.
int16_t ModelRefCount(int kind, int alternative)
{
    if (kind < 0 || kind > ModelKinds || alternative < 0 || alternative > MaxModelAlternatives)
        return 0;
    return static_cast<int16_t>(ModelRefLines[static_cast<size_t>(kind)][static_cast<size_t>(alternative)].size());
}

namespace {

namespace infoIds = FluidInfoIds;

// The position is the model kind; index 0 is a filler, as no model has kind 0.
const char* const kKindCodes[] = {"", "EOS", "ETA", "TCX", "STN", "MLT", "SBL"};
const char16_t* const kTabs[] = {u"&Equation of State", u"&Viscosity", u"&Thermal Conductivity",
                                 u"&Surface tension", u"&Melting Line", u"Su&blimation Line"};
const char* const kHeadings[] = {"", "Equation of State", "Viscosity", "Thermal Conductivity", "Surface Tension",
                                 "Melting Line", "Sublimation Line"};
// This prefix and kEstimate are shown to the user and also looked for by RecommendedCode, which
// strips them to reach the model code.
constexpr const char* kRecommended = "Fendrel Rec:  ";
// A recommended transport model that only estimates (the fluid data hold no
// correlation: its model line says "predictive mode") is named an estimate.
constexpr const char* kEstimate = "Estimate:  ";
constexpr const char* kAlternative = "Alt. model:  ";
constexpr const char* kPredictiveNote =
    "NOTE:  Transport property data are not available or have not been correlated for this fluid.  Values are "
    "calculated with an extended corresponding states model in a predictive mode.\r\n";

// Brings InfoComponent into 1..MaxComponents, so it can index the choice and code tables even when
// it is out of range.
size_t Slot() { return static_cast<size_t>(std::clamp<int>(InfoComponent, 1, MaxComponents)); }

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Num(double v) { return Library::FormatNumberTrimmed(v, DefaultDigits); }
// The offset is subtracted after scaling, so it is in the target unit: a factor of 1.8 and an
// offset of 459.67 turn 300 K into 80.33.
std::string Temperature(double kelvin) { return Num(UnitSet[kFactorT] * kelvin - UnitSet[kOffsetT]) + " " + UnitLabels[1]; }
std::string Pressure(double kPa) { return Num(UnitSet[kFactorP] * kPa - UnitSet[kOffsetP]) + " " + UnitLabels[2]; }
// m is the molar mass on a mass basis and 1 on a molar basis, where the molar density is only
// scaled to the unit.
std::string Density(double molar, double m) { return Num(UnitSet[kFactorD] * molar * m) + " " + UnitLabels[3]; }

// The density factor of the header values: the file's molar mass on a mass basis.
double HeaderDensityFactor()
{
    if (!MassBasis)
        return 1;
    const double m = LeadingNumber(InfoMolarMass);
    // A missing or zero molar mass falls back to 1, as a factor of 0 would show each density as 0.
    return m == 0 ? 1 : m;
}

void ClearModel(size_t k, size_t a)
{
    ModelText[k][a].clear();
    ModelRefLines[k][a].clear();
    ModelTmin[k][a] = ModelTmax[k][a] = ModelPmax[k][a] = ModelDmax[k][a] = 0;
}

// One pass over the file's lines; p is the pass flag (0 first pass, 1 a
// transport section serves viscosity and conductivity, 2 second pass).
void ReadPass(const std::vector<std::string>& lines, int& p)
{
    // Gives an empty text past the end, so a short or unread file clears the header values instead
    // of reading outside the vector.
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    InfoCasNumber = GeneralCode::StripComment(line(1));
    SubstanceName = GeneralCode::StripComment(line(0));
    InfoFullName = GeneralCode::StripComment(line(2));
    InfoFormula = GeneralCode::StripComment(line(3));
    InfoSynonym = GeneralCode::StripComment(line(4));
    InfoMolarMass = GeneralCode::StripComment(line(5));
    InfoTripleT = GeneralCode::StripComment(line(6));
    InfoBoilingT = GeneralCode::StripComment(line(7));
    InfoCritT = GeneralCode::StripComment(line(8));
    InfoCritP = GeneralCode::StripComment(line(9));
    InfoCritD = GeneralCode::StripComment(line(10));
    InfoAcentric = GeneralCode::StripComment(line(11));
    InfoDipole = GeneralCode::StripComment(line(12));
    // Only the recommended slot is emptied. Older alternatives stay in the tables until
    // overwritten, so readers must go by ModelAltCount to know which ones belong to this fluid.
    for (size_t k = 1; k <= ModelKinds; ++k) {
        ClearModel(k, 0);
        ModelAltCount[k] = 0;
    }
    const size_t c = Slot();
    // The header values take indexes 0 to 12, and the search for model sections starts at 15. A
    // section is an opening line, a model line, reference lines up to one starting with '!', and
    // four limit lines.
    size_t i = 15;
    while (i < lines.size()) {
        const std::string& opening = lines[i++];
        if (opening.rfind("@END", 0) == 0)
            break;
        if (opening.empty() || (opening[0] != '@' && opening[0] != '#'))
            continue;
        // '#' opens a recommended model and '@' an alternative: "#ETA" gives kind 2 in slot 0, and
        // "@ETA" gives kind 2 in the next free slot.
        bool recommended = opening[0] == '#';
        const std::string code = opening.substr(1, 3);
        size_t k = 0;
        for (size_t n = 1; n <= ModelKinds; ++n)
            if (code == kKindCodes[n])
                k = n;
        // Only the second pass uses an "@TRN" section, to fill a transport property that has no
        // recommended model so far. If only the conductivity is empty it becomes kind 3; if both
        // are empty it becomes kind 2 and p = 1 has it copied to kind 3 below.
        if (p == 2 && opening.rfind("@TRN", 0) == 0) {
            if (ModelText[3][0].empty())
                k = 3;
            if (ModelText[2][0].empty())
                k = 2;
            if (ModelText[2][0].empty() && ModelText[3][0].empty())
                p = 1;
            recommended = true;
        }
        // A recommended transport section is read as viscosity and copied to conductivity. Setting
        // p to 1 also keeps ReadFluidInfo from starting a second pass.
        if (opening.rfind("#TRN", 0) == 0) {
            k = 2;
            p = 1;
        }
        // Unknown codes are skipped by their opening line alone; their other lines pass through
        // this loop until the next '@' or '#'.
        if (k == 0 || i >= lines.size())
            continue;
        const std::string modelLine = lines[i++];
        // More alternatives than the tables hold are read past.
        const bool kept = recommended || ModelAltCount[k] < MaxModelAlternatives;
        size_t a = 0;
        // Counts up first, so the first alternative gets slot 1 and slot 0 stays with the
        // recommended model.
        if (kept && !recommended)
            a = static_cast<size_t>(++ModelAltCount[k]);
        std::vector<std::string> refs;
        if (modelLine.find("predictive mode") != std::string::npos)
            refs.push_back(kPredictiveNote);
        // A section that is not kept is still read to its end, which leaves i at the line after
        // its limits. Without a '!' line the references run to the end of the file and the limits
        // become 0.
        while (i < lines.size()) {
            const std::string& ref = lines[i++];
            if (!ref.empty() && ref[0] == '!')
                break;
            // The first character of a reference line is dropped, as is the first backslash after
            // it. An empty line stays as an empty entry, which the report takes as a paragraph
            // break.
            std::string rest = ref.empty() ? std::string() : ref.substr(1);
            if (auto slash = rest.find('\\'); slash != std::string::npos)
                rest.erase(slash, 1);
            if (refs.size() < static_cast<size_t>(MaxModelRefLines))
                refs.push_back(Trim(rest));
        }
        // In file order: lowest temperature, highest temperature, highest pressure, highest
        // density. Lines missing at the end of the file count as 0.
        double limits[4] = {0, 0, 0, 0};
        for (double& v : limits)
            v = i < lines.size() ? LeadingNumber(lines[i++]) : 0;
        if (!kept)
            continue;
        const bool estimate = modelLine.find("predictive mode") != std::string::npos;
        ModelText[k][a] = (recommended ? (estimate ? kEstimate : kRecommended) : kAlternative) + modelLine;
        const std::string modelCode = modelLine.substr(0, 3);
        ModelCodes[a][k][c] = modelCode;
        // A pending equation of state choice of -1 is replaced by the first model with code FEK.
        // Any other value, such as one the user confirmed, is left alone.
        if (modelCode == "FEK" && PendingModelChoice[1][c] == -1)
            PendingModelChoice[1][c] = static_cast<int16_t>(a);
        ModelRefLines[k][a] = std::move(refs);
        ModelTmin[k][a] = limits[0];
        ModelTmax[k][a] = limits[1];
        ModelPmax[k][a] = limits[2];
        ModelDmax[k][a] = limits[3];
        // The copy must follow the stores above, since it takes what was just put into the
        // viscosity slot. Both kinds then show the same model, references and limits.
        if (p == 1) {
            ModelText[3][0] = ModelText[2][0];
            ModelCodes[0][3][c] = ModelCodes[0][2][c];
            ModelRefLines[3][0] = ModelRefLines[2][0];
            ModelTmin[3][0] = ModelTmin[2][0];
            ModelTmax[3][0] = ModelTmax[2][0];
            ModelPmax[3][0] = ModelPmax[2][0];
            ModelDmax[3][0] = ModelDmax[2][0];
        }
    }
}

// The code of a kind's recommended model ("" when it has none).
std::string RecommendedCode(int k)
{
    // Takes the three characters after the prefix: "Estimate:  ECS" gives "ECS". An empty slot
    // matches neither prefix and gives "".
    const std::string& text = ModelText[static_cast<size_t>(k)][0];
    for (const std::string prefix : {kRecommended, kEstimate})
        if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size())
            return text.substr(prefix.size(), 3);
    return "";
}

class InfoTabs : public plat::TabControl {
public:
    // May be empty, and then a tab change does nothing.
    std::function<void()> changed;
    void OnSelChange() override
    {
        if (changed)
            changed();
    }
};

// Holds the printer in a function-local static, made at the first call, so it can be set at any
// time, even during start-up.
InfoReportPrinter& Printer()
{
    static InfoReportPrinter printer;
    return printer;
}

// The window keeps little of its own: the shown tab, the text to copy and a flag while the list is
// filled. All fluid data come from the global tables.
class InfoPureDialog : public plat::Dialog {
public:
    InfoPureDialog() : plat::Dialog(infoIds::Window) {}

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        m_tabs.CreateTabs(this, infoIds::EqStrip, MapDialogRect(plat::Rect::FromSize(6, 92, 388, 16)));
        // Tabs count from 0 and model kinds from 1, so tab k stands for kind k + 1.
        for (int k = 0; k < ModelKinds; ++k)
            m_tabs.InsertItem(k, kTabs[k], k + 1);
        m_tabs.SetCurSel(0);
        // Set after the first tab is selected, so that selection cannot start a refresh before the
        // window is set up.
        m_tabs.changed = [this] { TabChanged(); };
        return true;
    }

    // Form_Activate: the window shows the fluid read last.
    void OnActivated() override
    {
        // Carbon dioxide and sulfur hexafluoride pass from solid to gas at normal pressure, so
        // their value is labelled as a sublimation point.
        const bool sublimes = InfoCasNumber == "2551-62-4" || InfoCasNumber == "124-38-9";
        SetItem(infoIds::FirstLabel + 3, sublimes ? "Normal subl. pt." : "Normal boiling pt.");
        SetItem(infoIds::FirstLabel + 4, "Gas phase\ndipole at NBP");
        const int k = Kind();
        // Each activation starts from the pending choices again, so choices not confirmed with OK
        // are lost here. This must come before ShowModelInfo, which reads WindowModelChoice.
        for (int j = 1; j <= ModelKinds; ++j)
            WindowModelChoice[static_cast<size_t>(j)][Slot()] = PendingModelChoice[static_cast<size_t>(j)][Slot()];
        PropertyCode::UpdateMolarMass();
        const double m = HeaderDensityFactor();
        std::string caption = SubstanceName + FluidInfoSuffix();
        // A CAS text of one character or none is taken as no number and left out of the caption.
        if (InfoCasNumber.size() > 1)
            caption += " (CAS# " + InfoCasNumber + ")";
        SetText(plat::Utf8ToUtf16(caption));
        SetItem(infoIds::FirstBox + 1, InfoMolarMass + " " + UnitLabels[0]);
        SetItem(infoIds::FirstBox + 2, Temperature(LeadingNumber(InfoTripleT)));
        SetItem(infoIds::FirstBox + 3, Temperature(LeadingNumber(InfoBoilingT)));
        // A dipole of -1 means no value, and the box stays empty.
        SetItem(infoIds::FirstBox + 4, LeadingNumber(InfoDipole) == -1 ? std::string() : InfoDipole + " debye");
        SetItem(infoIds::FirstBox + 5, Temperature(LeadingNumber(InfoCritT)));
        SetItem(infoIds::FirstBox + 6, Pressure(LeadingNumber(InfoCritP)));
        SetItem(infoIds::FirstBox + 7, Density(LeadingNumber(InfoCritD), m));
        SetItem(infoIds::FirstBox + 8, InfoAcentric);
        GeneralCode::ShowModelInfo(static_cast<int16_t>(k), m);
        // Forgets the text picked for the previous fluid, so that Copy cannot put it on the
        // clipboard.
        m_clicked.clear();
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        // Focusing one of the twelve value boxes remembers its text for Copy, because the button
        // takes the focus before Copy runs.
        if (id > infoIds::FirstBox && id <= infoIds::FirstBox + 12 && code == plat::Notify::SetFocus) {
            if (plat::Window* box = GetDlgItem(id))
                m_clicked = plat::Utf16ToUtf8(box->GetText());
            return true;
        }
        if (id == infoIds::ReferenceList && code == plat::Notify::SetFocus) {
            m_clicked = ReferenceText();
            return true;
        }
        if (id == infoIds::SelectEq && code == plat::Notify::SelChange) {
            // ShowModelInfo selects a list entry itself while this flag is set. Without the test,
            // that selection could come back here and call ShowModelInfo again without end.
            if (m_filling)
                return true;
            // The list position is the alternative number, as entry 0 is the recommended model and
            // the others follow in table order.
            if (auto* list = GetDlgItemAs<plat::ComboBox>(infoIds::SelectEq))
                WindowModelChoice[static_cast<size_t>(Kind())][Slot()] = static_cast<int16_t>(list->GetCurSel());
            TabChanged();
            return true;
        }
        if (code == plat::Notify::Clicked) {
            switch (id) {
            case infoIds::CopyButton:
                Copy();
                return true;
            case infoIds::CopyAllButton: {
                std::string text;
                for (const InfoReportLine& line : BuildFluidReport())
                    text += line.text + "\r\n";
                plat::SetClipboardText(plat::Utf8ToUtf16(text));
                FocusOk();
                return true;
            }
            case infoIds::PrintButton:
                // An empty printer function tests as false; the user then gets a note and nothing
                // is printed.
                if (Printer())
                    Printer()(BuildFluidReport());
                else
                    ShowNote(Message(2391));
                FocusOk();
                return true;
            default:
                break;
            }
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    // The only place where the window's choices go back to PendingModelChoice, for all kinds of
    // this slot at once. Closing the window another way leaves the pending choices as they were.
    void OnOK() override
    {
        for (size_t k = 1; k <= ModelKinds; ++k)
            PendingModelChoice[k][Slot()] = WindowModelChoice[k][Slot()];
        EndDialog(plat::IDOK);
    }

    // With no tab selected (-1) this gives kind 1, so the result can always index the model
    // tables.
    int Kind() const { return std::clamp(m_tabs.GetCurSel() + 1, 1, ModelKinds); }
    // Refreshes explicitly after the selection, so the fields match the new tab whether or not the
    // tab control reports a change made by code.
    void ChooseKind(int kind)
    {
        m_tabs.SetCurSel(kind - 1);
        TabChanged();
    }
    void SetFilling(bool filling) { m_filling = filling; }
    std::string ReferenceText() const
    {
        const plat::Window* w = GetDlgItem(infoIds::ReferenceList);
        return w ? plat::Utf16ToUtf8(w->GetText()) : std::string();
    }

private:
    void SetItem(int id, const std::string& text)
    {
        if (plat::Window* w = GetDlgItem(id))
            w->SetText(plat::Utf8ToUtf16(text));
    }
    void FocusOk()
    {
        if (plat::Window* ok = GetDlgItem(plat::IDOK))
            ok->SetFocus();
    }
    // Redraws the model part only; the header boxes do not depend on the tab.
    void TabChanged()
    {
        PropertyCode::UpdateMolarMass();
        GeneralCode::ShowModelInfo(static_cast<int16_t>(Kind()), MassFactor);
    }
    void Copy()
    {
        auto* refs = GetDlgItemAs<plat::Edit>(infoIds::ReferenceList);
        // The remembered text comes first. When it is blank, the selected part of the references
        // is taken, and without a selection all of them.
        std::string text = m_clicked;
        if (Trim(text).empty() && refs) {
            int from = 0, to = 0;
            refs->GetSel(from, to);
            const std::u16string all = refs->GetText();
            if (to > from && static_cast<size_t>(to) <= all.size())
                text = plat::Utf16ToUtf8(all.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
            else
                text = plat::Utf16ToUtf8(all);
        }
        plat::SetClipboardText(plat::Utf8ToUtf16(text));
        // Drops the selection, so that the next Copy does not take the same part again by
        // accident.
        if (refs)
            refs->SetSel(0, 0);
    }

    InfoTabs m_tabs;
    std::string m_clicked;
    bool m_filling = false;
};

// One window serves the whole program and is loaded on the first call. ShowModelInfo and the
// functions at the end of the namespace come through here, so any of them may load it.
InfoPureDialog& Info()
{
    static InfoPureDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

} // namespace

// For "butane", "n-butane" and "C4H10" as short name, full name and formula the result is " -
// C4H10", since the full name adds only the "n-". For "CO2", "carbon dioxide" and "CO2" it is " -
// CO2 - carbon dioxide".
std::string FluidInfoSuffix()
{
    std::string s;
    if (InfoFullName != InfoFormula)
        s = " - " + InfoFormula;
    if (InfoFullName != SubstanceName && InfoFullName != "n-" + SubstanceName)
        s += " - " + InfoFullName;
    return s;
}

// Builds the report from the recommended models alone; the alternatives and the user's choice do
// not change it. It needs a fluid that has been read, but not the window.
std::vector<InfoReportLine> BuildFluidReport()
{
    std::vector<InfoReportLine> out;
    auto emit = [&](const std::string& text, bool bold = false, bool large = false) {
        out.push_back({text, bold, large});
    };
    PropertyCode::UpdateMolarMass();
    const double m = HeaderDensityFactor();
    std::string title = SubstanceName;
    if (!title.empty())
        title[0] = Ascii::Upper(title[0]);
    emit(title + FluidInfoSuffix(), true, true);
    emit("");
    if (InfoCasNumber.size() > 1)
        emit("CAS#:  " + InfoCasNumber);
    emit("Molar mass:  " + InfoMolarMass + " " + UnitLabels[0]);
    const bool sublimes = InfoCasNumber == "2551-62-4" || InfoCasNumber == "124-38-9";
    emit("Triple point temperature:  " + Temperature(LeadingNumber(InfoTripleT)));
    emit(std::string(sublimes ? "Normal sublimation point temperature:  " : "Normal boiling point temperature:  ") +
         Temperature(LeadingNumber(InfoBoilingT)));
    emit("Critical point temperature:  " + Temperature(LeadingNumber(InfoCritT)));
    emit("Critical point pressure:  " + Pressure(LeadingNumber(InfoCritP)));
    emit("Critical point density:  " + Density(LeadingNumber(InfoCritD), m));
    if (LeadingNumber(InfoDipole) != -1)
        emit("Gas phase dipole at NBP:  " + InfoDipole + " debye");
    emit("Acentric factor:  " + InfoAcentric);
    // A kind without a recommended model gets no section, not even a line saying that there is
    // none.
    for (int kind = 1; kind <= ModelKinds; ++kind) {
        if (ModelText[static_cast<size_t>(kind)][0].empty())
            continue;
        int k = kind;
        emit("");
        // An ECS viscosity model is reported in one section with the conductivity, and the limits
        // and references printed are those of kind 3.
        if (k == 2 && RecommendedCode(2) == "ECS") {
            emit("Viscosity and Thermal Conductivity", true);
            k = 3;
            kind = 3;  // the conductivity is not reported again
        } else {
            emit(kHeadings[k], true);
        }
        const size_t ks = static_cast<size_t>(k);
        if (k == 1) {
            const std::string code = RecommendedCode(1);
            // Codes starting with FE, such as FEK, are shown as Helmholtz energy; a code with no
            // name here is printed as it stands.
            emit("Equation type:  " + (code.rfind("FE", 0) == 0 ? std::string("Helmholtz energy")
                                       : code == "ECS"          ? std::string("Extended corresponding states")
                                                                : code));
        }
        std::string limits = "Limits:  " + Temperature(ModelTmin[ks][0]) + " to " + Temperature(ModelTmax[ks][0]);
        // A limit of 0 means that none is given, so it is left out; the temperatures are always
        // printed.
        if (ModelPmax[ks][0] != 0)
            limits += ", " + Pressure(ModelPmax[ks][0]);
        if (ModelDmax[ks][0] != 0)
            limits += ", " + Density(ModelDmax[ks][0], m);
        emit(limits);
        const std::vector<std::string>& refs = ModelRefLines[ks][0];
        std::string paragraph;
        for (size_t n = 0; n < refs.size(); ++n) {
            // The heading is exactly 20 characters long, so comparing the first 20 in capitals
            // finds it in any case and with any text after it.
            const std::string first20 = Ascii::Upper(refs[n].substr(0, 20));
            if (first20 == "LITERATURE REFERENCE")
                continue;
            // Lines are joined with spaces until a blank one ends the paragraph: "A", "B", "", "C"
            // become "A B", an empty line and "C".
            if (Trim(refs[n]).empty()) {
                if (!Trim(paragraph).empty())
                    emit(Trim(paragraph));
                paragraph.clear();
                // A blank line at the very end adds no empty line, as the next section starts with
                // its own.
                if (n + 1 < refs.size())
                    emit("");
            } else {
                paragraph += " " + refs[n];
            }
        }
        if (!Trim(paragraph).empty())
            emit(Trim(paragraph));
    }
    for (InfoReportLine& line : out)  // the predictive-mode note ends with its own line break
        while (!line.text.empty() && (line.text.back() == '\n' || line.text.back() == '\r'))
            line.text.pop_back();
    return out;
}

namespace GeneralCode {

// Fills the tables in one or two passes. On failure it runs the same passes over no lines, which
// empties the header values and recommended models and also SubstanceName, so a caller who needs
// the old name must keep it.
bool ReadFluidInfo(const std::string& fileName)
{
    std::vector<std::string> lines;
    const std::string path = plat::ResolvePathNoCase(PropertyCode::FluidsFolder() + fileName);
    // A name with a slash is refused before any read, which keeps the file inside the fluids
    // folder's top level.
    const bool read = fileName.find('/') == std::string::npos && ReadDataFileLines(path, lines);
    if (!read)
        lines.clear();
    int p = 0;
    ReadPass(lines, p);
    // The second pass starts over and may now use "@TRN" sections. It runs only if viscosity or
    // conductivity is still missing and no "#TRN" section has served both.
    if ((ModelText[2][0].empty() || ModelText[3][0].empty()) && p == 0) {
        p = 2;
        ReadPass(lines, p);
    }
    // Set after the passes, since each pass clears slot 0. ModelText stays empty, so the window
    // shows this sentence and hides the limits and the list.
    if (ModelText[5][0].empty())
        ModelRefLines[5][0] = {"No melting line available"};
    if (ModelText[6][0].empty())
        ModelRefLines[6][0] = {"No sublimation line available"};
    return read;
}

// densityFactor turns molar densities into the shown basis: the molar mass on a mass basis, else
// 1.
void ShowModelInfo(int16_t kind, double densityFactor)
{
    InfoPureDialog& d = Info();
    const size_t k = static_cast<size_t>(std::clamp<int>(kind, 1, ModelKinds));
    int a = WindowModelChoice[k][Slot()];
    // A choice of -1 or one beyond this fluid's alternatives is shown as the recommended model.
    // The stored choice itself is not changed.
    if (a < 0 || a > ModelAltCount[k])
        a = 0;
    const size_t as = static_cast<size_t>(a);
    auto set = [&](int id, const std::string& text) {
        if (plat::Window* w = d.GetDlgItem(id))
            w->SetText(plat::Utf8ToUtf16(text));
    };
    auto show = [&](int id, bool visible) {
        if (plat::Window* w = d.GetDlgItem(id))
            w->Show(visible);
    };
    auto* list = d.GetDlgItemAs<plat::ComboBox>(infoIds::SelectEq);
    if (list)
        list->ResetContent();
    set(infoIds::FirstBox + 9, Temperature(ModelTmin[k][as]));
    set(infoIds::FirstBox + 10, Temperature(ModelTmax[k][as]));
    set(infoIds::FirstBox + 11, Pressure(ModelPmax[k][as]));
    set(infoIds::FirstBox + 12, Density(ModelDmax[k][as], densityFactor));
    // A pressure or density limit of 0 means none, and its box and label are hidden together.
    for (int id : {infoIds::FirstBox + 11, infoIds::FirstLabel + 11})
        show(id, ModelPmax[k][as] != 0);
    for (int id : {infoIds::FirstBox + 12, infoIds::FirstLabel + 12})
        show(id, ModelDmax[k][as] != 0);
    // The order fixes the list positions, which are stored as alternative numbers when the user
    // selects one.
    if (list)
        for (int i = 0; i <= ModelAltCount[k]; ++i)
            list->AddString(plat::Utf8ToUtf16(ModelText[k][static_cast<size_t>(i)]));
    std::string refs;
    for (const std::string& line : ModelRefLines[k][as])
        refs += line + "\r\n";
    set(infoIds::ReferenceList, refs);
    // The flag covers the selection made by code, so OnCommand does not take it for a choice by
    // the user.
    d.SetFilling(true);
    if (list)
        list->SetCurSel(a);
    d.SetFilling(false);
    // The visibility steps go from general to special, and the later ones override the earlier:
    // show all, hide for the melting line, hide for a missing model. The int casts give the list a
    // single type, since the sums are int but the bare names are of the enum type.
    for (int id : {infoIds::FirstBox + 9, infoIds::FirstBox + 10, infoIds::FirstLabel + 9, infoIds::FirstLabel + 10, int(infoIds::RangeFrame), int(infoIds::SelectEq)})
        show(id, true);
    // For the melting line the upper temperature is hidden, and the lower one stays visible.
    if (k == 5)
        for (int id : {infoIds::FirstBox + 10, infoIds::FirstLabel + 10})
            show(id, false);
    // Must come last: without a recommended model the whole range part and the list disappear, and
    // only the reference text remains.
    if (ModelText[k][0].empty())
        for (int id : {infoIds::FirstBox + 9, infoIds::FirstBox + 10, infoIds::FirstBox + 11, infoIds::FirstBox + 12, infoIds::FirstLabel + 9, infoIds::FirstLabel + 10,
                       infoIds::FirstLabel + 11, infoIds::FirstLabel + 12, int(infoIds::RangeFrame), int(infoIds::SelectEq)})
            show(id, false);
}

void ShowFluidInformation(const std::string& fileName)
{
    // ReadFluidInfo overwrites SubstanceName even when it fails, so both ways out put the old name
    // back.
    const std::string kept = SubstanceName;
    if (!ReadFluidInfo(fileName)) {
        SubstanceName = kept;
        ShowNote(Format(Message(1912), fileName));
        return;
    }
    // SubstanceName keeps the file's name while the window is open, as the caption and the report
    // use it; it is restored only after the window closes.
    Info().ShowModal();
    SubstanceName = kept;
}

} // namespace GeneralCode

plat::Dialog& InfoPureWindow() { return Info(); }
int InfoPureKind() { return Info().Kind(); }
void ChooseInfoPureKind(int kind) { Info().ChooseKind(kind); }
// Replaces the earlier printer. An empty function switches printing off, and the Print button then
// shows a note.
void SetInfoReportPrinter(InfoReportPrinter printer) { Printer() = std::move(printer); }

} // namespace praxol
