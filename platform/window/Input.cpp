/*
 * Keeps a single process-wide record of whether Shift, Ctrl and Alt are held: NoteKeys overwrites
 * the three together, and IsKeyHeld answers from the latest record, with false for other keys.
 */
#include "platform/window/Input.h"

namespace plat {

namespace input_keys {
struct SHeld {
    bool shift = false, control = false, alt = false;
};
SHeld& Held()
{
    static SHeld held;
    return held;
}
} // namespace input_keys

void detail::NoteKeys(bool shift, bool control, bool alt) { input_keys::Held() = {shift, control, alt}; }

bool IsKeyHeld(int virtualKey)
{
    const input_keys::SHeld& h = input_keys::Held();
    switch (virtualKey) {
    case Key::Shift: return h.shift;
    case Key::Control: return h.control;
    case Key::Menu: return h.alt;
    default: return false;
    }
}
} // namespace plat
