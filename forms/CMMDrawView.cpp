/*
 * Creates child windows that paint themselves in two steps: a paint request fills the client area
 * with the background colour and then calls the subclass's Draw. Setters such as SetRect and
 * SetText only store or move and then invalidate, so the new state appears with the next paint.
 * CTextView is one such subclass, and DrawProgressBar is a static helper that needs nothing but a
 * device context.
 */
#include "forms/CMMDrawView.h"

#include <algorithm>

#include "forms/DialogFont.h"

CMMDrawView::CMMDrawView(CMMViewFrame* frame, const plat::Rect& rect, plat::Color background)
    : CMMBaseView(0), CMMFrameInterface(frame), m_background(background)
{
    plat::Window* parent = frame ? frame->Client() : nullptr;
    plat::Rect r = rect;
    // Only a rectangle with neither width nor height is replaced by the parent's client area. One
    // that is flat in a single direction is used as given.
    if (r.top == r.bottom && r.left == r.right && parent)
        r = parent->GetClientRect();
    CreateChild(parent, 0, r, true);
}

CMMDrawView::CMMDrawView(CMMViewFrame* frame, plat::Window* parent, const plat::Rect& rect, plat::Color background)
    : CMMBaseView(0), CMMFrameInterface(frame), m_background(background)
{
    plat::Rect r = rect;
    if (r.top == r.bottom && r.left == r.right && parent)
        r = parent->GetClientRect();
    CreateChild(parent, 0, r, true);
}

// Called in the body because the window and view bases still exist here; they are destroyed right
// after it.
CMMDrawView::~CMMDrawView() { BeginDestruction(); }

void CMMDrawView::SetRect(const plat::Rect& rect)
{
    Move(rect);
    Invalidate();
}

void CMMDrawView::EraseBackground(plat::DC& dc) { dc.FillRect(GetClientRect(), m_background); }

void CMMDrawView::OnPaint(plat::DC& dc)
{
    // Must come first, since the fill covers the whole client area and would wipe out whatever
    // Draw had painted.
    EraseBackground(dc);
    Draw(dc);
}

void CMMDrawView::OnSize(int cx, int cy) { OnSized(0, cx, cy); }

void CMMDrawView::DrawProgressBar(plat::DC& dc, const plat::Rect& rect, plat::Color color, const CStr& text, int percent)
{
    dc.Save();
    dc.FillRect(rect, plat::Rgb(255, 255, 255));
    const int p = std::clamp(percent, 0, 100);
    // Integer division rounds down: 37 percent of a width of 200 gives 74, and 1 percent of a
    // width of 50 gives 0, which draws no bar. A percent of 150 has been clamped to 100 and fills
    // the rectangle.
    const int width = rect.Width() * p / 100;
    if (width > 0)
        dc.FillRect(plat::Rect{rect.left, rect.top, rect.left + width, rect.bottom}, color);
    dc.SetTextColor(plat::Rgb(160, 160, 160));
    dc.SetBkTransparent(true);
    dc.DrawText(text.Text(), rect, plat::Align::Center | plat::Align::VCenter | plat::Align::SingleLine);
    // With a null brush the rectangle is only outlined. A filled one would cover the bar and the
    // text drawn before it.
    dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
    dc.Rectangle(rect);
    dc.Restore();
}

// --- CTextView -----------------------------------------------------------------------

CTextView::CTextView(CMMViewFrame* frame, const plat::Rect& rect)
    : CMMDrawView(frame, rect, plat::GetSysColor(plat::SysColor::ButtonFace))
{
}

void CTextView::SetText(const CStr& text)
{
    m_text = text;
    Invalidate();
}

int CTextView::TextTop(const plat::Rect& client, int textHeight)
{
    // Starts four text heights above the middle. With a client area from 0 to 200 and a height of
    // 16 that is 100 - 64 = 36; from 0 to 100 it would be -14, so the text starts at the client's
    // top instead.
    const int top = (client.top + client.bottom) / 2 - 4 * textHeight;
    return top < 1 ? client.top : top;
}

void CTextView::Draw(plat::DC& dc)
{
    const plat::Font old = dc.GetFont();
    dc.SetFont(GetScaledDialogFont());
    const plat::Rect client = GetClientRect();
    // Measured only after the dialog font is selected, because both the top and the margin are
    // derived from this height.
    const plat::Size extent = dc.GetTextExtent(m_text.Text());
    const int top = TextTop(client, extent.cy);
    dc.SetBkTransparent(true);
    // A text wider than the view wraps into centred lines (a margin of half
    // a line's height on each side) rather than losing both its ends.
    const int margin = extent.cy / 2;
    dc.DrawText(m_text.Text(), plat::Rect{client.left + margin, top, client.right - margin, client.bottom},
                plat::Align::Center | plat::Align::WordBreak);
    dc.SetFont(old);
}
