/*
 * Sends both focus callbacks to the field base class, not to the static control.
 */
#include "forms/MessageTextField.h"

void CMessageTextField::OnSetFocus(plat::Window* previous) { CMMField::OnSetFocus(previous); }
void CMessageTextField::OnKillFocus(plat::Window* next) { CMMField::OnKillFocus(next); }
