/*
 * Draws and drives the controls of a manual-control view: pictures cut from strip bitmaps with one
 * frame per state, and bordered text painted directly. A prototype is cloned for each place on the
 * view; a parameter character gives the clone its number, its starting state or both, and numbered
 * clones hang in a ring from the prototype, where they are looked up. Strips are cached by bitmap
 * id, counted by living controls and loaded when first drawn, which is also when a picture learns
 * its size. Activation, menu commands and keys are turned into action calls such as Open, Raise or
 * SetTarget; the handlers themselves leave the state alone, and drawing shows whatever state is
 * set. The cache and counters are unlocked statics shared by all controls, so these must live on
 * one thread.
 */
#include "operation/CMCControl.h"

#include <algorithm>
#include <cstring>

#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMButtonField.h"
#include "forms/DialogFont.h"
#include "foundation/CLogger.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "operation/CManualControlViewBase.h"
#include "platform/menu/PopupMenu.h"
#include "platform/res/Resources.h"
#include "platform/window/Input.h"

namespace mc_control {

// One cached strip. The use count covers living controls with this bitmap id, prototypes and
// clones alike; loaded means that loading was tried, so it can be true with a null strip.
struct SStripEntry {
    int useCount = 0;
    bool loaded = false;
    std::shared_ptr<plat::Image> strip;
};

// A function-local static, so the map exists by the time the first control is constructed, even
// during static initialisation.
std::map<uint16_t, SStripEntry>& StripCache()
{
    static std::map<uint16_t, SStripEntry> cache;
    return cache;
}

int& Instances()
{
    static int count = 0;
    return count;
}

// Set by a strip draw that passes its checks and cleared when the last bitmap control is
// destroyed.
bool& SurfaceMade()
{
    static bool made = false;
    return made;
}

constexpr unsigned kVCentre = plat::Align::VCenter;

// Ids that the menu lacks are skipped, so one PrepareMenu can serve menus with different entries.
void EnableItem(plat::MenuHandle& menu, int id, bool enable)
{
    const int pos = menu.FindItem(id);
    if (pos >= 0)
        menu.Enable(pos, enable);
}

} // namespace mc_control

using namespace mc_control;

// --- CMCSavedDC -----------------------------------------------------------------------

CMCSavedDC::CMCSavedDC(plat::DC& dc)
    : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush()), m_font(dc.GetFont()), m_text(dc.GetTextColor()),
      m_background(dc.GetBkColor()), m_transparent(dc.IsBkTransparent())
{
    // The drawing attributes were already copied by the initialisers, so the destructor can put
    // them back one by one after Restore.
    dc.Save();
}

CMCSavedDC::~CMCSavedDC()
{
    // Restore comes first; the explicit setters then have the last word on pen, brush, font,
    // colours and background mode.
    m_dc.Restore();
    m_dc.SetPen(m_pen);
    m_dc.SetBrush(m_brush);
    m_dc.SetFont(m_font);
    m_dc.SetTextColor(m_text);
    m_dc.SetBkColor(m_background);
    m_dc.SetBkTransparent(m_transparent);
}

// --- CMCControl -----------------------------------------------------------------------

CMCControl::CMCControl(int16_t tabStop, uint16_t menuId, uint16_t cursorId)
    : m_tabStop(tabStop), m_menuId(menuId), m_cursorId(cursorId)
{
}

CMCControl::~CMCControl() = default;

// The right and bottom edges are outside: with m_x 10 and m_cx 32, x from 10 to 41 hits. A picture
// that has not been drawn yet has size 0 and is never hit.
bool CMCControl::HitTest(plat::Point p) { return p.x >= m_x && p.y >= m_y && p.x < m_x + m_cx && p.y < m_y + m_cy; }

// --- CMCCtrlBitmap --------------------------------------------------------------------

CMCCtrlBitmap::CMCCtrlBitmap(uint16_t bitmapId, uint16_t frameCount, int16_t tabStop, uint16_t menuId,
                             uint16_t cursorId, int16_t mask, uint32_t overlays)
    : CMCControl(tabStop, menuId, cursorId), m_bitmapId(bitmapId), m_frameCount(frameCount), m_mask(mask),
      m_overlays(overlays), m_next(this), m_previous(this)
{
    ++Instances();
    // Creates the cache entry on first use of the id, without loading anything. GetStrip finds
    // only entries made here. Id 0 is counted too, although it has no picture.
    ++StripCache()[bitmapId].useCount;
}

CMCCtrlBitmap::~CMCCtrlBitmap()
{
    // Leave the ring.
    m_previous->m_next = m_next;
    // For a control alone in its ring both links point to itself, so unlinking changes nothing.
    // Clones and prototype may therefore be destroyed in any order.
    m_next->m_previous = m_previous;
    if (--Instances() == 0)
        SurfaceMade() = false;
    // The last control of a bitmap id drops the strip, so a pointer from GetStrip must not be kept
    // beyond the controls that use that id. A later control starts with a fresh entry and loads
    // again.
    auto it = StripCache().find(m_bitmapId);
    if (it != StripCache().end() && --it->second.useCount <= 0)
        StripCache().erase(it);
}

int CMCCtrlBitmap::CacheUseCount(uint16_t bitmapId)
{
    // Uses find rather than the index operator, so that asking about an unknown id does not add an
    // entry.
    auto it = StripCache().find(bitmapId);
    return it == StripCache().end() ? 0 : it->second.useCount;
}

int CMCCtrlBitmap::InstanceCount() { return Instances(); }

bool CMCCtrlBitmap::HasSharedSurface() { return SurfaceMade(); }

// Answers null for id 0, for an id that no living control uses and for a picture that could not be
// loaded. The cache keeps ownership of the image.
const plat::Image* CMCCtrlBitmap::GetStrip(uint16_t bitmapId)
{
    if (bitmapId == 0)
        return nullptr;
    auto it = StripCache().find(bitmapId);
    if (it == StripCache().end())
        return nullptr;
    SStripEntry& e = it->second;
    if (!e.loaded) {
        // Marked before the attempt, so a missing or unreadable picture is not tried again at each
        // draw while its entry lives.
        e.loaded = true;
        if (const std::vector<unsigned char>* bytes = plat::res::Image(bitmapId)) {
            auto image = std::make_shared<plat::Image>();
            if (image->LoadFromData(*bytes))
                e.strip = std::move(image);
        }
    }
    return e.strip.get();
}

void CMCCtrlBitmap::SetStateLetters(const char* letters)
{
    std::memset(m_stateLetters, 0, sizeof m_stateLetters);
    if (!letters)
        return;
    // Letters beyond the array are dropped. A full array has no terminating zero, which is why
    // PlaceClone also bounds its search by count.
    std::memcpy(m_stateLetters, letters, std::min(std::strlen(letters), sizeof m_stateLetters));
    m_hasStateLetters = m_stateLetters[0] != 0 ? 1 : 0;
}

// Reads one character as a base-36 digit, ignoring case: '7' gives 7, 'c' and 'C' both give 12,
// 'z' gives 35. Anything else gives 0xFFFF.
uint16_t CMCCtrlBitmap::DecodeIndex(char c)
{
    if (c >= '0' && c <= '9')
        return uint16_t(c - '0');
    if (c >= 'a' && c <= 'z')
        return uint16_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z')
        return uint16_t(c - 'A' + 10);
    return 0xFFFF;
}

// Carries over the settings that a constructor may not receive. Position, number, state and ring
// links are left to PlaceClone.
void CMCCtrlBitmap::CopyPrototypeSettings(CMCCtrlBitmap* clone) const
{
    clone->m_letter = m_letter;
    std::memcpy(clone->m_stateLetters, m_stateLetters, sizeof m_stateLetters);
    clone->m_hasStateLetters = m_hasStateLetters;
    clone->m_color = m_color;
}

// NewSameKind chooses the class of the clone; if it answers null, so does Clone.
CMCControl* CMCCtrlBitmap::Clone(plat::Point position, char parameter)
{
    CMCCtrlBitmap* clone = NewSameKind();
    if (clone)
        CopyPrototypeSettings(clone);
    return PlaceClone(position, parameter, clone);
}

CMCControl* CMCCtrlBitmap::PlaceClone(plat::Point position, char parameter, CMCCtrlBitmap* clone)
{
    if (!clone)
        return nullptr;
    clone->SetPosition(position.x, position.y);
    // Pictures from the resources carry no recorded dimension: the first
    // draw measures the strip.
    clone->SetSize(0, 0);
    // A clone of a prototype that is not numbered stays out of the ring, so FindByNumber cannot
    // find it.
    if (m_numbered) {
        clone->m_index = DecodeIndex(parameter);
        // Into the ring just before the prototype: at its end.
        clone->m_previous->m_next = clone->m_next;
        // The clone is first taken out of its own ring, then linked between the prototype's former
        // last element and the prototype. Walking m_next from the prototype thus meets the clones
        // in the order they were made.
        clone->m_next->m_previous = clone->m_previous;
        clone->m_next = this;
        clone->m_previous = m_previous;
        m_previous->m_next = clone;
        m_previous = clone;
        clone->m_numbered = 1;
    }
    // The position of the parameter in the state letters becomes the state: with "rlud", 'u' gives
    // state 2. A character not in the list leaves the state as constructed. One parameter can set
    // both number and state.
    if (m_hasStateLetters) {
        for (int i = 0; i < 8 && m_stateLetters[i]; ++i)
            if (m_stateLetters[i] == parameter) {
                clone->m_state = uint16_t(i);
                break;
            }
    }
    return clone;
}

// Meant to be called on the prototype: the walk starts behind it and ends on reaching it again.
// With duplicate numbers the earliest clone wins. Getting the prototype itself back means that no
// clone has the number, so callers must compare.
CMCCtrlBitmap* CMCCtrlBitmap::FindByNumber(uint16_t index)
{
    for (CMCCtrlBitmap* c = m_next; c != this; c = c->m_next)
        if (c->m_index == index)
            return c;
    return this;
}

bool CMCCtrlBitmap::DrawStrip(plat::DC& dc, bool plain)
{
    const plat::Image* strip = GetStrip(m_bitmapId);
    if (!strip || !dc.IsValid())
        return false;
    SurfaceMade() = true;
    CMCSavedDC saved(dc);
    // Frames lie side by side: the states, then the mask if there is one, then the overlays.
    // Controls with a tab stop have a second row for the focused look.
    const int frames = (m_mask ? 1 : 0) + m_frameCount + int(m_overlays);
    // Measured only while the size is still 0. A valve has 2 states and a mask, so a strip of 96
    // by 64 gives 96 / 3 = 32 by 64 / 2 = 32.
    if (m_cx + m_cy == 0)
        SetSize(strip->Width() / std::max(frames, 1), strip->Height() / (m_tabStop + 1));
    const int row = m_hasFocus ? 1 : 0;
    const int stateFrame = m_state;
    const int maskFrame = m_mask ? m_frameCount : m_state;
    // With that 32-pixel valve, state 1 starts at x 32 and the mask at x 64; focus moves the
    // source down to y 32. Without a mask, both offsets point to the state frame.
    const int sy = m_cy * row, stateX = m_cx * stateFrame, maskX = m_cx * maskFrame;
    dc.SetTextColor(GetColor());
    if (plain) {
        dc.BitBlt(m_x, m_y, m_cx, m_cy, *strip, maskX, sy, plat::RasterOp::SrcCopy);
    } else {
        dc.BitBlt(m_x, m_y, m_cx, m_cy, *strip, maskX, sy, plat::RasterOp::SrcCopy);
        dc.SetBkColor(0);
        // On a one-bit strip, the copy has painted the mask shape in the control's colour. This
        // pass inverts with the same colour, so the state's drawn pixels turn black inside the
        // shape, while background 0 leaves the others as they are. The background colour must
        // therefore be 0 here, but not for the copy above.
        dc.BitBlt(m_x, m_y, m_cx, m_cy, *strip, stateX, sy, plat::RasterOp::SrcInvert);
        for (uint32_t i = 0; i < m_overlays; ++i) {
            if (!IsOverlayOn(i))
                continue;
            // Overlay i lies i + 1 frames after the mask: with 2 states and 32-pixel frames,
            // overlay 0 starts at x 96.
            const int ox = maskX + int(i + 1) * m_cx;
            dc.SetTextColor(0);
            dc.SetBkColor(0xFFFFFF);
            // SrcErase gives source AND NOT destination. On a one-bit strip this pass blackens the
            // overlay's drawn pixels and inverts the rest; the second one paints the black pixels
            // in the overlay colour and inverts the rest back. Either pass alone would leave the
            // surroundings inverted.
            dc.BitBlt(m_x, m_y, m_cx, m_cy, *strip, ox, sy, plat::RasterOp::SrcErase);
            dc.SetTextColor(GetOverlayColor(i));
            dc.BitBlt(m_x, m_y, m_cx, m_cy, *strip, ox, sy, plat::RasterOp::SrcErase);
        }
    }
    return true;
}

bool CMCCtrlBitmap::Draw(plat::DC& dc) { return DrawStrip(dc, false); }

// Copies just the mask frame, or the state frame for a control without a mask, and skips the
// inverting pass and the overlays.
bool CMCCtrlBitmap::DrawPlain(plat::DC& dc) { return DrawStrip(dc, true); }

// Makes a new prototype for a drawing letter, which the caller receives as a raw pointer, or null
// for a letter outside the table. Glyphs have no tab stop, menu or cursor.
CMCCtrlBitmap* CMCCtrlBitmap::MakeGlyph(char letter)
{
    struct SGlyph {
        char letter;
        uint16_t bitmap;
        uint16_t frames;
        int16_t mask;
        const char* states;
    };
    // The order of the state letters must match the frames in the strip: a 'k' cloned with 'l'
    // shows frame 1.
    static const SGlyph glyphs[] = {
        {'|', 1030, 1, 0, nullptr}, {'=', 1051, 1, 0, nullptr}, {'~', 1032, 1, 0, nullptr},
        {'`', 1033, 1, 0, nullptr}, {'c', 1037, 1, 0, nullptr}, {'_', 1035, 1, 0, nullptr},
        {'t', 1036, 4, 0, "rlud"},  {'k', 1020, 2, 0, "rl"},    {'e', 1021, 2, 0, "rl"},
        {'P', 1040, 1, 1, nullptr}, {'S', 1041, 1, 1, nullptr},
    };
    for (const SGlyph& g : glyphs) {
        if (g.letter != letter)
            continue;
        auto* glyph = new CMCCtrlBitmap(g.bitmap, g.frames, 0, 0, 0, g.mask, 0);
        glyph->SetLetter(letter);
        glyph->SetStateLetters(g.states);
        return glyph;
    }
    return nullptr;
}

// --- CMCCtrlValve ---------------------------------------------------------------------

CMCCtrlValve::CMCCtrlValve(uint8_t kind, uint8_t menuFlag, char letter)
    : CMCCtrlBitmap(kind == 1 ? 1044 : 1045, 2, 1, menuFlag == 1 ? 3531 : 3530, 1046, 1, 0), m_kind(kind),
      m_menuFlag(menuFlag)
{
    m_letter = letter;
    m_numbered = 1;
}

// Green marks state 1 alone; otherwise the colour tells whether the valve can be operated.
plat::Color CMCCtrlValve::GetColor()
{
    if (m_state == 1)
        return kGreen;
    return m_operable ? kLightYellow : kWhite;
}

// Without a name the label is the decoded number, so a valve cloned with 'c' and left unnamed
// shows 12.
CStr CMCCtrlValve::GetLabel() const
{
    if (!m_name.IsEmpty())
        return m_name;
    return CStr(wformat(u"%d") % int(m_index));
}

// The offset depends on the measured width. For a width of 32, kind 1 puts the label at x 29,
// level with the top; other kinds put it at x 21 and 12 pixels above.
plat::Point CMCCtrlValve::GetLabelOffset()
{
    if (m_kind == 1)
        return {m_cx - 3, 0};
    return {2 * m_cx / 3, -12};
}

bool CMCCtrlValve::Draw(plat::DC& dc)
{
    // The picture goes first, because its first draw sets the width from which the label offset is
    // computed.
    const bool drawn = CMCCtrlBitmap::Draw(dc);
    DrawLabel(dc);
    return drawn;
}

// Lines given here replace both the name or number and the default offset; an empty list brings
// those back.
void CMCCtrlValve::PlaceLabel(plat::Point offset, std::vector<CStr> lines)
{
    m_labelOffset = offset;
    m_labelLines = std::move(lines);
}

// Computes the area with the font DrawLabel uses, so the two must stay in step. Lines of 20 by 10
// and 30 by 10 give a rectangle of 30 by 20. Before the first draw the default offset is still
// based on width 0.
plat::Rect CMCCtrlValve::GetLabelRect(plat::DC& dc)
{
    CMCSavedDC saved(dc);
    dc.SetFont(GetDialogFont());
    const std::vector<CStr> lines = m_labelLines.empty() ? std::vector<CStr>{GetLabel()} : m_labelLines;
    const plat::Point offset = m_labelLines.empty() ? GetLabelOffset() : m_labelOffset;
    int width = 0, height = 0;
    for (const CStr& line : lines) {
        const plat::Size extent = dc.GetTextExtent(line.Text());
        width = std::max(width, extent.cx);
        height += extent.cy;
    }
    return plat::Rect::FromSize(m_x + offset.x, m_y + offset.y, width, height);
}

void CMCCtrlValve::DrawLabel(plat::DC& dc)
{
    CMCSavedDC saved(dc);
    dc.SetFont(GetDialogFont());
    dc.SetTextColor(0);
    // Opaque text overwrites what lies behind it, including the previous label where the new one
    // covers it.
    dc.SetBkTransparent(false);
    if (m_labelLines.empty()) {
        const plat::Point offset = GetLabelOffset();
        dc.TextOut(m_x + offset.x, m_y + offset.y, GetLabel().Text());
        return;
    }
    int y = m_y + m_labelOffset.y;
    for (const CStr& line : m_labelLines) {
        dc.TextOut(m_x + m_labelOffset.x, y, line.Text());
        y += dc.GetTextExtent(line.Text()).cy;
    }
}

void CMCCtrlValve::PrepareMenu(plat::MenuHandle& menu)
{
    EnableItem(menu, CmdClose, m_state != 0);
    EnableItem(menu, CmdOpen, m_state == 0);
    EnableItem(menu, CmdActionP, true);
}

// Only state 1 leads to Close; any other state asks for Open.
void CMCCtrlValve::Activate(CManualControlViewBase*)
{
    if (m_state == 1)
        Close();
    else
        Open();
}

void CMCCtrlValve::OnCommand(int id, CManualControlViewBase*)
{
    switch (id) {
    case CmdOpen: Open(); break;
    case CmdClose: Close(); break;
    case CmdActionP: ActionP(); break;
    default: break;
    }
}

void CMCCtrlValve::OnKey(int virtualKey)
{
    // Combinations with Menu or Control are left alone, so they can serve as shortcuts elsewhere.
    if (virtualKey == 'P' && !plat::IsKeyHeld(plat::Key::Menu) && !plat::IsKeyHeld(plat::Key::Control))
        ActionP();
}

// --- CMCCtrlElevator ------------------------------------------------------------------

CMCCtrlElevator::CMCCtrlElevator(char letter, uint16_t bitmapId, uint16_t menuId, uint16_t cursorId)
    : CMCCtrlBitmap(bitmapId ? bitmapId : 1047, 5, 1, menuId ? menuId : 3546, cursorId ? cursorId : 1048, 1, 0)
{
    m_letter = letter;
    m_numbered = 1;
}

plat::Color CMCCtrlElevator::GetColor()
{
    if (m_state == Raising || m_state == Lowering)
        return kGreen;
    return m_operable ? kLightYellow : kWhite;
}

// Between allows both directions, since it matches neither pair. The stop and settings entries are
// not touched.
void CMCCtrlElevator::PrepareMenu(plat::MenuHandle& menu)
{
    EnableItem(menu, CmdRaise, !(m_state == Raised || m_state == Raising));
    EnableItem(menu, CmdLower, !(m_state == Lowered || m_state == Lowering));
}

// While moving, activation stops the elevator. At rest between the ends it does nothing, because
// neither direction is implied; the menu or the keys must choose.
void CMCCtrlElevator::Activate(CManualControlViewBase*)
{
    switch (m_state) {
    case Lowered: Raise(); break;
    case Raised: Lower(); break;
    case Raising:
    case Lowering: Stop(); break;
    default: break;
    }
}

void CMCCtrlElevator::OnCommand(int id, CManualControlViewBase*)
{
    switch (id) {
    case CmdRaise: Raise(); break;
    case CmdLower: Lower(); break;
    case CmdStop: Stop(); break;
    case CmdSettings: Settings(); break;
    default: break;
    }
}

void CMCCtrlElevator::OnKey(int virtualKey)
{
    // Needs Control held and Menu released, so plain arrow keys do nothing here.
    if (!plat::IsKeyHeld(plat::Key::Control) || plat::IsKeyHeld(plat::Key::Menu))
        return;
    if (virtualKey == plat::Key::Up)
        Raise();
    else if (virtualKey == plat::Key::Down)
        Lower();
}

// Draws a U-shaped carrier, 44 pixels high, at one of three heights within 88 pixels: y 0 to 44
// when raised, 22 to 66 when between or moving, 44 to 88 when lowered. The parts it does not
// occupy are painted in the background colour, which erases the previous position.
void CMCCtrlElevator::DrawFigure(plat::DC& dc, int x0, int y0, int w)
{
    // w is the inner width between two 6-pixel walls. With x0 0 and w 20, the right wall starts at
    // 26 and the centre c is 16.
    const int x1 = x0 + 6 + w, y1 = y0 + 66, y2 = y0 + 88, c = (x0 + 6 + x1) / 2;
    const plat::Color background = dc.GetBkColor();
    auto dark = [&] {
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, 0});
        dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, 0});
    };
    auto blank = [&] {
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, background});
        dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, background});
    };
    const int s = m_state;
    const bool moving = s == Between || s == Raising || s == Lowering;
    CMCSavedDC saved(dc);
    // Pen and brush carry over from one step to the next, so the order matters. Raised starts dark
    // and turns blank before the middle floor; moving is dark from the second wall pieces to the
    // middle floor; lowered turns dark only for the walls below that.
    s == Raised ? dark() : blank();
    dc.Rectangle({x0, y0, x0 + 6, y0 + 22});
    dc.Rectangle({x1, y0, x1 + 6, y0 + 22});
    dc.Rectangle({x0 + 6, y0 + 38, x1, y0 + 44});
    if (moving)
        dark();
    dc.Rectangle({x0, y0 + 22, x0 + 6, y0 + 44});
    dc.Rectangle({x1, y0 + 22, x1 + 6, y0 + 44});
    if (s == Raised)
        blank();
    dc.Rectangle({x0 + 6, y1 - 6, x1, y1});
    if (s == Lowered)
        dark();
    dc.Rectangle({x0, y0 + 44, x0 + 6, y1});
    dc.Rectangle({x1, y0 + 44, x1 + 6, y1});
    if (moving)
        blank();
    dc.Rectangle({x0 + 6, y2 - 6, x1, y2});
    dc.Rectangle({x1, y1, x1 + 6, y2});
    dc.Rectangle({x0, y1, x0 + 6, y2});
    const std::vector<plat::Point> up = {{c - 9, y0 + 56}, {c - 5, y0 + 52}, {c - 1, y0 + 56}};
    const std::vector<plat::Point> down = {{c + 1, y0 + 52}, {c + 5, y0 + 56}, {c + 9, y0 + 52}};
    blank();
    // The opposite arrow is blanked before the active one is drawn, so a change of direction
    // leaves no old arrow.
    if (s == Raising) {
        dc.Polygon(down);
        dark();
        dc.Polygon(up);
    } else if (s == Lowering) {
        dc.Polygon(up);
        dark();
        dc.Polygon(down);
    } else {
        dc.Polygon(up);
        dc.Polygon(down);
    }
    // The outline is drawn even without focus, in the background colour, to erase an earlier focus
    // frame.
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, m_hasFocus ? plat::Color(0x7F7F7F) : background});
    dc.Polyline({{x0 - 2, y0 - 2}, {x0 - 2, y2 + 2}, {x1 + 8, y2 + 2}, {x1 + 8, y0 - 2}, {x1 - 2, y0 - 2},
                 {x1 - 2, y0 + 36}, {x0 + 8, y0 + 36}, {x0 + 8, y0 - 2}, {x0 - 2, y0 - 2}});
}

// --- CMCCtrlStdServoValve -------------------------------------------------------------

#define PALISOR_SERVO_FORMATTER(Function, Min, Max, Default, Width, Decimals)                                  \
    TFormatter<double>& Function()                                                                            \
    {                                                                                                         \
        static TFormatter<double> formatter(Min, Max, Default, SNumberFormat::Fixed(Width, Decimals),            \
                                            SNumberFormat::Fixed(0, Decimals), CUnitsList(GasPressure_T::Instance())); \
        return formatter;                                                                                     \
    }
// Each function owns one formatter shared by all its callers. Every servo valve constructor
// assigns this first one to the formatter of GetDispServoTargetFormatter, so changing its limits
// or decimals reaches that one too.
PALISOR_SERVO_FORMATTER(GetTargetPress1Formatter, 0, 1050, 925, 7, 1)
PALISOR_SERVO_FORMATTER(GetDispServoTargetFormatter, 0, 1000, 760, 7, 3)
PALISOR_SERVO_FORMATTER(GetMCServoTargetFormatter, 0, 925, 760, 5, 1)
PALISOR_SERVO_FORMATTER(GetMCServoTarget0Formatter, 0, 925, 760, 3, 0)
#undef PALISOR_SERVO_FORMATTER

CMCCtrlStdServoValve::CMCCtrlStdServoValve(char letter, int32_t labelPosition, int32_t type, uint8_t accessory)
    : CMCCtrlBitmap(type == 2 ? 1070 : type == 3 ? 1071 : type == 0 ? 1068 : 1069, 3, 1, 3551, 1046, 1, 0),
      m_accessory(accessory), m_type(type), m_labelPosition(labelPosition)
{
    m_letter = letter;
    m_numbered = 1;
    // Servo labels follow the target pressure's units and formats.
    GetDispServoTargetFormatter() = GetTargetPress1Formatter();
}

plat::Color CMCCtrlStdServoValve::GetColor()
{
    if (m_state != 0)
        return kGreen;
    return m_operable ? kLightYellow : kWhite;
}

// Empty while the servo is off, which makes Draw erase the old label and write nothing.
CStr CMCCtrlStdServoValve::GetLabelText()
{
    return m_state != 0 ? DDispServoTarget(m_target).GetValueText() : CStr();
}

bool CMCCtrlStdServoValve::Draw(plat::DC& dc)
{
    const bool drawn = CMCCtrlBitmap::Draw(dc);
    const CStr text = GetLabelText();
    CMCSavedDC saved(dc);
    const plat::Color background = dc.GetBkColor();
    // The label's place depends on its text, so the area of the previous draw is cleared before
    // the new one is worked out. The extra pixel covers the right and bottom edges.
    dc.FillRect({m_labelRect.left, m_labelRect.top, m_labelRect.right + 1, m_labelRect.bottom + 1}, background);
    dc.SetBkTransparent(true);
    dc.SetFont(GetDialogFont());
    dc.SetTextColor(0);
    const plat::Size ts = dc.GetTextExtent(text.Text());
    plat::Point offset;
    unsigned flags = plat::Align::Right | kVCentre;
    // 0 puts the label above, 1 below, 2 to the left and any other value to the right, 2 pixels
    // away. For a 32-pixel picture and a text of 20 by 12, position 2 gives the offset -22, 10.
    switch (m_labelPosition) {
    case 0: offset = {(m_cx - ts.cx) / 2, -ts.cy - 2}; break;
    case 1: offset = {(m_cx - ts.cx) / 2, m_cy + 2}; break;
    case 2: offset = {-ts.cx - 2, (m_cy - ts.cy) / 2}; break;
    default:
        offset = {m_cx + 2, (m_cy - ts.cy) / 2};
        flags = kVCentre;
        break;
    }
    const plat::Rect r{m_x + offset.x, m_y + offset.y, m_x + offset.x + ts.cx, m_y + offset.y + ts.cy};
    if (!text.IsEmpty())
        dc.DrawText(text.Text(), r, flags | plat::Align::SingleLine);
    // Kept for the next draw, also when the text is empty.
    m_labelRect = r;
    return drawn;
}

void CMCCtrlStdServoValve::PrepareMenu(plat::MenuHandle& menu) { EnableItem(menu, CmdServoOff, m_state != 0); }

void CMCCtrlStdServoValve::Activate(CManualControlViewBase* view)
{
    // A servo that is on sends the id right after CmdTarget, so renumbering the commands changes
    // what activation does.
    OnCommand(CmdTarget + (m_state != 0 ? 1 : 0), view);
}

void CMCCtrlStdServoValve::OnCommand(int id, CManualControlViewBase*)
{
    switch (id) {
    case CmdTarget: TargetDialog(); break;
    case CmdServoOff: ServoOff(); break;
    case CmdServoOn: ServoOn(); break;
    default: break;
    }
}

void CMCCtrlStdServoValve::TargetDialog()
{
    CMessageFormDlg dialog(CLogger::MainWindow(), m_accessory ? 1194 : 1193);
    // The dialog edits a copy, so cancelling leaves m_mode unchanged. With the accessory there is
    // no radio field and the current mode is passed on as it is.
    uint16_t mode = m_mode;
    std::unique_ptr<TFormattedNumeric<double>> value;
    if (m_accessory) {
        value = std::make_unique<DMCServoTarget0>();
    } else {
        value = std::make_unique<DMCServoTarget>();
        dialog.AddField(new CMMRadioField(1025, 1026, &mode));
    }
    // Brings the current target into the range of the chosen formatted type before the field shows
    // it.
    value->SetValueClamped(m_target);
    dialog.AddField(new CMMNumericEditField<double>(1037, value.get(), 0, 1052));
    if (!dialog.RunModal())
        return;
    SetTarget(uint8_t(mode), value->GetValue());
    m_mode = mode != 0 ? 1 : 0;
}

// --- CMCCtrlBorderText ----------------------------------------------------------------

CMCCtrlBorderText::CMCCtrlBorderText(plat::Size size, plat::Point margins, uint16_t border, uint16_t alignment,
                                     char letter, uint16_t extraFlags)
    : CMCCtrlBitmap(0, 1, 0, 0, 0, 0, 0), m_marginX(margins.x), m_marginY(margins.y), m_border(border),
      m_alignment(alignment), m_extraFlags(extraFlags)
{
    m_letter = letter;
    m_numbered = 1;
    // There is no strip to measure, so the size must be given here.
    SetSize(size.cx, size.cy);
}

CMCCtrlBitmap* CMCCtrlBorderText::NewSameKind()
{
    return new CMCCtrlBorderText({m_cx, m_cy}, {m_marginX, m_marginY}, m_border, m_alignment, m_letter, m_extraFlags);
}

CMCControl* CMCCtrlBorderText::Clone(plat::Point position, char parameter)
{
    CMCControl* clone = CMCCtrlBitmap::Clone(position, parameter);
    // PlaceClone resets the size to 0 for pictures to measure themselves; without this line a
    // cloned text box would stay empty.
    if (clone)
        clone->SetSize(m_cx, m_cy);
    return clone;
}

// Answers whether the text changed, so a caller can skip redrawing for an equal text.
bool CMCCtrlBorderText::SetText(const CStr& text)
{
    if (text.Text() == m_text.Text())
        return false;
    m_text = text;
    return true;
}

bool CMCCtrlBorderText::Draw(plat::DC& dc)
{
    CMCSavedDC saved(dc);
    const plat::Color background = dc.GetBkColor();
    dc.SetFont(GetDialogFont());
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, 0});
    dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, background});
    dc.SetBkTransparent(true);
    const int l = m_x + m_marginX, r = m_x + m_cx - m_marginX - 1, t = m_y + m_marginY, b = m_y + m_cy - 1;
    // Each turn draws a one-pixel frame one pixel further in: a border of 2 takes offsets 0 and 1
    // from the left edge, and the inside area starts at offset 3.
    for (int i = 0; i < m_border; ++i)
        dc.Polyline({{l + i, t + i}, {l + i, b - i}, {r - i, b - i}, {r - i, t + i}, {l + i, t + i}});
    const plat::Rect inside{l + m_border + 1, t + m_border + 1, r - m_border - 1, b - m_border};
    // Clears the previous text, since the new one is drawn transparently.
    dc.FillRect(inside, background);
    dc.SetTextColor(0);
    dc.DrawText(m_text.Text(), inside, unsigned(m_alignment) | m_extraFlags | kVCentre);
    return true;
}

// Paints background only, without frame or text. The stored text is kept, so a later Draw shows it
// again.
void CMCCtrlBorderText::DrawHidden(plat::DC& dc)
{
    dc.FillRect({m_x + m_marginX, m_y + m_marginY, m_x + m_cx - m_marginX, m_y + m_cy - m_marginY}, dc.GetBkColor());
}
