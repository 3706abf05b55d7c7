#include "forms/CMMStaticField.h"

#include "forms/CMMBaseView.h"
#include "forms/DialogFont.h"

std::string ControlFlagsOfStyle(uint32_t style)
{
    std::string flags;
    if (style & 0x00010000) // WS_TABSTOP
        flags += " tabstop";
    if (style & 0x08000000) // WS_DISABLED
        flags += " disabled";
    if (!(style & 0x10000000)) // WS_VISIBLE
        flags += " hidden";
    if (style & ES_RIGHT_STYLE)
        flags += " right";
    if (style & ES_MULTILINE_STYLE)
        flags += " multiline";
    if (style & ES_WANTRETURN_STYLE)
        flags += " wantreturn";
    return flags;
}

CMMStaticField::CMMStaticField(uint32_t controlId) : CMMField(controlId) {}

CMMStaticField::CMMStaticField(CMMBaseView* view, uint32_t controlId) : CMMField(controlId, view) {}

CMMStaticField::CMMStaticField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId)
    : CMMField(controlId, view)
{
    if (style == 0)
        style = 0x40000000 | 0x10000000 | WS_BORDER_STYLE | 0x00010000;
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    if (!viewWnd)
        return;
    if (Create(viewWnd, plat::ControlKind::Static, static_cast<int>(controlId), u"", rect, ControlFlagsOfStyle(style))) {
        SetRedraw(false);
        plat::Window::SetFont(GetDialogFont());
        SetRedraw(true);
    }
}

bool CMMStaticField::Attach(CMMBaseView* view) { return AttachDialogItem(view, *this); }

void CMMStaticField::OnSetFocus(plat::Window* previous) { CMMField::OnSetFocus(previous); }

void CMMStaticField::OnKillFocus(plat::Window* next) { CMMField::OnKillFocus(next); }

// --- CUnitText --------------------------------------------------------------------

CUnitText::CUnitText(uint32_t controlId, const CUnitsType& type, uint16_t code1, uint16_t textId1, uint16_t code2,
                     uint16_t textId2, uint16_t code3, uint16_t textId3, const CStr& prefix, const CStr& suffix)
    : CMMStaticField(controlId), m_type(type),
      m_pairs{{code1, textId1}, {code2, textId2}, {code3, textId3}}, m_prefix(prefix), m_suffix(suffix)
{
}

bool CUnitText::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!AttachDialogItem(view, *this))
        return false;
    UpdateControl();
    return true;
}

void CUnitText::UpdateControl()
{
    if (!IsCreated())
        return;
    const uint16_t code = GetBaseUnits().GetCurrentUnit(m_type);
    CStr middle;
    for (const Pair& p : m_pairs)
        if (p.code == code) {
            middle = CStr(static_cast<int>(p.textId));
            break;
        }
    SetText(m_prefix + middle + m_suffix);
}

void CUnitText::OnUnitChanged(CUnitsType, uint16_t) { UpdateControl(); }

void CUnitText::OnUnitsChanged() { UpdateControl(); }
