#pragma once
// Controls: static text, group box, edit, push button, check box, radio
// button, list box and combo box. Each can be created in code or bound to a
// template's control by id (Attach). Notifications go to the control itself
// (OnReflect) and then to its parent (OnCommand) with the codes of Notify.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/window/Window.h"

namespace plat {

namespace res { struct ControlTemplate; }

// Creates a control of a template's kind as a child of parent. `du` converts
// the template's dialog units to pixels. Answers the native window's
// wrapper, or nullptr for an unknown kind.
struct DialogUnits {
    int baseX = 6, baseY = 13; // pixels per 4 horizontal and 8 vertical dialog units
    Rect ToPixels(int x, int y, int cx, int cy) const;
};
Window* CreateControl(Window* parent, const res::ControlTemplate& tmpl, const DialogUnits& du);

// The kinds a control may be made of in code.
enum class ControlKind { Static, Group, Edit, Button, DefButton, Check, Check3, Radio, List, Combo, ComboList };

class Control : public Window {
public:
    // Creates the control in code (style flags by name as in templates:
    // "multiline", "readonly", "password", "right", "uppercase", "lowercase",
    // "number", "sort", "multisel", "group", "tabstop", "disabled", "hidden").
    bool Create(Window* parent, ControlKind kind, int id, const std::u16string& text, const Rect& rect,
                const std::string& flags = "tabstop");
};

class Static : public Control {
public:
    // Shows a picture (PNG, SVG ... bytes) in a picture control; false when
    // the control is no picture or the bytes do not decode.
    bool SetImage(const std::vector<unsigned char>& bytes);
    bool HasImage() const;
    // The control that the static's "&" letter leads to (statics made from a
    // template lead to the next control on their own).
    void SetMnemonicTarget(Window* control);
    Window* MnemonicTarget() const;
};

class Button : public Control {
public:
    enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };
    int GetCheck() const;
    void SetCheck(int state);
    // Presses the button as a user would: the click notification follows.
    void Click();
    void SetDefault(bool isDefault);
    bool IsDefault() const;
    bool IsCheckBox() const;
    bool IsRadio() const;
    void SetIcon(const std::vector<unsigned char>& imageBytes);
};

class Edit : public Control {
public:
    // The most characters the box takes (typed, pasted or set); 0: no limit.
    void SetLimitText(int maxChars);
    int GetLimitText() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    void SetSel(int start, int end);    // end -1: to the end
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const std::u16string& text);
    bool IsMultiLine() const;
    void SetPasswordChar(bool on);
    bool IsPasswordChar() const; // masked entry
    void Paste();
    void Copy();
    void SetBackground(Color color);
    void ClearBackground();
    Color GetBackground() const;        // the colour the text area is filled with
    void SetRightAligned(bool right);
    bool IsRightAligned() const;
};

class ListBox : public Control {
public:
    static constexpr int Err = -1;
    int AddString(const std::u16string& text);     // index of the new item (sorted lists: its place)
    int InsertString(int index, const std::u16string& text); // index -1: at the end
    int DeleteString(int index);                    // answers the count left, Err for a bad index
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);                       // -1 clears; Err for a bad index
    std::u16string GetText(int index) const;
    int SetItemData(int index, uint32_t data);
    uint32_t GetItemData(int index) const;          // Err (as 0xFFFFFFFF) for a bad index
    int FindStringExact(int startAfter, const std::u16string& text) const; // case-insensitive
    int FindString(int startAfter, const std::u16string& prefix) const;    // prefix, case-insensitive
    int SelectString(int startAfter, const std::u16string& prefix);
    int GetTopIndex() const;
    void SetTopIndex(int index);
    // Multiple selection lists.
    int GetSelCount() const;
    bool GetSel(int index) const;
    void SetSel(int index, bool select);
    bool IsMultiSel() const;
    // The current entry (the focus mark) apart from the selection: setting
    // it leaves every entry's selection as it was (-1: none).
    void SetCaretIndex(int index);
    int GetCaretIndex() const;
    // How many whole rows the list shows at once (at least 1).
    int GetVisibleRowCount() const;
    // Tab characters in the items align to these stops, given in dialog
    // units of the list's font (4 to the average character width); empty:
    // no stops. GetTabStopPixels answers them in pixels.
    void SetTabStops(const std::vector<int>& dialogUnits);
    // Tab stops under the left edges of these windows (column headings of
    // the same form above the list), whatever fonts the two use; when the
    // list scrolls across, the headings move with it.
    void SetTabStopsUnder(const std::vector<const Window*>& headings);
    std::vector<int> GetTabStopPixels() const;
};

class ComboBox : public Control {
public:
    static constexpr int Err = -1;
    int AddString(const std::u16string& text);
    int InsertString(int index, const std::u16string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    std::u16string GetLBText(int index) const;
    int SetItemData(int index, uint32_t data);
    uint32_t GetItemData(int index) const;
    int FindStringExact(int startAfter, const std::u16string& text) const;
    int FindString(int startAfter, const std::u16string& prefix) const;
    int SelectString(int startAfter, const std::u16string& prefix); // selects by prefix
    bool IsEditable() const;
    void ShowDropDown(bool show);
    bool GetDroppedState() const;
    // Image combo: item pictures drawn off-screen (a line sample, a symbol, a
    // colour swatch), shown at the image's size; a null image takes it off.
    int SetItemImage(int index, const Image& image);
    bool HasItemImage(int index) const;
};

} // namespace plat
