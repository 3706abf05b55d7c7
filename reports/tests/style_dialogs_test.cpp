/*
 * Drives the dialogs for report fonts, default styles and graph curves through the modal hook and
 * checks what ends up in the records and style files. Each test installs a hook that reads the
 * controls, changes them and closes the dialog, then calls the function that opens it and compares
 * the results. Two guard objects come first in each test: one clears the hooks, the other points
 * the font and curve styles at temporary files. Both styles are also held in memory for the whole
 * process, so they must be reset whenever their files change hands.
 */
#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"

#include <cstdio>
#include <fstream>

#include "platform/choosers/ColorChooser.h"
#include "platform/fontdialog/FontDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRSGraphCurveDlg.h"
#include "reports/CReportFont.h"
#include "reports/CRptDefStyleDialog.h"
#include "reports/CRptFontDialog.h"
#include "reports/DefaultCurveStyle.h"

namespace style_dialogs_test {

namespace {

// Clears the process-wide hooks when a test ends, even after a failed ASSERT returned early. A
// hook left behind would refer to locals that no longer exist.
struct StyleDialogHooks {
    ~StyleDialogHooks()
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
        plat::SetColorChooserHandler(nullptr);
    }
};

// Style and curve files in the test folder, read afresh.
struct StyleFiles {
    // Must stay the first member: members are initialised in order of declaration and both paths
    // are built from it. It is also destroyed last, after the destructor body has removed the
    // files.
    OsTempFolder folder; // of this process alone: test programs run side by side
    std::string fonts = folder.Path("style_dialog_font.dta");
    std::string curves = folder.Path("style_dialog_curve.dta");
    StyleFiles()
    {
        // Files go first, then the paths are set and the memory copies reset, so the next read
        // finds no file and starts from the defaults.
        std::remove(fonts.c_str());
        std::remove(curves.c_str());
        CReportFontTable::SetStyleFilePath(fonts);
        CReportFontTable::ResetForTesting();
        SetCurveStyleFilePath(curves);
        ResetDefaultCurveStyleForTesting();
    }
    // Resets the styles as well as the paths, or values read from this test's files would stay in
    // memory for the next test.
    ~StyleFiles()
    {
        CReportFontTable::SetStyleFilePath("");
        CReportFontTable::ResetForTesting();
        SetCurveStyleFilePath("");
        ResetDefaultCurveStyleForTesting();
        std::remove(fonts.c_str());
        std::remove(curves.c_str());
    }
};

// Builds a font that uses its own record instead of a shared entry. SetOwn comes before the field
// assignments, so that these have the last word.
CReportFont OwnFont(uint8_t style, int32_t size)
{
    CReportFont f;
    f.SetOwn();
    f.m_own.face = CStr(u"Arial");
    f.m_own.size = size;
    f.m_own.style = style;
    return f;
}

// Returns an empty text for a missing control and for a box with nothing selected, so LBText is
// never asked for a negative index.
std::u16string ComboText(plat::Dialog& d, int id)
{
    auto* c = d.GetDlgItemAs<plat::ComboBox>(id);
    return c && c->GetCurSel() >= 0 ? c->GetLBText(c->GetCurSel()) : std::u16string();
}

// False for a missing control as well as for a disabled one; tests pair it with checks that expect
// true.
bool Enabled(plat::Dialog& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsEnabled(); }

} // namespace

TEST(ReportFontDialog, OpensWithTheRecordsStyleAndStoresTheChoice)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    CReportFont font = OwnFont(CReportFont::Italic | CReportFont::AutoColor, 14);
    std::u16string style, size;
    bool sharedBox = true, faceEnabled = false;
    // The opening state is copied out before anything is changed, since the controls cannot be
    // read once the dialog has closed.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        style = ComboText(d, plat::FontControl::Style);
        size = d.GetDlgItem(plat::FontControl::SizeBox)->GetText();
        sharedBox = d.GetDlgItemAs<plat::Button>(CRptFontDialog::SharedBox)->GetCheck() != 0;
        faceEnabled = Enabled(d, plat::FontControl::Face);
        d.GetDlgItemAs<plat::ComboBox>(plat::FontControl::Style)->SetCurSel(3); // Bold Italic
        d.GetDlgItem(plat::FontControl::SizeBox)->SetText(u"24");
        d.GetDlgItemAs<plat::Button>(plat::FontControl::Underline)->SetCheck(1);
        auto* colors = d.GetDlgItemAs<plat::ComboBox>(plat::FontControl::ColorBox);
        // The font's colour value has red in its lowest byte, so pure red is expected as 0x0000FF
        // below.
        colors->SetCurSel(9); // red
        d.OnOK();
    });
    ASSERT_TRUE(EditItemFont(font, nullptr));
    EXPECT_EQ(style, u"Italic");
    // Points are pixels times 72 / 96: 13 gives 9.75, shown as 10. The other way round, 24 points
    // make 32 pixels.
    EXPECT_EQ(size, u"10"); // -13 pixels at 96 dpi
    EXPECT_FALSE(sharedBox);
    EXPECT_TRUE(faceEnabled);
    // Bold and Italic come from the style list and Underline from its own box. AutoColor was set
    // before and stays set, although a colour was picked.
    EXPECT_EQ(font.m_own.style, CReportFont::Bold | CReportFont::Italic | CReportFont::Underline | CReportFont::AutoColor);
    EXPECT_EQ(font.m_own.size, SizeFromHeight(-32, 96)); // 24 pt
    EXPECT_EQ(font.m_own.face, CStr(u"Arial"));         // the face was left as shown
    EXPECT_EQ(font.GetColor(), 0x0000FFu);
}

// The shared box writes to the record as soon as it is clicked, so Cancel returns false and still
// leaves m_shared at 1. The second half opens the dialog on a font that is already shared.
TEST(ReportFontDialog, SharedBoxActsAtOnceAndSurvivesCancel)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    CReportFont font = OwnFont(0, 14);
    bool disabledAfterTick = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* box = d.GetDlgItemAs<plat::Button>(CRptFontDialog::SharedBox);
        box->Click();
        disabledAfterTick = !Enabled(d, plat::FontControl::Face) && !Enabled(d, plat::FontControl::SizeBox);
        d.OnCancel();
    });
    EXPECT_FALSE(EditItemFont(font, nullptr));
    EXPECT_TRUE(disabledAfterTick);
    EXPECT_EQ(font.m_shared, 1);

    // Shared: the standard controls start disabled; OK keeps it shared and
    // takes the shared entry's colour bytes.
    font.m_index = 2;
    // The colour of shared entry 2 is changed in memory to values the font does not get from
    // anywhere else, so finding 10 and 30 in its own record proves the copy.
    CReportFontTable::GetForEdit(2).red = 10;
    CReportFontTable::GetForEdit(2).blue = 30;
    bool startDisabled = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        startDisabled = !Enabled(d, plat::FontControl::Style);
        d.OnOK();
    });
    EXPECT_TRUE(EditItemFont(font, nullptr));
    EXPECT_TRUE(startDisabled);
    EXPECT_EQ(font.m_shared, 1);
    EXPECT_EQ(font.m_own.red, 10);
    EXPECT_EQ(font.m_own.blue, 30);
    // Only the colour is taken over from the shared entry; the record's own size survives for the
    // day sharing is switched off.
    EXPECT_EQ(font.m_own.size, 14);
}

// OK with a size that does not read leaves the dialog open; a Cancel after
// it leaves the record's style, size and face as they were.
TEST(ReportFontDialog, ARefusedSizeThenCancelLeavesTheRecordAsItWas)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    CReportFont font = OwnFont(CReportFont::Italic, 14);
    bool stayedOpen = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        // A valid style is chosen along with the bad size, to prove that a refused OK does not
        // store the fields that would have passed.
        d.GetDlgItemAs<plat::ComboBox>(plat::FontControl::Style)->SetCurSel(2); // Bold
        d.GetDlgItem(plat::FontControl::SizeBox)->SetText(u"12abc");
        d.OnOK();
        // A result of 0 means that no end code has been set, so the dialog is still running and
        // Cancel can follow.
        stayedOpen = d.Result() == 0;
        d.OnCancel();
    });
    EXPECT_FALSE(EditItemFont(font, nullptr));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(font.m_own.style, CReportFont::Italic);
    EXPECT_EQ(font.m_own.size, 14);
    EXPECT_EQ(font.m_own.face, CStr(u"Arial"));
}

// Goes through three outcomes of Save: stored, refused for a bad width, and failed because a file
// cannot be written. The message list is shared by all of them, so its size is meaningful only if
// the earlier steps added nothing or it was cleared.
TEST(ReportDefaultStyles, SaveStoresTheCurveStyleAndReportsFailures)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    std::vector<std::u16string> messages;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        messages.push_back(r.text);
        return plat::MsgAnswer::Ok;
    });
    std::u16string firstRow, lineShown;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& dlg = dynamic_cast<CRptDefStyleDialog&>(d);
        firstRow = dlg.GetFontList()->GetItemText(0, 0);
        EXPECT_TRUE(dlg.GetFontList()->IsItemSelected(0));
        lineShown = d.GetDlgItem(CRptDefStyleDialog::LineWidth)->GetText();
        d.GetDlgItem(CRptDefStyleDialog::LineWidth)->SetText(u"3");
        d.GetDlgItem(CRptDefStyleDialog::FrameWidth)->SetText(u"4");
        // Row 0 stands for no pattern and is stored as -1, the middle value of the saved style
        // expected below.
        d.GetDlgItemAs<plat::ComboBox>(CRptDefStyleDialog::FillPattern)->SetCurSel(0);
        d.GetDlgItemAs<plat::Button>(CRptDefStyleDialog::SaveClose)->Click();
    });
    EXPECT_TRUE(RunDefaultStyleDialog(nullptr));
    EXPECT_EQ(firstRow, u"Report title");
    EXPECT_EQ(lineShown, u"2");
    EXPECT_TRUE(messages.empty());
    // Drops the copy in memory, so that the values compared next must come from the file.
    ResetDefaultCurveStyleForTesting();
    SDefaultCurveStyle saved;
    GetDefaultCurveStyle(saved);
    EXPECT_EQ(saved, (SDefaultCurveStyle{3, -1, 4}));

    // A width of 0 is refused with the range message; the dialog stays open.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        d.GetDlgItem(CRptDefStyleDialog::LineWidth)->SetText(u"0");
        d.GetDlgItemAs<plat::Button>(CRptDefStyleDialog::SaveClose)->Click();
        EXPECT_TRUE(d.IsCreated());
        // A refused save leaves the dialog open, so the hook has to end it itself.
        d.EndDialog(8);
    });
    RunDefaultStyleDialog(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Enter an integer between 1 and 9.");

    // Unwritable files: 2767, 2768 or 2769 and the dialog stays open.
    const std::string nowhere = ::testing::TempDir() + "no_such_folder/x.dta";
    // Each file fails alone and then both together. Every round expects exactly one message, so a
    // double failure has a text of its own instead of two boxes.
    struct Case {
        bool fontsFail, curvesFail;
        std::u16string text;
    } cases[] = {{true, false, u"The report font styles could not be saved."},
                 {false, true, u"The default curve style could not be saved."},
                 {true, true, u"Neither the report font styles nor the default curve style could be saved."}};
    for (const Case& c : cases) {
        messages.clear();
        // Both paths are set in every round, because the round before may have left one pointing
        // at the missing folder.
        CReportFontTable::SetStyleFilePath(c.fontsFail ? nowhere : files.fonts);
        SetCurveStyleFilePath(c.curvesFail ? nowhere : files.curves);
        bool open = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            d.GetDlgItemAs<plat::Button>(CRptDefStyleDialog::SaveClose)->Click();
            open = d.IsCreated();
            d.EndDialog(8);
        });
        RunDefaultStyleDialog(nullptr);
        EXPECT_TRUE(open);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.text);
    }
}

// Font changes act on the shared table at once, but closing without saving brings the old table
// back. Some pairs of the fill pattern mapping are checked at the end.
TEST(ReportDefaultStyles, ChangedFontsAreDroppedOnClose)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    const int32_t before = CReportFontTable::Get(1).size;
    std::u16string style;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        // The same hook serves two dialogs. The click on the font button opens the font dialog
        // from within this call, so the hook is entered again, and the template id tells the two
        // apart.
        if (d.TemplateId() == CRptDefStyleDialog::TemplateId) {
            d.GetDlgItemAs<plat::Button>(CRptDefStyleDialog::ChangeFont)->Click();
            // 36 points at 96 dpi are 36 * 96 / 72 = 48 pixels, given as a negative height.
            EXPECT_EQ(CReportFontTable::Get(1).size, SizeFromHeight(-48, 96)); // changed in memory
            d.GetDlgItemAs<plat::Button>(CRptDefStyleDialog::CloseButton)->Click();
            return;
        }
        style = ComboText(d, plat::FontControl::Style);
        d.GetDlgItem(plat::FontControl::SizeBox)->SetText(u"36");
        d.OnOK();
    });
    RunDefaultStyleDialog(nullptr);
    // The style text is filled only by the font dialog's branch, so this shows that the second
    // dialog did open.
    EXPECT_FALSE(style.empty());
    EXPECT_EQ(CReportFontTable::Get(1).size, before);
    // Rows and pattern numbers run in different orders, so no fixed offset links them: row 4 is
    // pattern 3, while pattern 1 is row 6. Rows 0 and 7 both mean -1, and pattern 9 falls back to
    // row 0.
    EXPECT_EQ(FillIndexToPattern(0), -1);
    EXPECT_EQ(FillIndexToPattern(7), -1);
    EXPECT_EQ(FillIndexToPattern(4), 3);
    EXPECT_EQ(FillPatternToIndex(9), 0);
    EXPECT_EQ(FillPatternToIndex(1), 6);
}

// The curve starts as bars with the default fill switched on. That keeps the fill controls
// disabled although bars can be filled, and leaves only the default fill box enabled.
TEST(CurveDialog, EnablingFollowsDrawTypeAndWidth)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    CRSGraphCurveData curve;
    curve.m_drawType = 0; // bars
    curve.m_defaultFill = 1;
    curve.m_defaultWidth = 0;
    curve.m_penWidth = 1;
    curve.m_fillPattern = 4;
    struct Seen {
        bool fill, fillColor, defaultFill, lineStyle;
    } bars{}, linesWidth1{}, linesWidth2{};
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& dlg = dynamic_cast<CRSGraphCurveDlg&>(d);
        // Takes a snapshot of the four controls. It is called after each change, since the states
        // can no longer be read once the dialog is closed.
        auto seen = [&] {
            return Seen{Enabled(d, CRSGraphCurveDlg::FillPattern), Enabled(d, CRSGraphCurveDlg::FillColorButton),
                        Enabled(d, CRSGraphCurveDlg::UseDefaultFill), Enabled(d, CRSGraphCurveDlg::LineStyle)};
        };
        bars = seen();
        EXPECT_EQ(ComboText(d, CRSGraphCurveDlg::FillPattern), u"Cross");
        d.GetDlgItemAs<plat::ComboBox>(CRSGraphCurveDlg::DrawType)->SetCurSel(1); // lines
        // The hook changes controls from code, so it asks for the update itself before looking at
        // the new state.
        dlg.UpdateEnabling();
        linesWidth1 = seen();
        d.GetDlgItem(CRSGraphCurveDlg::PenWidth)->SetText(u"2");
        dlg.UpdateEnabling();
        linesWidth2 = seen();
        d.GetDlgItem(CRSGraphCurveDlg::Title)->SetText(u"Adsorption");
        d.GetDlgItemAs<plat::ComboBox>(CRSGraphCurveDlg::FillPattern)->SetCurSel(0);
        d.OnOK();
    });
    EXPECT_EQ(EditCurve(curve, nullptr), plat::IDOK);
    EXPECT_FALSE(bars.fill);
    EXPECT_FALSE(bars.fillColor);
    EXPECT_TRUE(bars.defaultFill);
    EXPECT_FALSE(bars.lineStyle);
    // Lines turn the picture round: the line style becomes available at width 1 and the default
    // fill box is disabled.
    EXPECT_TRUE(linesWidth1.lineStyle);
    EXPECT_FALSE(linesWidth1.defaultFill);
    EXPECT_FALSE(linesWidth2.lineStyle); // dashed only at width 1
    EXPECT_EQ(curve.m_title, CStr(u"Adsorption"));
    EXPECT_EQ(curve.m_drawType, 1);
    EXPECT_EQ(curve.m_penWidth, 2);
    EXPECT_EQ(curve.m_fillPattern, -1);
}

// Tries the first value below and the first above the range. Each is refused with one message, the
// dialog stays open, and Cancel leaves the old width of 3.
TEST(CurveDialog, PenWidthOutsideOneToNineIsRefused)
{
    StyleDialogHooks hooks;
    StyleFiles files;
    int messages = 0;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest&) {
        ++messages;
        return plat::MsgAnswer::Ok;
    });
    // Records the calls an owner gets: the dialog's address when it opens and null when it is
    // gone. Two dialogs therefore make four entries.
    struct OwnerRecord : IModalDialogOwner {
        std::vector<plat::Dialog*> seen;
        void SetOpenModalDialog(plat::Dialog* d) override { seen.push_back(d); }
        plat::Window* GetModalDialogParent() override { return nullptr; }
    } owner;
    for (const char16_t* width : {u"0", u"10"}) {
        CRSGraphCurveData curve;
        curve.m_penWidth = 3;
        bool stayed = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            // The limit on typed characters is lifted first, so that the two characters of "10"
            // reach the range check.
            d.GetDlgItemAs<plat::Edit>(CRSGraphCurveDlg::PenWidth)->SetLimitText(0); // as if pasted
            d.GetDlgItem(CRSGraphCurveDlg::PenWidth)->SetText(width);
            d.OnOK();
            stayed = d.IsCreated();
            d.OnCancel();
        });
        EXPECT_EQ(EditCurve(curve, &owner), plat::IDCANCEL);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(curve.m_penWidth, 3);
    }
    EXPECT_EQ(messages, 2);
    // An ASSERT, because the lines after it index the vector and must not run when it is shorter.
    ASSERT_EQ(owner.seen.size(), 4u);
    EXPECT_NE(owner.seen[0], nullptr);
    EXPECT_EQ(owner.seen[1], nullptr);
}

} // namespace style_dialogs_test
