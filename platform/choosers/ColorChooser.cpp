/*
 * Asks the installed handler for a colour, or Qt's modal dialog when none is set, and writes the
 * caller's colour only on acceptance.
 */
#include "platform/choosers/ColorChooser.h"

#include <QColorDialog>

namespace plat {

namespace {
ColorChooserHandler& ChooserHandlerSlot()
{
    static ColorChooserHandler handler;
    return handler;
}
} // namespace

void SetColorChooserHandler(ColorChooserHandler handler) { ChooserHandlerSlot() = std::move(handler); }

bool ChooseColor(Window* parent, Color& color)
{
    // The handler edits this copy, so a refusal leaves the caller's value untouched; 0xFF102030
    // starts as 0x102030.
    Color c = color & 0xFFFFFF;
    bool ok = false;
    if (ChooserHandlerSlot())
        ok = ChooserHandlerSlot()(c);
    else {
        QColor chosen = QColorDialog::getColor(QColor(RedOf(c), GreenOf(c), BlueOf(c)),
                                               parent ? parent->Widget() : nullptr);
        // A cancelled dialog returns an invalid QColor.
        ok = chosen.isValid();
        if (ok)
            c = Rgb(chosen.red(), chosen.green(), chosen.blue());
    }
    if (ok)
        color = c & 0xFFFFFF; // solid colours only
    return ok;
}

} // namespace plat
