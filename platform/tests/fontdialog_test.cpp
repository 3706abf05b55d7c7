#include <gtest/gtest.h>

#include <string>

#include "platform/fontdialog/FontDialog.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"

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

} // namespace fontdialog_test
