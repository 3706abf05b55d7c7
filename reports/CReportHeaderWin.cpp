/*
 * Shows a report header as a frame window that lies over one view per sub-item, and lays out,
 * prints, copies and edits what those views show. Link notifications drop views whose sub-item is
 * gone and create the missing ones once the window exists, then stack them from top to bottom.
 * Layout, paging, printing and text output all walk the same list of parts, so its order is the
 * order on screen and in the text. Paging has to run before printing, because a part prints on a
 * page only if it has a slice there. The dialog at the end works on its own copies, and the header
 * changes only after it closes with OK.
 */
#include "reports/CReportHeaderWin.h"
#include "reports/CReportTableWin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/ShownNumber.h"
#include "foundation/Format.h"
#include "platform/res/Resources.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/MessageBox.h"
#include "platform/winstack/WindowStack.h"
#include "reports/CRptRichEditCtrl.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportImageData.h"
#include "reports/CReportImageWin.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CRptFontDialog.h"

CReportHeaderWin::CReportHeaderWin() = default;

// The part windows were created under m_parent as siblings of this window, so destroying this
// window does not take them along. They go first, with their views.
CReportHeaderWin::~CReportHeaderWin()
{
    m_parts.clear();
    Destroy();
}

// Gives null when no item is attached or the item is of another class, so callers test the result
// before using it.
CReportHeaderData* CReportHeaderWin::GetHeader() const { return dynamic_cast<CReportHeaderData*>(GetItem()); }

CReportDataItemViewBase* CReportHeaderWin::GetPart(int index) const
{
    return index >= 0 && index < int(m_parts.size()) ? m_parts[size_t(index)].view.get() : nullptr;
}

// A null item finds nothing. Without that test it would match the first view that has lost its own
// item.
CReportDataItemViewBase* CReportHeaderWin::FindPart(const CReportDataItemBase* item) const
{
    for (const Part& p : m_parts)
        if (item && p.view->GetItem() == item)
            return p.view.get();
    return nullptr;
}

// --- item view ---------------------------------------------------------------------

void CReportHeaderWin::OnLinkNotify(unsigned long hint)
{
    HandleLinkHint(hint);
    // Views whose item is gone are dropped before the early return below, so this happens even
    // while no window exists.
    m_parts.erase(std::remove_if(m_parts.begin(), m_parts.end(), [](const Part& p) { return !p.view->GetItem(); }),
                  m_parts.end());
    // Parts need the parent window, which CreateItemWindow stores. Notifications that come earlier
    // stop here, and a later one builds the parts.
    CReportHeaderData* header = GetHeader();
    if (!header || !IsCreated() || !m_parent)
        return;
    // The parts of a header carry no names of their own, so a part's window
    // is found by the sub-item it shows.
    for (const auto& sub : header->GetSubItems()) {
        // Notifications come repeatedly; a sub-item that already has a view keeps it and gets no
        // second one.
        if (FindPart(sub.get()))
            continue;
        std::unique_ptr<CReportDataItemViewBase> view =
            CReportDataItemViewBase::CreateItemView(sub->GetKind(), sub->GetName());
        if (!view)
            continue;
        // The plain pointer is taken before the view is moved into the list. It stays valid, since
        // moving the unique_ptr does not move the view itself.
        CReportDataItemViewBase* v = view.get();
        // (the header lays its tables out beside and below each other)
        if (auto* table = dynamic_cast<CReportTableWin*>(v))
            table->SetPartOfAnotherItem();
        m_parts.push_back({std::move(view), sub->GetName()});
        // With no known screen resolution the part works at 96 dots per inch, so its pixel
        // conversions never start from zero.
        v->SetScreenResolution(ScreenDpiX() > 0 ? ScreenDpiX() : 96, ScreenDpiY() > 0 ? ScreenDpiY() : 96);
        v->AttachTo(sub.get());
        v->StoreItemRect();
        v->CreateItemWindow(sub.get(), m_parent);
        v->OnLinkNotify(NReportHint::All);
    }
    ArrangeParts();
    // Comes after the loop, so that windows created there also end up below the header window.
    RaiseAboveParts();
}

void CReportHeaderWin::RaiseAboveParts()
{
    // The header window lies over its parts (it takes their mouse clicks).
    if (IsCreated() && m_parent)
        plat::RaiseAmongSiblings(this);
}

void CReportHeaderWin::OnRectChanged()
{
    // The base class runs first; the parts are then placed again from the header's current
    // rectangle. Moving and resizing below follow the same pattern.
    CReportDataItemViewBase::OnRectChanged();
    ArrangeParts();
}

void CReportHeaderWin::OnMoved()
{
    CReportDataItemViewBase::OnMoved();
    ArrangeParts();
}

void CReportHeaderWin::OnResized()
{
    CReportDataItemViewBase::OnResized();
    ArrangeParts();
}

bool CReportHeaderWin::CreateItemWindow(CReportDataItemBase* item, plat::Window* parent)
{
    m_parent = parent;
    PrepareCreate(item, parent);
    plat::Rect r = GetPixelRect();
    int sx = 0, sy = 0;
    // The item's rectangle does not know about scrolling, while a child window is placed in the
    // visible area. Scrolled right by 100, a header at left 40 gets its window at -60.
    if (m_typeWin)
        m_typeWin->GetScrollPos(sx, sy);
    r = {r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
    if (!CreateChild(parent, NextReportControlId(), r))
        return false;
    SetText(GetName().Text());
    OnItemCreate();
    // The header takes wheel turns and does nothing with them.
    if (m_wheelIgnored.Attach(this))
        m_wheelIgnored.onWheel = [](const plat::WheelTurn&) { return true; };
    return true;
}

// The height comes from stacking the parts, which places them as a side effect. The width is taken
// from the header's present rectangle.
void CReportHeaderWin::FitToContent()
{
    CReportHeaderData* header = GetHeader();
    if (!header)
        return;
    const int32_t height = ArrangeParts();
    const SReportRect& r = header->GetRect();
    // The header's own height only: its parts keep the sizes just given.
    header->CReportDataItemBase::SetSize(r.right - r.left + 1, height, false);
}

plat::Size CReportHeaderWin::GetPixelSize(plat::Size available) const
{
    CReportHeaderData* header = GetHeader();
    // The conversion to pixels needs a header and a positive resolution; without them the base
    // class answers.
    if (!header || ScreenDpiX() <= 0 || ScreenDpiY() <= 0)
        return CReportDataItemViewBase::GetPixelSize(available);
    const SReportRect& r = header->GetRect();
    return {ToPixels(r.right, ScreenDpiX()) + 1, ToPixels(r.bottom, ScreenDpiY()) + 1};
}

// Stacks the shown parts from the header's top edge and returns the height they need, counted from
// that edge with both borders. Each shown part adds its height and PartGap, also the last one;
// hidden parts add nothing. With a border of 2 and one part 50 high, the result is 54 plus
// PartGap, wherever the header stands.
int32_t CReportHeaderWin::ArrangeParts()
{
    CReportHeaderData* header = GetHeader();
    if (!header)
        return 0;
    const SReportRect h = header->GetRect();
    const int32_t ex = plat::EdgeWidth(), ey = plat::EdgeHeight();
    int32_t pos = h.top + ey;
    auto place = [&](CReportDataItemViewBase* view, const SReportRect& r) {
        CReportDataItemBase* item = view->GetItem();
        // Item and view each hold a rectangle of their own, and both must get the same one.
        item->SetRect(r.left, r.top, r.right, r.bottom, false);
        view->SetRect(r, true);
        // The part's content may have resized its view without telling it
        // (a rectangle it already has sends nothing): its window follows.
        view->OnRectChanged();
    };
    for (Part& part : m_parts) {
        CReportDataItemViewBase* view = part.view.get();
        CReportDataItemBase* item = view->GetItem();
        if (!item)
            continue;
        // The tables are always shown; only the top text, the logo and an empty note can be
        // hidden.
        bool shown = true;
        bool centred = false;
        if (item == header->GetTopText())
            shown = header->IsTopTextShown();
        else if (item == reinterpret_cast<const CReportDataItemBase*>(header->GetLogo())) {
            shown = header->IsLogoShown();
            centred = true;
        } else if (item == header->GetNote())
            shown = !header->GetNote()->GetText().IsEmpty();
        if (!shown) {
            // A hidden part keeps its view and window but shrinks to zero size at OutOfSight.
            // Paginate recognises hidden parts by that left edge, so the two must agree.
            place(view, {OutOfSight, 0, OutOfSight, 0});
            continue;
        }
        // A part's window is frozen: the size its content asks for is the
        // view's rectangle, not the item's (which keeps the last place).
        const plat::Rect before = view->GetPixelRect();
        view->FitToContent();
        SReportRect own = item->GetRect();
        // If fitting changed the view, its new height replaces the item's old one. An item from 10
        // to 40 whose view now spans 60 is treated as running from 10 to 70.
        if (!(view->GetPixelRect() == before)) {
            const SReportRect fitted = view->GetItemRect();
            own.bottom = own.top + (fitted.bottom - fitted.top);
        }
        const int32_t height = own.bottom - own.top;
        SReportRect r;
        // The logo keeps its own width and is centred: 200 wide in a header from 0 to 800, it runs
        // from 300 to 500. Every other part is stretched between the side borders.
        if (centred) {
            const int32_t width = own.right - own.left;
            r.left = h.left + ((h.right - h.left) - width) / 2;
            r.right = r.left + width;
        } else {
            r.left = h.left + ex;
            r.right = h.right - ex;
        }
        r.top = pos;
        r.bottom = pos + height;
        place(view, r);
        pos = r.bottom + PartGap;
    }
    return pos - h.top + ey;
}

void CReportHeaderWin::SetDeviceOrigin(int32_t x, int32_t y)
{
    CReportDataItemViewBase::SetDeviceOrigin(x, y);
    for (Part& p : m_parts)
        p.view->SetDeviceOrigin(x, y);
}

int CReportHeaderWin::Paginate(plat::DC& dc, const plat::Rect& pageArea, const plat::Rect& bodyArea)
{
    int last = CReportDataItemViewBase::Paginate(dc, pageArea, bodyArea);
    // The parts are stacked (ArrangeParts); a part that takes more room on
    // the device than on screen moves every part below it down as far.
    int32_t shift = 0;
    // Goes from top to bottom, because each part's origin depends on the growth of those before
    // it. If a part's stored bottom is 200 and its first slice ends at 230, shift grows by 30 for
    // all that follow.
    for (Part& p : m_parts) {
        if (!p.view->GetItem() || p.view->GetItem()->GetRect().left == OutOfSight)
            continue;
        p.view->SetDeviceOrigin(m_originX, m_originY - shift);
        last = std::max(last, p.view->Paginate(dc, pageArea, bodyArea));
        const plat::Rect stored = p.view->GetDeviceRect(dc);
        // Starting from the stored bottom means a part that prints shorter than on screen pulls
        // nothing up.
        int32_t printed = stored.bottom;
        for (const SPageSlice& slice : p.view->GetSlices())
            if (slice.first)
                printed = std::max(printed, slice.rect.bottom);
        shift += std::max(0, printed - stored.bottom);
    }
    m_printedGrowth = shift;
    return last;
}

plat::Rect CReportHeaderWin::PrintPage(plat::DC& dc, int page, const plat::Rect& area)
{
    plat::Rect all; // the empty rectangle at 0, 0 takes part in the union
    for (Part& p : m_parts) {
        if (!p.view->HasSliceOnPage(page))
            continue;
        const plat::Rect r = p.view->PrintPage(dc, page, area);
        // A single part at 50, 100, 300, 200 therefore yields 0, 0, 300, 200. A page without
        // slices yields the empty rectangle.
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    return all;
}

void CReportHeaderWin::WriteText(std::u16string& out)
{
    CReportHeaderData* header = GetHeader();
    for (Part& p : m_parts) {
        const CReportDataItemBase* item = p.view->GetItem();
        // The tests here match those in ArrangeParts, so the text holds just the parts that are
        // shown.
        if (header && item == header->GetTopText() && !header->IsTopTextShown())
            continue;
        if (header && item == reinterpret_cast<const CReportDataItemBase*>(header->GetLogo()) &&
            !header->IsLogoShown())
            continue;
        if (header && item == header->GetNote() && header->GetNote()->GetText().IsEmpty())
            continue;
        p.view->WriteText(out);
    }
}

// --- the page cell -------------------------------------------------------------------

CStr CReportHeaderWin::GetPageCell() const
{
    CReportHeaderData* header = GetHeader();
    // The page text is the first text of header column 3. A missing header, column or text gives
    // an empty string.
    CDataSetColumn* c = header ? header->GetHeaderColumn(3) : nullptr;
    return c && !c->GetTexts().empty() ? c->GetTexts()[0] : CStr();
}

void CReportHeaderWin::SetPageCell(const CStr& text)
{
    CReportHeaderData* header = GetHeader();
    CDataSetColumn* c = header ? header->GetHeaderColumn(3) : nullptr;
    if (!c)
        return;
    // A new column has no text to overwrite, so the first call adds one and later calls replace
    // it.
    if (c->GetTexts().empty())
        c->AddText(text);
    else
        c->GetTexts()[0] = text;
    // The program table displays this cell and has to be redrawn. Without a view or window yet,
    // the text is still stored.
    if (CReportDataItemViewBase* v = FindPart(header->GetProgramTable()))
        if (plat::Window* w = v->GetItemWindow())
            w->Invalidate();
}

void CReportHeaderWin::SetPageNumber(int page, int pageCount)
{
    // The page index counts from zero, and a page count of 0 selects the wording without a total.
    // Page 2 of 5 is thus written with the numbers 3 and 5.
    if (pageCount == 0)
        SetPageCell(CStr(wformat(CStr(plat::res::String16(TextPage))) % (page + 1)));
    else
        SetPageCell(CStr(wformat(CStr(plat::res::String16(TextPageOf))) % (page + 1) % pageCount));
}

// --- editing ---------------------------------------------------------------------------

bool CReportHeaderWin::EditHeader()
{
    CReportHeaderData* header = GetHeader();
    if (!header)
        return false;
    CReportTextData* title = header->GetTopText();
    CReportImageData* logo = header->GetLogo();
    CRSHeaderDialog dlg;
    dlg.m_titleShown = header->IsTopTextShown();
    dlg.m_title = title ? title->GetText() : CStr(plat::res::String16(CRSHeaderDialog::TextNoTitle));
    if (title && header->IsTopTextShown())
        dlg.m_font = title->GetFont();
    dlg.m_pictureShown = header->IsLogoShown();
    // ArrangeParts shrinks a hidden logo to zero size, so its rectangle is read only while it is
    // shown. Item units are hundredths of an inch: a height of 150 appears as 1.5.
    if (logo && header->IsLogoShown()) {
        const SReportRect& r = logo->GetRect();
        dlg.m_height = std::max(0.0, (r.bottom - r.top) / 100.0);
        dlg.m_width = std::max(0.0, (r.right - r.left) / 100.0);
    }
    const bool ok = dlg.DoModal(this) == plat::IDOK;
    if (ok) {
        header->SetTopTextShown(dlg.m_titleShown);
        // Unticking the title only hides it; its text and font stay as they were.
        if (dlg.m_titleShown && title) {
            title->SetText(dlg.m_title);
            title->SetFont(dlg.m_font);
            title->SetRect(75, 25, 775, 50, true);
        }
        header->SetLogoShown(dlg.m_pictureShown);
        if (dlg.m_pictureShown && logo) {
            // An empty file field keeps the present picture, so the size can be changed alone.
            if (!dlg.m_file.IsEmpty()) {
                logo->LoadImageFile(dlg.m_file);
                if (CReportDataItemViewBase* v = FindPart(logo))
                    if (plat::Window* w = v->GetItemWindow())
                        w->Invalidate();
            }
            const SReportRect r = logo->GetRect();
            const int32_t bottom = r.top + static_cast<int32_t>(std::lround(dlg.m_height * 100));
            // Multiplying by 50 gives half the width in hundredths of an inch, set off on both
            // sides of 425, the middle of the title's rectangle. A width of 2 gives 325 to 525.
            // Rounding the half makes the full width even: 1.25 becomes 63 per side, 126 in all.
            const int32_t half = static_cast<int32_t>(std::lround(dlg.m_width * 50));
            logo->SetRect(425 - half, r.top, 425 + half, bottom, true);
        }
        // Rearranges the parts, since showing or hiding one moves those below it.
        OnLinkNotify(NReportHint::All);
        if (m_typeWin)
            m_typeWin->OnLinkNotify(NReportHint::All);
    }
    if (IsCreated())
        SetFocus();
    return ok;
}

void CReportHeaderWin::CopyHeaderToClipboard()
{
    std::u16string text;
    WriteText(text);
    plat::SetClipboardText(text);
}

// --- window ------------------------------------------------------------------------------

void CReportHeaderWin::OnPaint(plat::DC&)
{
    // The parts show through: the header window paints only its frame.
}

void CReportHeaderWin::OnSetFocus(plat::Window*) { OnItemSetFocus(); }
void CReportHeaderWin::OnKillFocus(plat::Window* next) { OnItemKillFocus(next); }

bool CReportHeaderWin::OnKeyDown(int vk, bool shift, bool control, bool)
{
    if (vk == plat::Key::F1 + 8 && shift) { // Shift+F9: the menu at the top-left corner
        OpenContextMenu(ClientToScreen({0, 0}));
        return true;
    }
    return OnItemKeyDown(vk, shift, control);
}

bool CReportHeaderWin::OnMouseDown(plat::Point, int, bool)
{
    OnItemMouseDown();
    return false;
}

bool CReportHeaderWin::OnMouseUp(plat::Point p, int button)
{
    if (button != 2)
        return false;
    OpenContextMenu(ClientToScreen(p));
    return true;
}

bool CReportHeaderWin::OnMouseMove(plat::Point)
{
    OnItemMouseMove();
    return false;
}

void CReportHeaderWin::OpenContextMenu(plat::Point screen)
{
    if (!IsInteractive())
        return;
    auto menu = std::make_unique<plat::PopupMenu>();
    if (!menu->Load(MenuId))
        return;
    // Held in a member, the menu outlives this call until the next opening replaces it. If loading
    // fails, the previous one stays.
    m_menu = std::move(menu);
    plat::PopupMenu::Track(m_menu->SubMenu(0), this, screen);
}

bool CReportHeaderWin::OnCommand(int id, int code, plat::Window* ctrl)
{
    switch (id) {
    case CmdEditHeader: EditHeader(); break;
    case CmdCopyHeader:
        CopyHeaderToClipboard();
        if (IsCreated())
            SetFocus();
        break;
    default: return plat::Window::OnCommand(id, code, ctrl);
    }
    return true;
}

// --- the header dialog --------------------------------------------------------------------

bool CRSHeaderDialog::OnInitDialog()
{
    if (auto* b = GetDlgItemAs<plat::Button>(TitleCheck))
        b->SetCheck(m_titleShown ? plat::Button::Checked : plat::Button::Unchecked);
    if (auto* b = GetDlgItemAs<plat::Button>(PictureCheck))
        b->SetCheck(m_pictureShown ? plat::Button::Checked : plat::Button::Unchecked);
    if (plat::Window* e = GetDlgItem(TitleEdit))
        e->SetText(m_title.Text());
    if (plat::Window* e = GetDlgItem(FileEdit))
        e->SetText(m_file.Text());
    if (plat::Window* e = GetDlgItem(HeightEdit))
        e->SetText(ShownNumber(m_height).Text());
    if (plat::Window* e = GetDlgItem(WidthEdit))
        e->SetText(ShownNumber(m_width).Text());
    // Comes last because it reads the check boxes set above.
    EnableGroups();
    return true;
}

// Goes by the boxes on screen, not the members, which do not change until OK. A missing box counts
// as unticked.
void CRSHeaderDialog::EnableGroups()
{
    auto checked = [this](int id) {
        auto* b = GetDlgItemAs<plat::Button>(id);
        return b && b->GetCheck() == plat::Button::Checked;
    };
    const bool title = checked(TitleCheck), picture = checked(PictureCheck);
    for (int id : {TitleEdit, FontButton})
        if (plat::Window* w = GetDlgItem(id))
            w->Enable(title);
    for (int id : {FileEdit, BrowseButton, HeightEdit, WidthEdit})
        if (plat::Window* w = GetDlgItem(id))
            w->Enable(picture);
}

bool CRSHeaderDialog::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (code == plat::Notify::Clicked) {
        switch (id) {
        case TitleCheck:
        case PictureCheck: EnableGroups(); return true;
        // Changes m_font at once, but EditHeader uses it only after OK, so cancelling still
        // discards the choice.
        case FontButton: EditItemFont(m_font, this); return true;
        case BrowseButton: {
            CStr path;
            // The browse function may be unset, and then the button does nothing. A chosen path
            // goes only into the edit field, where OnOK picks it up.
            if (CReportImageWin::s_browseForPictureFile && CReportImageWin::s_browseForPictureFile(this, path))
                if (plat::Window* e = GetDlgItem(FileEdit))
                    e->SetText(path.Text());
            return true;
        }
        default: break;
        }
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

namespace {
// A size field: a finite, non-negative number (inches).
bool ReadHeaderSizeField(plat::Window* edit, double& value)
{
    double v = 0;
    // Zero and 100 are both accepted. The upper limit also keeps the later conversion small, at
    // most 10000 units. On failure the caller's value is untouched.
    if (!edit || !ReadShownNumber(CStr(edit->GetText()), v) || !std::isfinite(v) || v < 0 || v > 100)
        return false;
    value = v;
    return true;
}
} // namespace

void CRSHeaderDialog::OnOK()
{
    auto* title = GetDlgItemAs<plat::Button>(TitleCheck);
    auto* picture = GetDlgItemAs<plat::Button>(PictureCheck);
    const bool pictureShown = picture && picture->GetCheck() == plat::Button::Checked;
    // The fields are read into locals, so a good height followed by a bad width leaves the members
    // unchanged.
    double height = m_height, width = m_width;
    // With the picture unticked its size fields are disabled and not checked, so bad text in them
    // cannot block OK; the earlier size is kept.
    if (pictureShown) {
        for (auto [id, target] : {std::pair<int, double*>{HeightEdit, &height}, {WidthEdit, &width}}) {
            if (!ReadHeaderSizeField(GetDlgItem(id), *target)) {
                plat::MessageBoxRequest box;
                box.owner = this;
                box.text = plat::res::String16(TextNotANumber);
                box.icon = plat::MsgIcon::Exclamation;
                plat::ShowMessageBox(box);
                // Height is checked before width. The first bad field gets the focus and the
                // dialog stays open.
                if (plat::Window* e = GetDlgItem(id))
                    e->SetFocus();
                return;
            }
        }
    }
    m_titleShown = title && title->GetCheck() == plat::Button::Checked;
    m_pictureShown = pictureShown;
    m_height = height;
    m_width = width;
    if (plat::Window* e = GetDlgItem(TitleEdit))
        m_title = CStr(e->GetText());
    if (plat::Window* e = GetDlgItem(FileEdit))
        m_file = CStr(e->GetText());
    EndDialog(plat::IDOK);
}
