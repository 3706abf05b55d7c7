#pragma once
// The session as the main window's close and File commands handle it: the
// save-changes prompt and saving the session (the help pages:
// calculator/shell/Help.h).

#include <cstdint>
#include <functional>
#include <string>

namespace praxol {

// Asks whether to save before the session ends, when it has a window and
// changed since it was last saved, opened or closed; cancel becomes 1 when
// the user cancels, or when saving was chosen and did not happen.
void PromptToSave(int16_t& cancel);

// The session as it now stands is the one saved (opened, closed): the
// bytes written or read, or, without them, the session written afresh.
void MarkSessionSaved(const std::string& bytes);
void MarkSessionSaved();
// No session was saved yet (the program's start).
void ForgetSavedSession();
// Whether the session differs from the one last marked saved (the main
// window's place aside); true when none was.
bool SessionChanged();

// File Save: true when the session was saved (tests replace the program's
// own, SaveSessionAs).
using SessionSaver = std::function<bool()>;
void SetSessionSaver(SessionSaver saver);
bool SaveSession();

} // namespace praxol
