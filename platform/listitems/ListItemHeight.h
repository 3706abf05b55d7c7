#pragma once
// Item heights of list boxes: a list whose items are drawn at the height of
// their own text (measured in the list's font) rather than one fixed line.

#include <string>

namespace plat {

class ListBox;

// The height, in pixels, of the text in the list's font (one line, or as
// many as the text has).
int MeasureListItemText(const ListBox& list, const std::u16string& text);
// Sets the height of an item in pixels; false for a bad index or height.
bool SetListItemHeight(ListBox& list, int index, int height);
// The item's height in pixels; -1 for a bad index.
int GetListItemHeight(const ListBox& list, int index);

} // namespace plat
