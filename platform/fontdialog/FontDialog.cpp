/*
 * Builds a dialog in which the user picks a face, style, size, effects and colour, and turns those
 * choices back into a LogFont and a Color. The constructor merges the standard controls into a
 * template, and OnInitDialog later fills them from the stored font. After that the controls hold
 * the working state: CurrentLogFont and CurrentColor read them over the stored values, both for
 * the live sample and for OnOK, which writes the result back into the members. A size that can't
 * be read stops OnOK before anything is stored.
 */
#include "platform/fontdialog/FontDialog.h"

#include <QStringList>
#include <QFontDatabase>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/detail/QtConv.h"
#include "platform/res/Resources.h"
#include "platform/text/NumberText.h"

namespace plat {

namespace {

// The order carries meaning: CurrentLogFont takes index 2 and up as bold and the odd indices as
// italic, and OnOK maps the selected index back to a name here. Reordering the names means
// changing both.
const char16_t* const kFontDialogStyleNames[] = {u"Regular", u"Italic", u"Bold", u"Bold Italic"};
const int kFontDialogPointSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

res::ControlTemplate FontDialogControl(const char* kind, int id, const char* text, int x, int y, int cx, int cy,
                                       std::vector<std::string> flags = {})
{
    res::ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.flags = std::move(flags);
    return c;
}

// The standard controls in the upper 140 dialog units of the dialog.
std::vector<res::ControlTemplate> StandardFontControls()
{
    using namespace FontControl;
    return {
        FontDialogControl("static", FaceLabel, "&Font:", 7, 7, 98, 9),
        FontDialogControl("combo", Face, "", 7, 17, 98, 120, {"edit", "tabstop", "vscroll"}),
        FontDialogControl("static", StyleLabel, "Font st&yle:", 112, 7, 74, 9),
        FontDialogControl("combo", Style, "", 112, 17, 74, 80, {"tabstop", "vscroll"}),
        FontDialogControl("static", SizeLabel, "&Size:", 193, 7, 40, 9),
        FontDialogControl("combo", SizeBox, "", 193, 17, 40, 120, {"edit", "tabstop", "vscroll"}),
        FontDialogControl("group", EffectsGroup, "Effects", 7, 40, 98, 76),
        FontDialogControl("check", StrikeOut, "Stri&keout", 13, 52, 82, 10, {"tabstop"}),
        FontDialogControl("check", Underline, "&Underline", 13, 66, 82, 10, {"tabstop"}),
        FontDialogControl("static", ColorLabel, "&Color:", 13, 82, 82, 9),
        FontDialogControl("combo", ColorBox, "", 13, 93, 82, 100, {"tabstop", "vscroll"}),
        FontDialogControl("group", SampleGroup, "Sample", 112, 40, 121, 48),
        FontDialogControl("static", Sample, "AaBbYyZz", 118, 52, 108, 30, {"center"}),
        FontDialogControl("static", SampleText, "", 112, 92, 121, 20),
        FontDialogControl("static", ScriptLabel, "Sc&ript:", 112, 114, 40, 9),
        FontDialogControl("combo", Script, "", 112, 124, 121, 30, {"tabstop"}),
    };
}

// Pixel height (negative) of a point size at dpi, rounded.
int32_t HeightOfPoints(double points, int dpi) { return -int32_t(std::lround(points * dpi / 72.0)); }

// The inverse of HeightOfPoints, ignoring the height's sign. At 96 dpi, 10 points become -13, and
// 13 * 72 / 96 = 9.75 reads as "10" again. Rounding loses detail, though: -14 is 10.5 points and
// shows as "11", which would convert back to -15. A height of 0 gives an empty text.
std::u16string PointsText(int32_t height, int dpi)
{
    if (height == 0 || dpi <= 0)
        return u"";
    return QString::number(std::lround(std::fabs(double(height)) * 72.0 / dpi)).toStdU16String();
}

} // namespace

// The ids of the controls that StandardFontControls creates; a control added there belongs here
// too. OK and Cancel are left out, so EnableStandardControls doesn't touch them.
const std::vector<int>& FontDialog::StandardControlIds()
{
    using namespace FontControl;
    static const std::vector<int> ids = {Face, Style, SizeBox, ColorBox, Script, StrikeOut, Underline, FaceLabel,
                                         StyleLabel, SizeLabel, EffectsGroup, SampleGroup, ColorLabel, Sample,
                                         SampleText, ScriptLabel};
    return ids;
}

// The order must match the colour names in OnInitDialog, which are looked up by the same index.
const std::vector<Color>& FontDialog::ListColors()
{
    static const std::vector<Color> colors = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0), Rgb(0, 0, 128),   Rgb(128, 0, 128),
        Rgb(0, 128, 128),   Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(255, 255, 0),
        Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255)};
    return colors;
}

FontDialog::FontDialog(const LogFont& initial, uint32_t flags, int templateId)
    : Dialog(templateId), m_logFont(initial), m_flags(flags)
{
    // A weight of 700 or more counts as bold; a lighter one selects one of the two non-bold names.
    m_styleName = initial.weight >= 700 ? (initial.italic ? u"Bold Italic" : u"Bold")
                                        : (initial.italic ? u"Italic" : u"Regular");
    auto tmpl = std::make_shared<res::DialogTemplate>();
    // The caller's template is used only when the flag is set as well as the id. It is copied
    // below, so the merge doesn't alter the shared resource.
    const res::DialogTemplate* own =
        (templateId != 0 && (flags & FontFlags::EnableTemplate)) ? res::Dialog(templateId) : nullptr;
    if (own)
        *tmpl = *own;
    else {
        tmpl->id = 0;
        tmpl->caption = "Font";
        tmpl->cx = 240;
        tmpl->cy = 165;
        tmpl->flags = {"popup", "sysmenu", "modalframe"};
    }
    // Looks at the template's own controls, so these must stay in place until the merged list is
    // complete. A control the template already defines wins over the standard one with the same
    // id.
    auto has = [&](int id) {
        return std::any_of(tmpl->controls.begin(), tmpl->controls.end(),
                           [id](const res::ControlTemplate& c) { return c.id == id; });
    };
    std::vector<res::ControlTemplate> standard = StandardFontControls();
    std::vector<res::ControlTemplate> merged;
    for (res::ControlTemplate& c : standard)
        if (!has(c.id))
            merged.push_back(std::move(c));
    // The buttons are placed from the lower right corner, so they follow the size of a caller's
    // template. With the default 240 by 165, OK starts at x 128 and Cancel at x 183, which ends 7
    // units before the right edge.
    if (!has(IDOK))
        merged.push_back(FontDialogControl("button", IDOK, "OK", tmpl->cx - 112, tmpl->cy - 20, 50, 14,
                                           {"default", "tabstop"}));
    if (!has(IDCANCEL))
        merged.push_back(FontDialogControl("button", IDCANCEL, "Cancel", tmpl->cx - 57, tmpl->cy - 20, 50, 14,
                                           {"tabstop"}));
    // The standard controls come first in the tab order.
    merged.insert(merged.end(), tmpl->controls.begin(), tmpl->controls.end());
    tmpl->controls = std::move(merged);
    SetOwnTemplate(std::move(tmpl));
}

FontDialog::~FontDialog() = default;

bool FontDialog::OnInitDialog()
{
    using namespace FontControl;
    if (auto* face = GetDlgItemAs<ComboBox>(Face)) {
        const QStringList families = QFontDatabase::families();
        for (const QString& f : families)
            face->AddString(f.toStdU16String());
        // A face that isn't installed is put at the top of the list, so the font passed in can
        // still be shown and kept. An empty face leaves nothing selected.
        int at = face->FindStringExact(-1, m_logFont.face);
        if (at < 0 && !m_logFont.face.empty())
            at = face->InsertString(0, m_logFont.face);
        face->SetCurSel(at);
        face->SetText(m_logFont.face);
    }
    if (auto* style = GetDlgItemAs<ComboBox>(Style)) {
        for (const char16_t* s : kFontDialogStyleNames)
            style->AddString(s);
        int at = style->FindStringExact(-1, m_styleName);
        style->SetCurSel(at < 0 ? 0 : at);
    }
    if (auto* size = GetDlgItemAs<ComboBox>(SizeBox)) {
        for (int p : kFontDialogPointSizes)
            size->AddString(QString::number(p).toStdU16String());
        // Remembered so that CurrentLogFont and CheckSize can tell an untouched size from an
        // edited one. A size missing from the list, such as 13, has no selected entry but still
        // appears as text.
        m_startSizeText = PointsText(m_logFont.height, m_dpiY);
        int at = size->FindStringExact(-1, m_startSizeText);
        size->SetCurSel(at);
        size->SetText(m_startSizeText);
    }
    if (auto* b = GetDlgItemAs<Button>(StrikeOut))
        b->SetCheck(m_logFont.strikeOut ? 1 : 0);
    if (auto* b = GetDlgItemAs<Button>(Underline))
        b->SetCheck(m_logFont.underline ? 1 : 0);
    if (auto* color = GetDlgItemAs<ComboBox>(ColorBox)) {
        static const char16_t* const names[] = {u"Black", u"Maroon", u"Green", u"Olive", u"Navy", u"Purple",
                                                u"Teal",  u"Grey",   u"Silver", u"Red",  u"Lime", u"Yellow",
                                                u"Blue",  u"Fuchsia", u"Aqua",  u"White"};
        const std::vector<plat::Color>& colors = ListColors();
        int at = -1;
        for (size_t i = 0; i < colors.size(); ++i) {
            color->AddString(names[i]);
            color->SetItemData(int(i), colors[i]);
            if (colors[i] == m_color)
                at = int(i);
        }
        // A colour outside the sixteen gets an entry of its own at the end, with its value as item
        // data, so confirming without a change returns the same colour.
        if (at < 0) {
            at = color->AddString(u"Custom");
            color->SetItemData(at, m_color);
        }
        color->SetCurSel(at);
    }
    if (auto* script = GetDlgItemAs<ComboBox>(Script)) {
        script->AddString(u"Western");
        script->SetCurSel(0);
    }
    // The effects controls are hidden, not removed. CurrentLogFont and CurrentColor test the same
    // flag and then keep the stored effects and colour.
    if (!(m_flags & FontFlags::Effects))
        for (int id : {StrikeOut, Underline, EffectsGroup, ColorLabel, ColorBox})
            if (Window* w = GetDlgItem(id))
                w->Show(false);
    UpdateSample();
    return true;
}

// Starts from the stored font and replaces what the controls can supply, so fields without a
// control, and boxes that are empty or unreadable, keep their earlier values.
LogFont FontDialog::CurrentLogFont() const
{
    using namespace FontControl;
    LogFont lf = m_logFont;
    if (Window* face = GetDlgItem(Face)) {
        std::u16string f = face->GetText();
        // LogFont face names are limited to 31 characters plus a terminator, hence the cut.
        if (!f.empty())
            lf.face = f.substr(0, 31);
    }
    if (auto* style = GetDlgItemAs<ComboBox>(Style)) {
        const int at = style->GetCurSel();
        if (at >= 0) {
            // Index 3, for example, gives weight 700 with italic on, and index 1 gives 400 with
            // italic on.
            lf.weight = (at >= 2) ? 700 : 400;
            lf.italic = (at == 1 || at == 3) ? 1 : 0;
        }
    }
    if (Window* size = GetDlgItem(SizeBox)) {
        const std::u16string text = size->GetText();
        double points = 0;
        // An unchanged text keeps the exact original height. Without this test, -14 at 96 dpi
        // would show as "11" and come back as -15 though the user changed nothing.
        if (text != m_startSizeText && ReadPoints(text, points))
            lf.height = HeightOfPoints(points, m_dpiY);
    }
    if (m_flags & FontFlags::Effects) {
        if (auto* b = GetDlgItemAs<Button>(StrikeOut))
            lf.strikeOut = b->GetCheck() ? 1 : 0;
        if (auto* b = GetDlgItemAs<Button>(Underline))
            lf.underline = b->GetCheck() ? 1 : 0;
    }
    return lf;
}

Color FontDialog::CurrentColor() const
{
    auto* color = GetDlgItemAs<ComboBox>(FontControl::ColorBox);
    if (!color || !(m_flags & FontFlags::Effects))
        return m_color;
    const int at = color->GetCurSel();
    // Custom or listed, the colour comes from the item data, cut to its low 24 bits. With nothing
    // selected the stored colour stands.
    return at >= 0 ? Color(color->GetItemData(at)) & 0xFFFFFF : m_color;
}

void FontDialog::EnableStandardControls(bool enable)
{
    for (int id : StandardControlIds())
        if (Window* w = GetDlgItem(id))
            w->Enable(enable);
}

// Accepts a number above 0 and up to MaxPoints, read by the locale's rules. On failure points is
// left unchanged. The range test is written as a negated condition so that a NaN is refused too.
bool FontDialog::ReadPoints(const std::u16string& text, double& points)
{
    // A size is written plainly: no exponent.
    if (text.find_first_of(u"eE") != std::u16string::npos)
        return false;
    double value = 0;
    if (!ParseLocaleNumber(text, value) || !(value > 0 && value <= MaxPoints))
        return false;
    points = value;
    return true;
}

// Tells whether the size can be accepted and colours the box to match. The starting text passes
// without being parsed, which lets a font of height 0, whose box is empty, be confirmed.
bool FontDialog::CheckSize()
{
    Window* size = GetDlgItem(FontControl::SizeBox);
    if (!size || !size->Widget())
        return true;
    const std::u16string text = size->GetText();
    double points = 0;
    const bool reads = text == m_startSizeText || ReadPoints(text, points);
    QPalette palette = size->Widget()->palette();
    if (reads)
        palette = QPalette();
    else
        palette.setColor(QPalette::Base, detail::QC(RefusedColor));
    size->Widget()->setPalette(palette);
    return reads;
}

void FontDialog::OnOK()
{
    // A size that is no number keeps the dialog open, the box marked.
    if (!CheckSize()) {
        if (Window* size = GetDlgItem(FontControl::SizeBox))
            size->SetFocus();
        return;
    }
    m_logFont = CurrentLogFont();
    m_color = CurrentColor();
    if (auto* style = GetDlgItemAs<ComboBox>(FontControl::Style)) {
        const int at = style->GetCurSel();
        if (at >= 0)
            m_styleName = kFontDialogStyleNames[at % 4];
    }
    if ((m_flags & FontFlags::ForceFontExist) && m_logFont.face.empty())
        return; // a face is needed
    EndDialog(IDOK);
}

// Any notification from these controls refreshes the sample; a change in the size box also updates
// its marking. Other ids, such as OK and Cancel, go on to the base class.
bool FontDialog::OnCommand(int id, int code, Window* ctrl)
{
    using namespace FontControl;
    if (id == Face || id == Style || id == SizeBox || id == StrikeOut || id == Underline || id == ColorBox) {
        if (id == SizeBox)
            CheckSize();
        UpdateSample();
        return true;
    }
    return Dialog::OnCommand(id, code, ctrl);
}

void FontDialog::UpdateSample()
{
    Window* sample = GetDlgItem(FontControl::Sample);
    if (!sample)
        return;
    LogFont lf = CurrentLogFont();
    // Limits the height for the preview alone, whichever its sign: 72 points at 96 dpi is -96 and
    // is drawn at -72, while the font returned keeps -96.
    lf.height = std::clamp(lf.height, -72, 72);
    sample->SetFont(FontFromLogFont(lf));
}

} // namespace plat
