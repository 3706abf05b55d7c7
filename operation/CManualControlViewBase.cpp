/*
 * Paints the schematic into an off-screen picture and routes mouse, keyboard and menu input to the
 * focused control. Window painting only copies m_picture; m_pictureValid says whether its content
 * still holds, and ComposeAll redraws it when it does not. Changed controls, focus marks and full
 * redraws all draw into that one picture and then invalidate the window. Input hooks pass to the
 * overridable handlers, which move the focus through SetFocusControl, the one place that stores
 * m_focused and tells the observer. The view and its observer point at each other, so whichever is
 * destroyed first clears the other's pointer.
 */
#include "operation/CManualControlViewBase.h"

#include <algorithm>
#include <cstdlib>

#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "operation/CMCControl.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/MouseInput.h"

// --- CManualControlObserver -----------------------------------------------------------

CManualControlObserver::~CManualControlObserver()
{
    // m_view is null once the view has gone, because OnViewDestroyed cleared it; a view that is
    // still alive must lose its pointer here, or it would later call a dead observer.
    if (m_view)
        m_view->m_observer = nullptr;
}

void CManualControlObserver::OnViewDestroyed(CManualControlViewBase* view)
{
    // The view may meanwhile follow another observer, so its link is cleared only if it still
    // points here.
    if (view && view->m_observer == this)
        view->m_observer = nullptr;
    m_view = nullptr;
}

void CManualControlObserver::AttachObserver(CManualControlViewBase* view)
{
    // Moving to another view first releases the old one. Passing null detaches this observer
    // altogether.
    if (m_view && m_view != view && m_view->m_observer == this)
        m_view->m_observer = nullptr;
    m_view = view;
    if (view) {
        // An observer pushed off the view must forget it: its destructor clears the view's
        // m_observer without checking whose it is, and would cut the new link.
        if (view->m_observer && view->m_observer != this)
            view->m_observer->m_view = nullptr;
        view->m_observer = this;
    }
}

// --- CManualControlViewBase -----------------------------------------------------------

CManualControlViewBase::CManualControlViewBase(CMMViewFrame* frame, const plat::Rect& rect)
    : CMMDrawView(frame, rect, kBackground)
{
    plat::SetMouseTracking(this, true);
}

CManualControlViewBase::~CManualControlViewBase()
{
    // The derived view is already destroyed at this point, so an observer must not ask for
    // controls in this call: GetControl is pure virtual here.
    if (m_observer)
        m_observer->OnViewDestroyed(this);
    m_pending.clear();
}

// Fits the picture to the client area and returns whether its content is still good. A change of
// size yields a blank picture and false, so the caller has to compose or leave the drawing to the
// next paint.
bool CManualControlViewBase::EnsurePicture()
{
    const plat::Rect client = IsCreated() ? GetClientRect() : plat::Rect{};
    // Before the window exists, or with an empty client area, the picture is still 1 by 1, so
    // there is an image to draw into.
    const int w = std::max(1, client.Width()), h = std::max(1, client.Height());
    if (m_picture.IsNull() || m_picture.Width() != w || m_picture.Height() != h) {
        m_picture = plat::Image(w, h, kBackground);
        m_pictureValid = false;
    }
    return m_pictureValid;
}

void CManualControlViewBase::DrawControls()
{
    // Starts from a blank image of the same size, so nothing from the previous drawing shows
    // through, such as a label at its former place.
    m_picture = plat::Image(m_picture.Width(), m_picture.Height(), kBackground);
    plat::DC dc(m_picture);
    dc.SetBkColor(kBackground);
    const int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CMCControl* c = GetControl(i);
        if (!c)
            continue;
        if (c->m_visible)
            c->Draw(dc);
        else
            c->DrawHidden(dc);
    }
    // The labels over every control: a pipe drawn after a label leaves it whole.
    for (int i = 0; i < count; ++i)
        if (CMCControl* c = GetControl(i); c && c->m_visible)
            c->DrawLabel(dc);
}

namespace manual_view_base {

// How far from its valve a label may stand, in pixels.
constexpr int kLabelReach = 6;
// The room kept between two labels side by side, in pixels.
constexpr int kLabelGap = 4;

// Edges that merely touch do not count: a rectangle ending at 10 and one starting at 10 do not
// meet, so a label may sit flush against a valve.
bool Meets(const plat::Rect& a, const plat::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The ways a label may read: whole on one line, broken in two at the blank
// nearest its middle, or (when neither finds room) the valve's number.
std::vector<std::vector<CStr>> LabelForms(const CStr& label)
{
    std::vector<std::vector<CStr>> forms{{label}};
    const std::u16string& text = label.Text();
    size_t best = std::u16string::npos;
    // Distances to the middle are doubled to stay in whole numbers. In "AB CDE FG" (9 long) the
    // blanks at 2 and 6 give |4-9| = 5 and |12-9| = 3, so it breaks into "AB CDE" and "FG". On a
    // tie the earlier blank stays. A label without a blank has one form only.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == u' ' && (best == std::u16string::npos ||
                                std::abs(int(i) * 2 - int(text.size())) < std::abs(int(best) * 2 - int(text.size()))))
            best = i;
    if (best != std::u16string::npos)
        forms.push_back({CStr(text.substr(0, best)), CStr(text.substr(best + 1))});
    return forms;
}

} // namespace manual_view_base

// Places every valve's label where it shows whole inside the schematic and
// over no other label and no valve, box or other control that takes the
// keyboard; nearer its own valve than any other, and over a pipe only where
// no other place is free. The places tried: the usual one above the valve's
// right, then around it, the nearest first, on one line, then broken in
// two; the valve's number last.
void CManualControlViewBase::PlaceLabels()
{
    using namespace manual_view_base;
    // Obstacles of two kinds: a label may never cover a hard one, and may cover a soft one (a
    // pipe) only in the later rounds. The valves themselves are hard, so a label cannot cover its
    // own valve either.
    std::vector<plat::Rect> hard, soft;
    std::vector<CMCCtrlValve*> valves;
    plat::Rect bounds{0, 0, 0, 0};
    const int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CMCControl* c = GetControl(i);
        if (!c || !c->m_visible)
            continue;
        const plat::Point p = c->GetPosition();
        const plat::Size size = c->GetSize();
        const plat::Rect r = plat::Rect::FromSize(p.x, p.y, size.cx, size.cy);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
        auto* valve = dynamic_cast<CMCCtrlValve*>(c);
        if (valve)
            valves.push_back(valve);
        auto* bitmap = dynamic_cast<CMCCtrlBitmap*>(c);
        // A pipe is told by its traits: a bitmap of at most 16 by 16 with a picture id, that is no
        // valve and no tab stop.
        const bool pipe = !valve && !c->m_tabStop && bitmap && bitmap->GetBitmapId() != 0 && size.cx <= 16 && size.cy <= 16;
        (pipe ? soft : hard).push_back(r);
    }
    // The schematic's own area, at least as large as the view shows it.
    if (IsCreated()) {
        // Leaves labels up to 48 pixels of room beyond the rightmost control, as far as the client
        // area reaches. With controls ending at 300, a client width of 320 gives 320, a width of
        // 500 gives 348, and a width of 200 keeps 300.
        bounds.right = std::max(bounds.right, std::min(GetClientRect().Width(), bounds.right + 48));
        bounds.bottom = std::max(bounds.bottom, std::min(GetClientRect().Height(), bounds.bottom + 24));
    }
    // Nothing is drawn on this image; it only provides a DC for measuring text.
    plat::Image scratch(1, 1);
    plat::DC dc(scratch);
    dc.SetFont(GetDialogFont());
    std::vector<plat::Rect> placed;
    // Tries to place the valve's label in one of the forms; over pipes only
    // when allowed.
    // The gap between a label and a valve (0 where they touch).
    auto gap = [](const plat::Rect& label, CMCCtrlValve* valve) {
        // Adds the horizontal and vertical distances, each 0 where the two overlap on that axis: a
        // label 3 pixels to the right and 2 above gives 5.
        const plat::Point p = valve->GetPosition();
        const plat::Size v = valve->GetSize();
        return std::max({0, label.left - (p.x + v.cx), p.x - label.right}) +
               std::max({0, label.top - (p.y + v.cy), p.y - label.bottom});
    };
    // A label stands nearer its own valve than any other (strict), so that
    // it reads as that valve's.
    auto nearestIsOwn = [&](const plat::Rect& label, CMCCtrlValve* own) {
        const int mine = gap(label, own);
        // A tie fails too, since a label equally near two valves could be read as either's.
        return std::none_of(valves.begin(), valves.end(),
                            [&](CMCCtrlValve* other) { return other != own && gap(label, other) <= mine; });
    };
    // Takes the first free place for the first form that has one, so a whole line anywhere in
    // reach wins over a broken one. Returns false, leaving the valve untouched, when no form fits.
    auto place = [&](CMCCtrlValve* valve, const std::vector<std::vector<CStr>>& forms, bool overPipes, bool strict) {
        const int reach = overPipes ? 2 * kLabelReach : kLabelReach;
        const plat::Point p = valve->GetPosition();
        const plat::Size v = valve->GetSize();
        for (const std::vector<CStr>& lines : forms) {
            int w = 0, h = 0;
            for (const CStr& line : lines) {
                const plat::Size e = dc.GetTextExtent(line.Text());
                w = std::max(w, e.cx);
                h += e.cy;
            }
            // The usual place first, then every place beside the valve (up
            // to a few pixels off it, a few more over pipes), the nearest first.
            std::vector<std::pair<int, plat::Point>> near;
            // Offsets run from the valve's top left corner in steps of 2. For a 16 by 16 valve, a
            // 40 by 10 label and a reach of 6, dx goes from -46 to 22 and dy from -16 to 22.
            for (int dy = -h - reach; dy <= v.cy + reach; dy += 2)
                for (int dx = -w - reach; dx <= v.cx + reach; dx += 2) {
                    const int gapX = std::max({0, dx - v.cx, -(dx + w)});
                    const int gapY = std::max({0, dy - v.cy, -(dy + h)});
                    const int centre = std::abs(2 * dx + w - v.cx) + std::abs(2 * dy + h - v.cy);
                    // The gap outweighs the centring, which only ranks places with equal gaps.
                    // With the sizes above, offset (16, 3) touches the valve and scores 0 * 1000 +
                    // 56 = 56, while (18, 3) scores 2 * 1000 + 60 = 2060. Offsets overlapping the
                    // valve score low as well, but fall out at the test against the hard
                    // obstacles.
                    near.emplace_back(std::max(gapX, gapY) * 1000 + centre, plat::Point{dx, dy});
                }
            // Stable, so equal scores keep the scan order and the same schematic gets the same
            // layout each time.
            std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<plat::Point> offsets{valve->GetLabelOffset()};
            for (const auto& n : near)
                offsets.push_back(n.second);
            for (const plat::Point& o : offsets) {
                const plat::Rect r = plat::Rect::FromSize(p.x + o.x, p.y + o.y, w, h);
                if (r.left < bounds.left || r.top < bounds.top || r.right > bounds.right || r.bottom > bounds.bottom)
                    continue;
                auto meets = [&r](const plat::Rect& other) { return Meets(r, other); };
                // Two labels on a line keep a blank's width apart: they read as two.
                auto nearLabel = [&r](const plat::Rect& other) {
                    // Widened sideways only: labels stacked one above the other may touch.
                    return Meets(plat::Rect{r.left - kLabelGap, r.top, r.right + kLabelGap, r.bottom}, other);
                };
                if (std::any_of(hard.begin(), hard.end(), meets) || std::any_of(placed.begin(), placed.end(), nearLabel))
                    continue;
                if (!overPipes && std::any_of(soft.begin(), soft.end(), meets))
                    continue;
                if (strict && !nearestIsOwn(r, valve))
                    continue;
                valve->PlaceLabel(o, lines);
                // From here on the label is an obstacle for the valves that follow, so valves
                // earlier in the control order choose first.
                placed.push_back(r);
                return true;
            }
        }
        return false;
    };
    // Rounds: nearest its own valve and off the pipes, then over pipes,
    // then anywhere free beside it; the number last.
    std::vector<CMCCtrlValve*> left = valves;
    // Each round takes only the valves the previous one left over, and labels already placed do
    // not move.
    for (const auto& [overPipes, strict] : {std::pair{false, true}, std::pair{true, true}, std::pair{true, false}}) {
        std::vector<CMCCtrlValve*> still;
        for (CMCCtrlValve* valve : left)
            if (!place(valve, LabelForms(valve->GetLabel()), overPipes, strict))
                still.push_back(valve);
        left = std::move(still);
    }
    for (CMCCtrlValve* valve : left)
        place(valve, {{CStr(wformat(u"%d") % int(valve->GetIndex()))}}, true, false);
}

void CManualControlViewBase::ComposeAll()
{
    // Called for the size alone; its result does not matter, as everything is drawn anew.
    EnsurePicture();
    DrawControls();
    if (!m_labelsPlaced) {
        // The pictures' sizes are known once drawn: the labels are placed
        // then, and the whole drawn again.
        m_labelsPlaced = true;
        PlaceLabels();
        DrawControls();
    }
    // Must be set before the focus mark is drawn, because DrawFocusMark does nothing on an invalid
    // picture.
    m_pictureValid = true;
    if (m_focused >= 0 && m_active && m_focusShown) {
        if (CMCControl* c = GetControl(m_focused))
            c->OnSetFocus();
        DrawFocusMark(m_focused, true);
    }
}

// Returns the live picture, not a copy: later redraws change what the caller sees through the
// reference.
const plat::Image& CManualControlViewBase::GetPicture(bool repaintAll)
{
    if (!EnsurePicture() || repaintAll)
        ComposeAll();
    return m_picture;
}

void CManualControlViewBase::Draw(plat::DC& dc)
{
    if (!EnsurePicture())
        ComposeAll();
    dc.DrawImage(0, 0, m_picture);
}

void CManualControlViewBase::OnSize(int cx, int cy)
{
    CMMDrawView::OnSize(cx, cy);
    RedrawAll();
}

// Draws nothing itself, so several calls before the next paint cost a single composition.
void CManualControlViewBase::RedrawAll()
{
    m_pictureValid = false;
    Show();
}

void CManualControlViewBase::Show()
{
    if (IsCreated())
        Invalidate();
}

// The list holds bare pointers and takes each control once. Whoever deletes controls must empty it
// first, as RedrawPending follows them.
void CManualControlViewBase::AddPending(CMCControl* control)
{
    if (control && std::find(m_pending.begin(), m_pending.end(), control) == m_pending.end())
        m_pending.push_back(control);
}

void CManualControlViewBase::RedrawPending()
{
    if (m_pending.empty())
        return;
    // If the picture is out of date the batch is dropped undrawn, since the next paint draws every
    // control anyway.
    if (EnsurePicture()) {
        plat::DC dc(m_picture);
        dc.SetBkColor(kBackground);
        for (CMCControl* c : m_pending) {
            if (c->m_visible)
                c->Draw(dc);
            else
                c->DrawHidden(dc);
        }
    }
    m_pending.clear();
    Show();
}

void CManualControlViewBase::DrawFocusMark(int i, bool on)
{
    CMCControl* c = GetControl(i);
    // On an invalid picture there is no mark to add or remove; ComposeAll draws the current one
    // afterwards.
    if (!c || !EnsurePicture())
        return;
    plat::DC dc(m_picture);
    dc.SetBkColor(kBackground);
    if (c->DrawsOwnFocus()) {
        if (c->m_visible)
            c->Draw(dc);
        else
            c->DrawHidden(dc);
        Show();
        return;
    }
    const plat::Point pos = c->GetPosition();
    const plat::Size size = c->GetSize();
    // The dotted frame lies 2 pixels outside the control. For a 16 by 16 control at (10, 10), dots
    // run from 8 to 26 in steps of 2, on rows 8 and 27 and on columns 8 and 27.
    const int l = pos.x - 2, t = pos.y - 2, r = pos.x + size.cx + 2, b = pos.y + size.cy + 2;
    auto mark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= m_picture.Width() || y >= m_picture.Height())
            return;
        // Only pure black or white pixels are switched, compared without their top byte, so
        // coloured parts of neighbouring controls survive under the frame.
        const plat::Color now = m_picture.Pixel(x, y) & 0xFFFFFF;
        if (now == 0 || now == 0xFFFFFF)
            dc.SetPixel(x, y, on ? 0 : 0xFFFFFF);
    };
    for (int x = l; x < r; x += 2) {
        mark(x, t);
        mark(x, b - 1);
    }
    for (int y = t; y < b; y += 2) {
        mark(l, y);
        mark(r - 1, y);
    }
    // Taking the mark off repaints what lay under it (the next paint
    // draws the picture anew).
    if (!on)
        m_pictureValid = false;
    Show();
}

// Index -1 stands for no focus on either side. The observer hears of each call, even while no mark
// is shown or when the index stays the same.
void CManualControlViewBase::SetFocusControl(int oldIndex, int newIndex)
{
    const bool showing = m_active && m_focusShown;
    if (showing && oldIndex >= 0) {
        if (CMCControl* c = GetControl(oldIndex))
            c->OnKillFocus();
        DrawFocusMark(oldIndex, false);
    }
    // Stored before the new mark is drawn: taking off the old mark may have invalidated the
    // picture, and then DrawFocusMark returns at once and ComposeAll marks m_focused instead.
    // ComposeAll also repeats OnSetFocus, so a control can receive it more than once for one
    // change.
    m_focused = newIndex;
    if (newIndex >= 0 && showing) {
        if (CMCControl* c = GetControl(newIndex))
            c->OnSetFocus();
        DrawFocusMark(newIndex, true);
    }
    if (m_observer)
        m_observer->OnFocusChanged(newIndex);
}

void CManualControlViewBase::FocusControlIfAllowed(int i)
{
    if (i < 0 || i >= GetControlCount())
        return;
    CMCControl* c = GetControl(i);
    if (c && c->m_visible && c->m_tabStop)
        SetFocusControl(m_focused, i);
}

void CManualControlViewBase::SetActive(bool active)
{
    // The mark goes while the old state still holds. m_focused is kept on deactivation, so
    // activating the view again returns to the same control.
    if (m_focused >= 0)
        DrawFocusMark(m_focused, false);
    m_active = active ? 1 : 0;
    if (m_active && m_focused < 0)
        FocusFirst();
    if (m_focused >= 0 && m_active && m_focusShown)
        DrawFocusMark(m_focused, true);
}

void CManualControlViewBase::SetOperable(bool operable) { m_operable = operable ? 1 : 0; }

void CManualControlViewBase::FocusView()
{
    // Until this is set, SetFocusControl merely records the index, without marks or focus calls to
    // the controls.
    m_focusShown = 1;
    if (m_focused >= 0 && m_active) {
        if (CMCControl* c = GetControl(m_focused))
            c->OnSetFocus();
        DrawFocusMark(m_focused, true);
    }
    if (IsCreated() && !HasFocus())
        SetFocus();
}

void CManualControlViewBase::FocusFirst()
{
    if (!m_active)
        return;
    const int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CMCControl* c = GetControl(i);
        if (c && c->m_visible && c->m_tabStop) {
            SetFocusControl(m_focused, i);
            break;
        }
    }
    // Runs even when no control qualified: the view then takes the keyboard with its focus index
    // unchanged. On first use it also draws the mark that SetFocusControl left out.
    FocusView();
}

void CManualControlViewBase::FocusLast()
{
    if (!m_active)
        return;
    for (int i = GetControlCount() - 1; i >= 0; --i) {
        CMCControl* c = GetControl(i);
        if (c && c->m_visible && c->m_tabStop) {
            SetFocusControl(m_focused, i);
            break;
        }
    }
    FocusView();
}

void CManualControlViewBase::Focus()
{
    if (!m_active)
        return;
    if (CMMViewFrame* frame = GetFrame())
        frame->SetActiveView(this);
    FocusFirst();
}

// Overlapping hits are settled by the distance from the left edge: at x = 125, controls starting
// at 100 and 120 give 25 and 5, so the second wins. On a tie the earlier control stays.
int CManualControlViewBase::HitTestControls(plat::Point p)
{
    int best = -1, bestDistance = 0;
    const int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CMCControl* c = GetControl(i);
        if (!c || !c->m_visible || !c->m_tabStop || !c->HitTest(p))
            continue;
        const int distance = p.x - c->GetPosition().x;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void CManualControlViewBase::OnLButtonDown(plat::Point p)
{
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    // Comes first so that the focus counts as shown when SetFocusControl moves it. A click on
    // empty ground changes nothing.
    FocusView();
    SetFocusControl(m_focused, hit);
}

void CManualControlViewBase::OnLButtonDblClk(plat::Point p)
{
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    SetFocusControl(m_focused, hit);
    // A view that is not operable still lets its controls be selected, but not activated.
    if (m_operable)
        if (CMCControl* c = GetControl(hit))
            c->Activate(this);
}

void CManualControlViewBase::OnRButtonUp(plat::Point p)
{
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    // The focus has to move first, since OpenPopupMenu and the commands that follow work on the
    // focused control, not on the point.
    SetFocusControl(m_focused, hit);
    OpenPopupMenu(p);
}

void CManualControlViewBase::OnMouseMoveAt(plat::Point p)
{
    if (!m_operable)
        return;
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    if (CMCControl* c = GetControl(hit))
        if (const uint16_t cursor = c->GetCursorId())
            plat::SetWindowCursorById(this, cursor);
}

void CManualControlViewBase::OpenPopupMenu(plat::Point p)
{
    if (m_focused < 0 || !m_operable)
        return;
    CMCControl* c = GetControl(m_focused);
    if (!c)
        return;
    FocusView();
    // A control without a menu reports 0; the view has taken the focus by then all the same.
    const uint16_t menuId = c->GetMenuId();
    if (menuId == 0)
        return;
    plat::PopupMenu menu;
    if (!menu.Load(menuId))
        return;
    plat::MenuHandle popup = menu.SubMenu(0);
    if (!popup.IsValid())
        return;
    // The control's chance to adjust the entries before they show. The point is in client
    // coordinates and is converted to screen ones once the window exists.
    c->PrepareMenu(popup);
    plat::PopupMenu::Track(popup, this, IsCreated() ? ClientToScreen(p) : p);
}

bool CManualControlViewBase::OnCommand(int id, int, plat::Window*)
{
    // Only ids that fit 16 bits reach the control, but true is returned in every case.
    if (id >= 0 && id < 0x10000 && m_focused >= 0)
        if (CMCControl* c = GetControl(m_focused))
            c->OnCommand(id, this);
    return true;
}

void CManualControlViewBase::OnKeyDownKey(int key, bool shift, bool control, bool alt)
{
    if (m_focused < 0)
        return;
    CMCControl* focused = GetControl(m_focused);
    if (!focused)
        return;
    // With a modifier held, arrows and Space skip this switch and reach the control's OnKey
    // further down.
    if (!shift && !control && !alt) {
        switch (key) {
        case plat::Key::Left: SetFocusControl(m_focused, FocusLeft(m_focused)); return;
        case plat::Key::Up: SetFocusControl(m_focused, FocusUp(m_focused)); return;
        case plat::Key::Right: SetFocusControl(m_focused, FocusRight(m_focused)); return;
        case plat::Key::Down: SetFocusControl(m_focused, FocusDown(m_focused)); return;
        case plat::Key::Space:
            if (m_operable)
                focused->Activate(this);
            // Space is used up even when the view is not operable.
            return;
        default: break;
        }
    }
    if (key == plat::Key::Tab && !control && !alt) {
        const int next = shift ? FocusPrevious(m_focused) : FocusNext(m_focused);
        // -1 means there is no further control in this direction, so the focus leaves for the
        // neighbouring view of the frame.
        if (next == -1) {
            if (CMMViewFrame* frame = GetFrame())
                shift ? frame->PreviousView() : frame->NextView();
        } else {
            SetFocusControl(m_focused, next);
        }
        return;
    }
    // Shift+F9 is the keyboard's way to the popup menu; with no mouse point, it opens at the
    // control's top left corner.
    if (key == plat::Key::F1 + 8 && shift && !control && !alt) {
        const plat::Point pos = focused->GetPosition();
        OpenPopupMenu(pos);
        return;
    }
    if (m_operable)
        focused->OnKey(key);
    else
        FocusView();
}

// A double click goes to its own handler alone, not to OnLButtonDown as well.
bool CManualControlViewBase::OnMouseDown(plat::Point p, int button, bool doubleClick)
{
    if (button == 1) {
        if (doubleClick)
            OnLButtonDblClk(p);
        else
            OnLButtonDown(p);
        return true;
    }
    return false;
}

bool CManualControlViewBase::OnMouseUp(plat::Point p, int button)
{
    if (button == 2) {
        OnRButtonUp(p);
        return true;
    }
    return false;
}

bool CManualControlViewBase::OnMouseMove(plat::Point p)
{
    OnMouseMoveAt(p);
    return false;
}

bool CManualControlViewBase::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    OnKeyDownKey(virtualKey, shift, control, alt);
    return true;
}

bool CManualControlViewBase::OnKeyUp(int virtualKey, bool, bool, bool)
{
    OnKeyUpKey(virtualKey);
    return false;
}
