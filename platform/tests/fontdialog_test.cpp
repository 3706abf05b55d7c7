#include <gtest/gtest.h>

#include <span>
#include <string>

#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/fontdialog/FontDialog.h"
#include "platform/res/Resources.h"
#include "platform/text/NumberText.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"

namespace fontdialog_test {

using namespace plat;

namespace {

const char* const kFontDialogTemplates = R"(
dialog 9301 "Own font" size 250 170 flags popup
  control check 9302 "Extra" 7 150 100 10 flags tabstop
end
)";

struct ModalHookReset {
    ~ModalHookReset() { Dialog::SetModalHook(nullptr); }
};

} // namespace

TEST(FontDialogs, ShowsTheStartFontAndAnswersTheChoice)
{
    ModalHookReset reset;
    LogFont lf;
    lf.face = u"DejaVu Sans";
    lf.height = -16; // 12 pt at 96 dpi
    lf.weight = 700;
    FontDialog dlg(lf, FontFlags::Effects | FontFlags::InitToLogFont);
    dlg.SetColor(Rgb(0, 0, 255));
    std::u16string face, style, size, color;
    Dialog::SetModalHook([&](Dialog& d) {
        face = d.GetDlgItem(FontControl::Face)->GetText();
        auto* s = d.GetDlgItemAs<ComboBox>(FontControl::Style);
        style = s->GetLBText(s->GetCurSel());
        size = d.GetDlgItem(FontControl::SizeBox)->GetText();
        auto* c = d.GetDlgItemAs<ComboBox>(FontControl::ColorBox);
        color = c->GetLBText(c->GetCurSel());
        s->SetCurSel(1); // Italic
        d.GetDlgItem(FontControl::SizeBox)->SetText(u"18");
        d.GetDlgItemAs<Button>(FontControl::StrikeOut)->SetCheck(1);
        d.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(face, u"DejaVu Sans");
    EXPECT_EQ(style, u"Bold");
    EXPECT_EQ(size, u"12");
    EXPECT_EQ(color, u"Blue");
    EXPECT_EQ(dlg.GetLogFont().height, -24);
    EXPECT_EQ(dlg.GetLogFont().weight, 400);
    EXPECT_EQ(dlg.GetLogFont().italic, 1);
    EXPECT_EQ(dlg.GetLogFont().strikeOut, 1);
    EXPECT_EQ(dlg.GetStyleName(), u"Italic");
    EXPECT_EQ(dlg.GetColor(), Rgb(0, 0, 255));
}

TEST(FontDialogs, AnUnchangedSizeKeepsTheStartHeightAndEffectsCanBeLeftOut)
{
    ModalHookReset reset;
    LogFont lf;
    lf.face = u"DejaVu Sans";
    lf.height = -13; // 9.75 pt shows as 10
    lf.underline = 1;
    FontDialog dlg(lf, FontFlags::InitToLogFont);
    bool effectsShown = true;
    Dialog::SetModalHook([&](Dialog& d) {
        effectsShown = d.GetDlgItem(FontControl::Underline)->IsShownFlag();
        d.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(effectsShown);
    EXPECT_EQ(dlg.GetLogFont().height, -13);
    EXPECT_EQ(dlg.GetLogFont().underline, 1); // not offered, so kept
}

TEST(FontDialogs, ProgramTemplateAddsItsControlsBesideTheStandardOnes)
{
    ModalHookReset reset;
    std::string error;
    ASSERT_TRUE(res::LoadText(kFontDialogTemplates, &error)) << error;
    FontDialog dlg(LogFont{}, FontFlags::EnableTemplate | FontFlags::Effects, 9301);
    bool extra = false, standard = false, disabled = false;
    std::u16string caption;
    Dialog::SetModalHook([&](Dialog& d) {
        extra = d.GetDlgItem(9302) != nullptr;
        standard = d.GetDlgItem(FontControl::Face) && d.GetDlgItem(IDOK) && d.GetDlgItem(IDCANCEL);
        caption = d.GetText();
        dynamic_cast<FontDialog&>(d).EnableStandardControls(false);
        disabled = true;
        for (int id : FontDialog::StandardControlIds())
            if (Window* w = d.GetDlgItem(id))
                disabled = disabled && !w->IsEnabled();
        d.OnCancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(extra);
    EXPECT_TRUE(standard);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(caption, u"Own font");
}

// A size is typed into the size box key by key and read by one rule in
// every locale, as the user's locale writes numbers: blanks before and after
// it, a grouping sign only between groups of three digits. A size of more
// than 0 and at most 1638 points is taken on OK; any other text ("12,5" under
// English numbers, "12.5" under German ones, "12abc", 0) marks the box as it
// is typed, and OK leaves the dialog open with the box marked and the font as
// it was. (The box was read with the C locale's numbers: "12,5" under German
// numbers, "12abc" or 0 kept the old size and closed the dialog.)
TEST(FontDialogs, ATypedSizeIsReadByTheOneNumberRuleInEveryLocale)
{
    ModalHookReset reset;
    struct Case {
        const char16_t* typed;
        int32_t height; // at 144 dpi: two pixels a point; 0: refused
    };
    const Case english[] = {{u"12.5", -25}, {u"20 ", -40},  {u" 9", -18},   {u"12,5", 0}, {u"12abc", 0},
                            {u"0", 0},      {u"2000", 0},   {u"1e1", 0},    {u"", 0}};
    const Case german[] = {{u"12,5", -25}, {u"20 ", -40}, {u" 9", -18}, {u"12.5", 0}, {u"12abc", 0}, {u"-3", 0}};
    constexpr Color Red = Rgb(255, 0, 0);
    struct FormatGuard {
        ~FormatGuard() { plat::SetUserNumberFormat(std::nullopt); }
    } restore;
    for (const bool german_ : {false, true}) {
        plat::SetUserNumberFormat(german_ ? NumberFormat{u',', u'.'} : NumberFormat{u'.', u','});
        for (const Case& c : german_ ? std::span<const Case>(german) : std::span<const Case>(english)) {
            SCOPED_TRACE(std::string(german_ ? "de_DE: \"" : "English: \"") +
                         QString::fromStdU16String(c.typed).toStdString() + "\"");
            LogFont lf;
            lf.face = u"DejaVu Sans";
            lf.height = -24; // 12 pt
            FontDialog dlg(lf, FontFlags::InitToLogFont);
            dlg.SetResolution(144);
            bool open = false;
            Color marked = 0;
            Dialog::SetModalHook([&](Dialog& d) {
                Window* box = d.GetDlgItem(FontControl::SizeBox);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->GetText(), u"12");
                auto background = [box] {
                    const QColor q = box->Widget()->palette().color(QPalette::Base);
                    return Rgb(q.red(), q.green(), q.blue());
                };
                box->SetFocus();
                box->SetText(u"");
                TypeText(box, c.typed);
                EXPECT_EQ(box->GetText(), c.typed);
                if (!c.height) {
                    EXPECT_EQ(background(), Red) << "marked as typed";
                }
                d.GetDlgItemAs<Button>(IDOK)->Click();
                open = d.Result() == 0;
                marked = background();
                if (open)
                    d.EndDialog(IDCANCEL);
            });
            const int result = dlg.DoModal();
            Dialog::SetModalHook(nullptr);
            if (c.height) {
                EXPECT_EQ(result, IDOK);
                EXPECT_NE(marked, Red);
                EXPECT_EQ(dlg.GetLogFont().height, c.height);
            } else {
                EXPECT_TRUE(open) << "the dialog closed with height " << dlg.GetLogFont().height;
                EXPECT_EQ(marked, Red);
                EXPECT_EQ(dlg.GetLogFont().height, -24);
            }
        }
    }
}

} // namespace fontdialog_test
