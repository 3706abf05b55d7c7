#pragma once
// Static text fields: a plain caption and the unit caption CUnitText,
// whose text follows the unit currently chosen for one unit type.

#include <cstdint>

#include "forms/CMMField.h"
#include "foundation/CBaseUnits.h"
#include "platform/window/Controls.h"

// Window styles the in-code constructors of text fields understand.
constexpr uint32_t WS_BORDER_STYLE = 0x00800000;
constexpr uint32_t ES_RIGHT_STYLE = 0x0002;
constexpr uint32_t ES_MULTILINE_STYLE = 0x0004;
constexpr uint32_t ES_UPPERCASE_STYLE = 0x0008;
constexpr uint32_t ES_LOWERCASE_STYLE = 0x0010;
constexpr uint32_t ES_AUTOHSCROLL_STYLE = 0x0080;
constexpr uint32_t ES_WANTRETURN_STYLE = 0x1000;

class CMMStaticField : public plat::Static, public CMMField {
public:
    explicit CMMStaticField(uint32_t controlId);
    CMMStaticField(CMMBaseView* view, uint32_t controlId);
    // Creates the control in the view's window (style 0: a visible,
    // bordered tab stop) with an empty text and the dialog font.
    CMMStaticField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId);

    MMFIELD_WINDOW_OPERATIONS

    bool Attach(CMMBaseView* view) override;
    bool IsUsable() override { return false; }
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
};

class CUnitText : public CMMStaticField, public CBaseUnitsNotify {
public:
    CUnitText(uint32_t controlId, const CUnitsType& type, uint16_t code1, uint16_t textId1, uint16_t code2,
              uint16_t textId2, uint16_t code3, uint16_t textId3, const CStr& prefix = CStr(),
              const CStr& suffix = CStr());

    bool Attach(CMMBaseView* view) override;
    // Prefix, the text paired with the current unit (empty for another
    // unit), suffix.
    void UpdateControl() override;
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnUnitsChanged() override;

private:
    CUnitsType m_type;
    struct Pair {
        uint16_t code;
        uint16_t textId;
    } m_pairs[3];
    CStr m_prefix;
    CStr m_suffix;
};

// Turns the window styles of the in-code constructors into control flags.
std::string ControlFlagsOfStyle(uint32_t style);
