#include <gtest/gtest.h>

#include <string>

#include "foundation/tests/EnglishNumbers.h"
#include "platform/draw/DC.h"
#include "platform/menu/PopupMenu.h"
#include "platform/os/Files.h"
#include "platform/pointer/Pointer.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportHeaderWin.h"
#include "reports/CReportImageData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportTypeWin.h"
#include "reports/tests/ReportsFixture.h"

namespace header_window_test {


struct HeaderHost {
    plat::Window top;
    CReportModel model;
    CReportTypeData* type = nullptr;
    CReportHeaderData* header = nullptr;
    CReportTypeWin win{0};
    CReportHeaderWin* view = nullptr;
    explicit HeaderHost(uint8_t flags = 0x0B)
    {
        top.CreateTopLevel(u"header", {0, 0, 900, 700});
        type = model.AddReport(CStr(u"R"));
        header = type->AddHeaderItem();
        // A new header runs from 0.75 to 7.75 inches (centre 4.25).
        header->SetFlags(flags);
        header->SetLogoShown(true);
        header->GetLogo()->SetRect(75, 25, 274, 74, false);
        win.AttachTo(type);
        win.CreateTypeWindow(CStr(u"head"), {0, 0, 850, 600}, &top);
        view = dynamic_cast<CReportHeaderWin*>(win.GetHeaderView());
    }
    ~HeaderHost()
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::PopupMenu::SetTrackHandler(nullptr);
        plat::SetMessageBoxHook(nullptr);
    }
    CReportDataItemViewBase* Part(const CReportDataItemBase* item) const { return view->FindPart(item); }
    SReportRect RectOf(const CReportDataItemBase* item) const { return item->GetRect(); }
};


TEST(HeaderWindow, PartsStackAndHiddenPartsLeaveNoGap)
{
    HeaderHost h;
    ASSERT_NE(h.view, nullptr);
    EXPECT_EQ(h.view->GetPartCount(), int(h.header->GetSubItems().size()));
    CReportDataItemBase* logo = h.header->GetLogo();
    CReportDataItemBase* title = h.header->GetTopText();
    CReportDataItemBase* note = h.header->GetNote();
    // The picture keeps its size and is centred in the header.
    const SReportRect lr = h.RectOf(logo);
    EXPECT_EQ(lr.right - lr.left, 199);
    EXPECT_EQ(lr.left, 75 + (700 - 199) / 2);
    EXPECT_EQ(lr.top, 25 + 2); // the header's top + the edge height
    // The title line follows 6 below it, the full width less the edges.
    const SReportRect tr = h.RectOf(title);
    EXPECT_EQ(tr.top, lr.bottom + 6);
    EXPECT_EQ(tr.left, 77);
    EXPECT_EQ(tr.right, 773);
    // A note with empty text takes no room and is not written out.
    EXPECT_EQ(h.RectOf(note).left, CReportHeaderWin::OutOfSight);
    std::u16string text;
    h.view->WriteText(text);
    EXPECT_EQ(text.find(u"NOTE-LINE"), std::u16string::npos);
    h.header->SetNoteLine(CStr(u"NOTE-LINE"));
    h.view->OnLinkNotify(0);
    EXPECT_NE(h.RectOf(note).left, CReportHeaderWin::OutOfSight);
    text.clear();
    h.view->WriteText(text);
    EXPECT_NE(text.find(u"NOTE-LINE"), std::u16string::npos);

    // Hiding the picture moves it out of sight and the title moves up.
    const int32_t titleTop = h.RectOf(title).top;
    h.header->SetLogoShown(false);
    h.view->OnLinkNotify(0);
    EXPECT_EQ(h.RectOf(logo).left, CReportHeaderWin::OutOfSight);
    EXPECT_EQ(h.RectOf(title).top, 27);
    EXPECT_LT(h.RectOf(title).top, titleTop);
    // The header's height follows its parts.
    h.view->FitToContent();
    EXPECT_EQ(h.header->GetRect().bottom - h.header->GetRect().top + 1, h.view->ArrangeParts());
}

// A header filled as a sample report fills it: every part's window is as
// high as what it draws (a label longer than its column shown whole on one
// line, its column taking the room the value columns spare), the parts keep
// apart, and the header window, lying over them, holds them all
// so that its frame runs around them rather than through their texts.
TEST(HeaderWindow, PartsTakeTheHeightOfTheirTextsAndTheHeaderWindowHoldsThem)
{
    HeaderHost h;
    ASSERT_NE(h.view, nullptr);
    h.header->SetProgramCell(CStr(u"palisor"));
    h.header->SetPageCell(1);
    h.header->SetSampleCell(CStr(u"S-12"), CStr(u"Sample:"));
    h.header->SetInfoCells(CStr(u"Operator:"), CStr(u"Lee"));
    h.header->SetInfoCells(CStr(u"Submitter:"), CStr(u"Lab 3"));
    h.header->AddInfoPair(CStr(u"Started:"), CStr(u"01/02/26 10:00:00"));
    h.header->AddInfoPair(CStr(u"Analysis gas:"), CStr(u"Hydrogen"));
    h.header->AddInfoPair(CStr(u"Completed:"), CStr(u"01/02/26 11:00:00"));
    h.header->AddInfoPair(CStr(u"Analysis temperature:"), CStr(u"323.1 K"));
    h.header->SetNoteLine(CStr(u"reduced twice"));
    h.win.Relayout();
    EXPECT_TRUE(plat::SaveScreenshot(h.top, plat::TempFolder() + "header_window_parts.png"));

    const plat::Rect header = h.view->GetItemWindow()->GetRect();
    int tables = 0;
    plat::Rect above;
    for (int i = 0; i < h.view->GetPartCount(); ++i) {
        CReportDataItemViewBase* part = h.view->GetPart(i);
        if (part->GetItem()->GetRect().left == CReportHeaderWin::OutOfSight)
            continue;
        SCOPED_TRACE(i);
        const plat::Rect r = part->GetItemWindow()->GetRect();
        EXPECT_GE(r.top, above.bottom) << "below the part before";
        above = r;
        EXPECT_TRUE(r.left >= header.left && r.top >= header.top && r.right <= header.right &&
                    r.bottom <= header.bottom);
        auto* table = dynamic_cast<CReportTableWin*>(part);
        if (!table || table->GetRowsPerBlock() == 0)
            continue;
        ++tables;
        int rows = 0;
        for (int line = 0; line < table->GetRowsPerBlock(); ++line)
            rows += table->RowLineHeight(line);
        EXPECT_LE(rows, table->ItemClientRect().Height());
    }
    EXPECT_GE(tables, 3); // the program, sample and information tables
    // The long label takes one line, as the other rows do, and is drawn
    // whole inside its cell.
    auto* info = dynamic_cast<CReportTableWin*>(h.view->FindPart(h.header->GetInfoTable()));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->RowLineHeight(1), info->RowLineHeight(0));
    std::vector<CReportTableWin::SDrawnText> trace;
    info->SetDrawTrace(&trace);
    plat::Image image(1000, 300, 0xFFFFFF);
    image.SetDpi(96, 96);
    plat::DC dc(image);
    info->RecalcLayout(&dc);
    info->DrawTable(dc);
    info->SetDrawTrace(nullptr);
    int labels = 0;
    for (const auto& d : trace)
        if (d.text == u"Analysis temperature:") {
            ++labels;
            EXPECT_FALSE(d.wrapped);
            EXPECT_GE(d.ink.left, d.cell.left);
            EXPECT_LE(d.ink.right, d.cell.right);
        }
    EXPECT_EQ(labels, 1);
}

TEST(HeaderWindow, PageCellTakesThePageNumbers)
{
    HeaderHost h;
    ASSERT_NE(h.view, nullptr);
    h.view->SetPageNumber(0, 0);
    EXPECT_EQ(h.view->GetPageCell(), CStr(u"Page 1"));
    h.view->SetPageNumber(1, 3);
    EXPECT_EQ(h.view->GetPageCell(), CStr(u"Page 2 of 3"));
    IReportHeaderPageCell* cell = h.view;
    cell->SetPageCellText(CStr(u"x"));
    EXPECT_EQ(cell->GetPageCellText(), CStr(u"x"));
}

TEST(HeaderWindow, DialogSetsTheTitleAndCentresThePicture)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    HeaderHost h;
    ASSERT_NE(h.view, nullptr);
    bool fileEnabledAfterUntick = true;
    std::u16string presetWidth;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        presetWidth = d.GetDlgItem(CRSHeaderDialog::WidthEdit)->GetText();
        auto* picture = d.GetDlgItemAs<plat::Button>(CRSHeaderDialog::PictureCheck);
        picture->Click(); // off: the picture fields are disabled
        fileEnabledAfterUntick = d.GetDlgItem(CRSHeaderDialog::FileEdit)->IsEnabled();
        picture->Click();
        d.GetDlgItem(CRSHeaderDialog::TitleEdit)->SetText(u"Pore study");
        d.GetDlgItem(CRSHeaderDialog::WidthEdit)->SetText(u"2.0");
        d.GetDlgItem(CRSHeaderDialog::HeightEdit)->SetText(u"0.5");
        d.OnOK();
    });
    ASSERT_TRUE(h.view->EditHeader());
    EXPECT_EQ(presetWidth, u"1.99"); // (right - left) / 100
    EXPECT_FALSE(fileEnabledAfterUntick);
    EXPECT_EQ(h.header->GetTopText()->GetText(), CStr(u"Pore study"));
    EXPECT_TRUE(h.header->IsTopTextShown());
    // 2.0 inches centred 4.25 inches from the left: 3.25 to 5.25 inches.
    const SReportRect r = h.header->GetLogo()->GetRect();
    EXPECT_EQ(r.left, 325);
    EXPECT_EQ(r.right, 525);
    EXPECT_EQ(r.bottom - r.top, 50);

    // A width that is no number keeps the dialog open with a message.
    int messages = 0;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest&) {
        ++messages;
        return plat::MsgAnswer::Ok;
    });
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        d.GetDlgItem(CRSHeaderDialog::WidthEdit)->SetText(u"wide");
        d.OnOK();
        d.OnCancel();
    });
    EXPECT_FALSE(h.view->EditHeader());
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(h.header->GetLogo()->GetRect().left, 325);

    // Without the title line the header text stays, the line is hidden.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        d.GetDlgItemAs<plat::Button>(CRSHeaderDialog::TitleCheck)->Click();
        d.OnOK();
    });
    ASSERT_TRUE(h.view->EditHeader());
    EXPECT_FALSE(h.header->IsTopTextShown());
    EXPECT_EQ(h.RectOf(h.header->GetTopText()).left, CReportHeaderWin::OutOfSight);
}

TEST(HeaderWindow, ContextMenuOnlyForInteractiveHeadersAndCopyWritesTheText)
{
    HeaderHost live;
    ASSERT_NE(live.view, nullptr);
    std::vector<int> ids;
    plat::PopupMenu::SetTrackHandler([&](plat::MenuHandle menu) {
        for (int i = 0; i < menu.ItemCount(); ++i)
            ids.push_back(menu.ItemId(i));
        return CReportHeaderWin::CmdCopyHeader;
    });
    plat::SetClipboardText(u"");
    live.view->OnMouseUp({5, 5}, 2);
    EXPECT_EQ(ids, (std::vector<int>{CReportHeaderWin::CmdEditHeader, CReportHeaderWin::CmdCopyHeader}));
    std::u16string expected;
    live.view->WriteText(expected);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(plat::GetClipboardText(), expected);

    // The wheel over the header does nothing and goes no further.
    EXPECT_TRUE(plat::SendWheel(live.view, {5, 5}, -240));

    HeaderHost plain(0x03);
    ASSERT_NE(plain.view, nullptr);
    ids.clear();
    plain.view->OnMouseUp({5, 5}, 2);
    EXPECT_TRUE(ids.empty());
}

} // namespace header_window_test
