// The Plot Label dialog and the labels it makes, edits and deletes.
#include "calculator/plots/LabelDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/NumberBoxes.h"
#include "platform/draw/FontFaces.h"
#include "platform/draw/Surface.h"
#include "platform/os/Text.h"
#include "platform/window/SurfaceLabel.h"

namespace praxol {

namespace {

using namespace LabelDialogIds;

std::unique_ptr<LabelDialog>& Holder()
{
    static std::unique_ptr<LabelDialog> form;
    return form;
}

GraphForm* LabelPlotWindow() { return CurrentPlot >= 1 && CurrentPlot <= MaxPlots ? PlotWindow(CurrentPlot) : nullptr; }

bool Ticked(const LabelDialog& d, int id)
{
    const auto* b = d.GetDlgItemAs<plat::Button>(id);
    return b && b->GetCheck() == plat::Button::Checked;
}

void Tick(LabelDialog& d, int id, bool on)
{
    if (auto* b = d.GetDlgItemAs<plat::Button>(id))
        b->SetCheck(on ? plat::Button::Checked : plat::Button::Unchecked);
}

} // namespace

LabelDialog::LabelDialog() : plat::Dialog(LabelDialogIds::Dialog) {}

std::string LabelDialog::Text(int id) const
{
    const plat::Window* w = GetDlgItem(id);
    return w ? plat::Utf16ToUtf8(w->GetText()) : std::string();
}

void LabelDialog::SetText(int id, const std::string& text)
{
    if (plat::Window* w = GetDlgItem(id))
        w->SetText(plat::Utf8ToUtf16(text));
}

bool LabelDialog::OnInitDialog()
{
    if (m_built)
        return true;
    m_built = true;
    // A label is kept whole in a session: no longer than its texts may be.
    if (auto* e = GetDlgItemAs<plat::Edit>(TextBox))
        e->SetLimitText(static_cast<int>(CalcFileWriter::kMaxTextChars));
    // The colour swatches are the Plot dialog's.
    const PlotSetupDialog& plot = PlotSetupForm();
    auto* colours = GetDlgItemAs<plat::ComboBox>(LabelColor);
    for (size_t k = 0; k < plot.colorImages.size(); ++k) {
        colours->AddString(u"");
        colours->SetItemImage(static_cast<int>(k), plot.colorImages[k]);
    }
    colours->SetCurSel(0);
    auto* fonts = GetDlgItemAs<plat::ComboBox>(LabelFont);
    for (const std::u16string& name : plat::ScreenFontNames())
        fonts->AddString(name);
    fonts->SetCurSel(fonts->FindStringExact(-1, u"Arial") >= 0 &&
                             fonts->GetLBText(fonts->FindStringExact(-1, u"Arial")) == u"Arial"
                         ? fonts->FindStringExact(-1, u"Arial")
                         : -1);
    Tick(*this, Opaque, true);
    return true;
}

void LabelDialog::SetSizeScroll(int value)
{
    sizeScroll = std::clamp(value, 1, 60);
    SetText(LabelSize, std::to_string(61 - sizeScroll));
}

void LabelDialog::OnActivated()
{
    SetText(TextBox, "");
    if (plat::Window* box = GetDlgItem(TextBox))
        box->SetFocus();
    GraphForm* w = LabelPlotWindow();
    if (LabelBeingEdited != 0 && w && LabelBeingEdited < static_cast<int>(w->graphLabel.size())) {
        const PlotTextLabel& label = w->graphLabel[static_cast<size_t>(LabelBeingEdited)];
        const plat::SurfaceLabel& c = *label.control;
        SetText(TextBox, plat::Utf16ToUtf8(c.Caption()));
        Tick(*this, Opaque, c.IsOpaque());
        Tick(*this, Bold, c.LabelFont().m_bold);
        Tick(*this, Italic, c.LabelFont().m_italic);
        Tick(*this, Underline, c.LabelFont().m_underline);
        // The entry at the selection shows the label's font.
        auto* fonts = GetDlgItemAs<plat::ComboBox>(LabelFont);
        const int at = fonts->GetCurSel();
        if (at >= 0 && fonts->GetLBText(at) != c.LabelFont().m_face) {
            fonts->DeleteString(at);
            fonts->InsertString(at, c.LabelFont().m_face);
            fonts->SetCurSel(at);
        }
        SetText(LabelSize, Library::FormatNumberTrimmed(c.LabelFont().m_points, DefaultDigits));
        const int colour = static_cast<int>(Library::ParseNumber(label.tag.substr(0, label.tag.find(';'))));
        if (colour != 0)
            GetDlgItemAs<plat::ComboBox>(LabelColor)->SetCurSel(colour - 1);
    }
    if (Library::ParseNumber(Text(LabelSize)) == 0)
        SetText(LabelSize, "8");
    const double v = Library::ParseNumber(Text(LabelSize));
    const double step = std::nearbyint(61 - v);  // halves to even
    if (61 - v > 1 && step <= 60) {
        const std::string kept = Text(LabelSize);
        SetSizeScroll(static_cast<int>(step));
        SetText(LabelSize, kept);
    }
}

void LabelDialog::OnOK()
{
    if (!NumberBoxes::Check(*this, {{LabelSize, "Size"}}))
        return;
    EndDialog(plat::IDOK);
    GraphForm* w = LabelPlotWindow();
    if (!w)
        return;
    const auto p = static_cast<size_t>(CurrentPlot);
    std::string text = Text(TextBox);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    int i = LabelBeingEdited;
    if (i == 0) {
        // A new label in the middle of the window's plot scale.
        w->graphLabel.resize(std::min<size_t>(w->graphLabel.size(), static_cast<size_t>(PlotLabelCount[p]) + 1));
        ++PlotLabelCount[p];
        i = PlotLabelCount[p];
        w->AddTextLabel(text, "");
        const plat::Surface& s = w->surface;
        w->PlaceLabel(i, s.ScaleLeft() + s.ScaleWidth() / 2, s.ScaleTop() + s.ScaleHeight() / 2);
        if (w->graphLabel[static_cast<size_t>(i)].control->IsCreated())
            w->graphLabel[static_cast<size_t>(i)].control->Show();
    }
    if (i < 1 || i >= static_cast<int>(w->graphLabel.size()))
        return;
    PlotTextLabel& label = w->graphLabel[static_cast<size_t>(i)];
    label.control->SetCaption(plat::Utf8ToUtf16(text));
    const int colourItem = GetDlgItemAs<plat::ComboBox>(LabelColor)->GetCurSel() + 1;
    const double left = w->LabelLeft(i), top = w->LabelTop(i);
    const double ax = PlotXLog[p] ? std::pow(10.0, left) : left;
    const double ay = PlotYLog[p] ? std::pow(10.0, top) : top;
    label.tag = std::to_string(colourItem) + ";" + Library::FormatNumber(ax, 12) + ";" + Library::FormatNumber(ay, 12);
    const auto* fonts = GetDlgItemAs<plat::ComboBox>(LabelFont);
    const double size = Library::ParseNumber(Text(LabelSize));
    const int first = Ticked(*this, ApplyToAll) ? 1 : i;
    const int last = Ticked(*this, ApplyToAll) ? PlotLabelCount[p] : i;
    for (int k = first; k <= last && k < static_cast<int>(w->graphLabel.size()); ++k) {
        plat::SurfaceLabel& c = *w->graphLabel[static_cast<size_t>(k)].control;
        c.SetOpaque(Ticked(*this, Opaque));
        plat::Font font = c.LabelFont();
        font.m_bold = Ticked(*this, Bold);
        font.m_italic = Ticked(*this, Italic);
        font.m_underline = Ticked(*this, Underline);
        // Without a chosen font entry the label keeps its font.
        if (fonts->GetCurSel() >= 0)
            font.m_face = fonts->GetLBText(fonts->GetCurSel());
        // A size that is not a positive number leaves the size as it was.
        if (size > 0)
            font.m_points = size;
        c.SetLabelFont(font);
        c.SetBackColor(Graphics::ColorFromIndex(15));
        c.SetForeColor(Graphics::ColorFromIndex(static_cast<int16_t>(std::clamp(colourItem - 1, 0, 15))));
    }
}

void LabelDialog::DeleteLabel()
{
    EndDialog(plat::IDOK);
    GraphForm* w = LabelPlotWindow();
    if (LabelBeingEdited == 0 || !w)
        return;
    const auto p = static_cast<size_t>(CurrentPlot);
    if (LabelBeingEdited > PlotLabelCount[p] || static_cast<size_t>(PlotLabelCount[p]) >= w->graphLabel.size())
        return;
    const int n = --PlotLabelCount[p];
    for (int k = LabelBeingEdited; k <= n; ++k) {
        plat::SurfaceLabel& to = *w->graphLabel[static_cast<size_t>(k)].control;
        const plat::SurfaceLabel& from = *w->graphLabel[static_cast<size_t>(k + 1)].control;
        if (from.IsCreated() && to.IsCreated())
            to.Move(plat::Rect::FromSize(from.GetRect().left, from.GetRect().top, to.GetRect().Width(),
                                         to.GetRect().Height()));
        to.SetCaption(from.Caption());
        to.SetOpaque(from.IsOpaque());
        to.SetLabelFont(from.LabelFont());
        to.SetForeColor(from.ForeColor());
        PlotTextLabel& into = w->graphLabel[static_cast<size_t>(k)];
        const PlotTextLabel& next = w->graphLabel[static_cast<size_t>(k + 1)];
        into.tag = next.tag;
        into.keptClear = next.keptClear;
        into.homeX = next.homeX;
        into.homeY = next.homeY;
        into.anchorX = next.anchorX;
        into.anchorY = next.anchorY;
        into.along = next.along;
    }
    w->graphLabel.resize(static_cast<size_t>(n) + 1);
}

bool LabelDialog::DeleteAll()
{
    if (!AskYesNo(Message(2987)))
        return false;
    EndDialog(plat::IDOK);
    if (GraphForm* w = LabelPlotWindow()) {
        w->graphLabel.resize(1);
        PlotLabelCount[static_cast<size_t>(CurrentPlot)] = 0;
    }
    return true;
}

bool LabelDialog::OnCommand(int id, int code, plat::Window* ctrl)
{
    switch (id) {
    case DeleteLabelButton:
        if (code == plat::Notify::Clicked)
            DeleteLabel();
        return true;
    case DeleteAllButton:
        if (code == plat::Notify::Clicked)
            DeleteAll();
        return true;
    case SizeUp:
    case SizeDown:
        if (code == plat::Notify::Clicked)
            SetSizeScroll(sizeScroll + (id == SizeUp ? -1 : 1));
        return true;
    case LabelSize:
        if (code == plat::Notify::SetFocus)
            if (auto* edit = dynamic_cast<plat::Edit*>(ctrl))
                edit->SetSel(0, 1000);
        return true;
    case TextBox:
        // Enter starts a new line of the text while the text box has the focus.
        if (code == plat::Notify::SetFocus || code == plat::Notify::KillFocus)
            if (auto* ok = GetDlgItemAs<plat::Button>(plat::IDOK))
                ok->SetDefault(code == plat::Notify::KillFocus);
        return true;
    default:
        break;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

LabelDialog& LabelForm()
{
    auto& form = Holder();
    if (!form) {
        form = std::make_unique<LabelDialog>();
        form->Load(nullptr);
    }
    return *form;
}

void ResetLabelForm() { Holder().reset(); }

namespace GeneralCode {

void ShowAddLabel() { LabelForm().ShowModal(); }

} // namespace GeneralCode

} // namespace praxol
