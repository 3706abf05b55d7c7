#pragma once
// The calculator's texts by id (resources/praxol), with "%s" filled in
// order, and the message boxes of the shell procedures.

#include <string>
#include <string_view>

namespace praxol {

std::string Message(int id);
std::string Format(std::string text, std::string_view a, std::string_view b = {});
// A number text with "." as the decimal point written with the user's separator.
std::string LocaleDecimal(std::string text);
// A message box with one OK button.
void ShowNote(const std::string& text, const std::string& caption = "PRAXOL");
// A message box with Yes and No; true for Yes.
bool AskYesNo(const std::string& text, const std::string& caption = "PRAXOL");
// The same with No as the default button (Enter answers No): for a question
// whose Yes starts something that may not be wanted.
bool AskYesNoDefaultNo(const std::string& text, const std::string& caption = "PRAXOL");

} // namespace praxol
