#pragma once
// The calculator's small windows: the error and notice window, the dialog
// that renames a window and the notes editor. They hand their results back
// through the shared flags of the state module.

#include <string>

namespace praxol {

// The library's error text as the error window shows it: first character
// upper-cased, trailing blanks dropped, and the question two lines below.
std::string ErrorQuestionText(const std::string& errorText);

// The error window in its error form: "Yes" sets ErrorAnswer to the error
// number, "Yes to All" to minus it, "No" stops the calculation.
void ShowErrorWindow(const std::string& errorText);
// The error window in its notice form; true when "do not show this message
// again" was ticked.
bool ShowNoticeWindow(const std::string& caption, const std::string& text);

// Renames: the current and proposed title; the new title, or nothing when
// cancelled (DialogCancelled is then -1).
bool ShowRetitle(const std::string& current, std::string& title);
// The notes editor over NotesText ("OK" and Esc keep the edits).
void ShowNotesEditor();

namespace SmallDialogIds {
enum : int {
    ErrorWindow = 2000, ErrorLabel = 2001, YesToAllButton = 2002, ShowMessage = 2003,
    Retitle = 2010, CurrentTitle = 2011, NewTitle = 2012,
    Notes = 2020, NotesBox = 2021, NotesOk = 2022, NotesCancel = 2023,
};
}

} // namespace praxol
