#pragma once
// The system clipboard as plain text.

#include <string>

namespace plat {

// The clipboard's text (empty when it holds none).
std::u16string GetClipboardText();
void SetClipboardText(const std::u16string& text);

} // namespace plat
