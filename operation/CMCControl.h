#pragma once
// The controls of a manifold schematic: pipe pieces and fixed pictures,
// valves, elevators, servo valves and labelled value boxes. A schematic is
// laid out from a text map by cloning one prototype per letter; the clones
// of a numbered prototype are kept in a ring with it and found again by
// their number. Bitmap controls draw a picture strip (state frames, a mask
// frame, overlay frames; a second row for the focused look) tinted with the
// control's colour; the strips are loaded once per id and shared by every
// control of every schematic.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/GlobalFormatters.h"
#include "platform/draw/DC.h"

namespace plat {
class MenuHandle;
}
class CManualControlViewBase;

// Keeps a device context's tools and colours for the life of the object
// and puts them back (with the painter state) when it goes.
class CMCSavedDC {
public:
    explicit CMCSavedDC(plat::DC& dc);
    ~CMCSavedDC();
    CMCSavedDC(const CMCSavedDC&) = delete;
    CMCSavedDC& operator=(const CMCSavedDC&) = delete;

private:
    plat::DC& m_dc;
    plat::Pen m_pen;
    plat::Brush m_brush;
    plat::Font m_font;
    plat::Color m_text, m_background;
    bool m_transparent;
};

class CMCControl {
public:
    CMCControl(int16_t tabStop, uint16_t menuId, uint16_t cursorId);
    CMCControl(const CMCControl&) = delete;
    CMCControl& operator=(const CMCControl&) = delete;
    virtual ~CMCControl();

    virtual uint16_t GetMenuId() { return m_menuId; }
    // Enables or greys the items of the loaded popup menu.
    virtual void PrepareMenu(plat::MenuHandle& menu) { (void)menu; }
    virtual uint16_t GetCursorId() { return m_cursorId; }
    virtual bool HitTest(plat::Point p);
    virtual bool DrawsOwnFocus() { return false; }
    virtual plat::Point GetPosition() { return {m_x, m_y}; }
    virtual plat::Size GetSize() { return {m_cx, m_cy}; }
    virtual void SetPosition(int x, int y) { m_x = x, m_y = y; }
    virtual void SetSize(int cx, int cy) { m_cx = cx, m_cy = cy; }
    virtual int OnSetFocus()
    {
        m_hasFocus = 1;
        return 1;
    }
    virtual int OnKillFocus()
    {
        m_hasFocus = 0;
        return 0;
    }
    // A key the view passes on while it allows manual operation.
    virtual void OnKey(int virtualKey) { (void)virtualKey; }
    // A double click, or Space on the focused control.
    virtual void Activate(CManualControlViewBase* view) { (void)view; }
    // A command of the control's popup menu.
    virtual void OnCommand(int id, CManualControlViewBase* view) { (void)id, (void)view; }
    virtual bool Draw(plat::DC& dc) { (void)dc; return false; }
    // The control's label beside it (drawn again over its neighbours once
    // every control is drawn).
    virtual void DrawLabel(plat::DC& dc) { (void)dc; }
    virtual bool DrawPlain(plat::DC& dc) { (void)dc; return false; }
    // Drawn in place of Draw while the control is hidden.
    virtual void DrawHidden(plat::DC& dc) { (void)dc; }
    virtual char GetLetter() { return 0; }
    virtual bool TakesParameter() { return false; }
    // A new control of this kind at the position; the character after the
    // letter is its number or orientation.
    virtual CMCControl* Clone(plat::Point position, char parameter)
    {
        (void)position, (void)parameter;
        return nullptr;
    }

    int16_t m_tabStop;
    int16_t m_hasFocus = 0;
    int16_t m_visible = 1;
    int16_t m_operable = 0;

protected:
    uint16_t m_menuId;
    uint16_t m_cursorId;
    int32_t m_x = 0, m_y = 0;
    int32_t m_cx = 0, m_cy = 0;
};

class CMCCtrlBitmap : public CMCControl {
public:
    static constexpr plat::Color kGreen = 0x00C000, kLightYellow = 0x80FFFF, kWhite = 0xFFFFFF;

    CMCCtrlBitmap(uint16_t bitmapId, uint16_t frameCount, int16_t tabStop, uint16_t menuId, uint16_t cursorId,
                  int16_t mask, uint32_t overlays = 0);
    ~CMCCtrlBitmap() override;

    bool DrawsOwnFocus() override { return true; }
    bool Draw(plat::DC& dc) override;
    bool DrawPlain(plat::DC& dc) override;
    char GetLetter() override { return m_letter; }
    bool TakesParameter() override { return m_numbered != 0 || m_hasStateLetters != 0; }
    CMCControl* Clone(plat::Point position, char parameter) override;

    // The clone of this ring with the number, or this control when none has it.
    virtual CMCCtrlBitmap* FindByNumber(uint16_t index);
    virtual void SetColor(plat::Color color) { m_color = color; }
    virtual plat::Color GetColor() { return m_color; }
    virtual bool IsOverlayOn(uint32_t i) { (void)i; return false; }
    virtual plat::Color GetOverlayColor(uint32_t i) { (void)i; return 0; }

    void SetNumbered() { m_numbered = 1; }
    void SetStateFlag(bool on) { m_state = on ? 1 : 0; }
    void SetState(uint16_t state) { m_state = state; }
    uint16_t GetState() const { return m_state; }
    uint16_t GetIndex() const { return m_index; }
    uint16_t GetBitmapId() const { return m_bitmapId; }
    void SetLetter(char letter) { m_letter = letter; }
    // Sets the state letters (up to eight) that the character after the
    // letter chooses the initial state from.
    void SetStateLetters(const char* letters);
    CMCCtrlBitmap* GetNext() const { return m_next; }

    // Places a clone made by Clone: position, size from the strip, number
    // and ring (numbered prototypes), state (state letters). Answers the clone.
    CMCControl* PlaceClone(plat::Point position, char parameter, CMCCtrlBitmap* clone);
    // The number a map character stands for: 0-9, a-z and A-Z (10 to 35),
    // else 0xFFFF.
    static uint16_t DecodeIndex(char c);

    // The shared strips: use count of an id (0 when none), number of bitmap
    // controls alive, and whether the shared surface exists.
    static int CacheUseCount(uint16_t bitmapId);
    static int InstanceCount();
    static bool HasSharedSurface();
    // The strip of an id (loaded on first use); null when the resources
    // hold none.
    static const plat::Image* GetStrip(uint16_t bitmapId);

    // Pipe pieces and fixed pictures of the schematics, by letter.
    static CMCCtrlBitmap* MakeGlyph(char letter);

protected:
    // Builds a control of this kind with the prototype's arguments.
    virtual CMCCtrlBitmap* NewSameKind() { return new CMCCtrlBitmap(m_bitmapId, m_frameCount, m_tabStop, m_menuId, m_cursorId, m_mask, m_overlays); }
    void CopyPrototypeSettings(CMCCtrlBitmap* clone) const;
    bool DrawStrip(plat::DC& dc, bool plain);

    uint16_t m_bitmapId;
    uint16_t m_state = 0;
    uint16_t m_frameCount;
    int16_t m_mask;
    plat::Color m_color = kWhite;
    char m_letter = 0;
    uint32_t m_overlays;
    CMCCtrlBitmap* m_next;
    CMCCtrlBitmap* m_previous;
    uint16_t m_index = 0xFFFF;
    int16_t m_numbered = 0;
    int16_t m_hasStateLetters = 0;
    char m_stateLetters[8] = {};
};

class CMCCtrlValve : public CMCCtrlBitmap {
public:
    enum ECommand { CmdOpen = 3540, CmdClose = 3541, CmdActionP = 3542 };
    CMCCtrlValve(uint8_t kind, uint8_t menuFlag, char letter);

    plat::Color GetColor() override;
    bool Draw(plat::DC& dc) override;
    void PrepareMenu(plat::MenuHandle& menu) override;
    void Activate(CManualControlViewBase* view) override;
    void OnCommand(int id, CManualControlViewBase* view) override;
    void OnKey(int virtualKey) override;

    virtual void Open() { m_state = 1; }
    virtual void Close() { m_state = 0; }
    virtual void ActionP() {}
    virtual plat::Point GetLabelOffset();

    void SetName(const CStr& name)
    {
        m_name = name;
        m_labelLines.clear();
    }
    const CStr& GetName() const { return m_name; }
    // The label drawn beside the valve: its name, else its number.
    CStr GetLabel() const;
    uint8_t GetKind() const { return m_kind; }
    void DrawLabel(plat::DC& dc) override;
    // The label as the view placed it, clear of the other controls and
    // labels: its lines (the label, or it broken in two, or the valve's
    // number) at an offset from the valve. Without a place the label is one
    // line at GetLabelOffset.
    void PlaceLabel(plat::Point offset, std::vector<CStr> lines);
    const std::vector<CStr>& GetLabelLines() const { return m_labelLines; }
    // Where the label is drawn (the font measured through the context).
    plat::Rect GetLabelRect(plat::DC& dc);

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlValve(m_kind, m_menuFlag, m_letter); }
    uint8_t m_kind;
    uint8_t m_menuFlag;
    CStr m_name;
    plat::Point m_labelOffset;
    std::vector<CStr> m_labelLines;
};

class CMCCtrlElevator : public CMCCtrlBitmap {
public:
    enum EState { Lowered = 0, Between = 1, Raised = 2, Raising = 3, Lowering = 4 };
    enum ECommand { CmdRaise = 3547, CmdLower = 3548, CmdStop = 3549, CmdSettings = 3550 };
    CMCCtrlElevator(char letter, uint16_t bitmapId = 0, uint16_t menuId = 0, uint16_t cursorId = 0);

    plat::Color GetColor() override;
    void PrepareMenu(plat::MenuHandle& menu) override;
    void Activate(CManualControlViewBase* view) override;
    void OnCommand(int id, CManualControlViewBase* view) override;
    void OnKey(int virtualKey) override;

    virtual void Settings() {}
    virtual void Raise() { m_state = Raising; }
    virtual void Lower() { m_state = Lowering; }
    virtual void Stop() { m_state = Between; }

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlElevator(m_letter, m_bitmapId, m_menuId, m_cursorId); }
    // The vessel-and-posts figure of the unit's elevator and furnace.
    void DrawFigure(plat::DC& dc, int x0, int y0, int innerWidth);
};

TFormatter<double>& GetTargetPress1Formatter();
TFormatter<double>& GetDispServoTargetFormatter();
TFormatter<double>& GetMCServoTargetFormatter();
TFormatter<double>& GetMCServoTarget0Formatter();
PALISOR_QUANTITY_CLASS(DTargetPress1, double, GetTargetPress1Formatter)
PALISOR_QUANTITY_CLASS(DMCServoTarget, double, GetMCServoTargetFormatter)
PALISOR_QUANTITY_CLASS(DMCServoTarget0, double, GetMCServoTarget0Formatter)

class CMCCtrlStdServoValve : public CMCCtrlBitmap {
public:
    PALISOR_QUANTITY_CLASS(DDispServoTarget, double, GetDispServoTargetFormatter)
    enum ECommand { CmdTarget = 3552, CmdServoOff = 3553, CmdServoOn = 3554 };
    CMCCtrlStdServoValve(char letter, int32_t labelPosition, int32_t type, uint8_t accessory);

    plat::Color GetColor() override;
    bool Draw(plat::DC& dc) override;
    void PrepareMenu(plat::MenuHandle& menu) override;
    void Activate(CManualControlViewBase* view) override;
    void OnCommand(int id, CManualControlViewBase* view) override;

    virtual void SetTarget(uint8_t mode, double target) { (void)mode, (void)target; }
    virtual void ServoOff() {}
    virtual void ServoOn() {}
    void SetActive()
    {
        m_mode = 1;
        m_state = 2;
    }
    void SetTargetValue(double target) { m_target = target; }
    double GetTarget() const { return m_target; }
    uint8_t GetMode() const { return m_mode; }
    CStr GetLabelText();

protected:
    CMCCtrlBitmap* NewSameKind() override { return new CMCCtrlStdServoValve(m_letter, m_labelPosition, m_type, m_accessory); }
    void TargetDialog();
    uint8_t m_mode = 1;
    uint8_t m_accessory;
    int32_t m_type;
    int32_t m_labelPosition;
    double m_target = 0.0;
    plat::Rect m_labelRect;
};

class CMCCtrlBorderText : public CMCCtrlBitmap {
public:
    CMCCtrlBorderText(plat::Size size, plat::Point margins, uint16_t border, uint16_t alignment, char letter,
                      uint16_t extraFlags);

    bool Draw(plat::DC& dc) override;
    void DrawHidden(plat::DC& dc) override;
    CMCControl* Clone(plat::Point position, char parameter) override;
    // Answers true only when the text changed.
    bool SetText(const CStr& text);
    const CStr& GetText() const { return m_text; }

protected:
    CMCCtrlBitmap* NewSameKind() override;
    CStr m_text;
    int32_t m_marginX, m_marginY;
    uint16_t m_border;
    uint16_t m_alignment;
    uint16_t m_extraFlags;
};
