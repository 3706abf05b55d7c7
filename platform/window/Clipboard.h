#pragma once
// The system clipboard as plain text.

#include <string>

namespace plat {

// The clipboard's text (empty when it holds none).
std::u16string GetClipboardText();
void SetClipboardText(const std::u16string& text);
// The clipboard's text with every line feed that no carriage return comes
// before written as CR LF, so that text from programs that end their lines
// with LF alone reads as lines where CR LF is looked for.
std::u16string GetClipboardTextCrLf();
// The conversion itself.
std::u16string WithCrLf(const std::u16string& text);

} // namespace plat
