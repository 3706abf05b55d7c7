#pragma once
// Option buttons made at run time inside a frame (a group box control): one
// exclusive group whose elements are loaded and unloaded by index, each
// placed in the frame's own coordinates. A click on an element (by the user
// or through Click) reaches the click handler with the element's index.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/window/Controls.h"

namespace plat {

class OptionButtons {
public:
    OptionButtons();
    ~OptionButtons();
    OptionButtons(const OptionButtons&) = delete;
    OptionButtons& operator=(const OptionButtons&) = delete;

    // The frame the elements sit in; element n gets control id firstId + n.
    // Unloads the elements of a former frame.
    void Attach(Window* frame, int firstId);
    Window* Frame() const { return m_frame; }

    // Loads element index (replacing one loaded before) with its caption at
    // rect (pixels, inside the frame) and shows it; false without a frame
    // or for a negative index.
    bool Load(int index, const std::u16string& caption, const Rect& rect);
    // Removes the element; false when it is not loaded.
    bool Unload(int index);
    void UnloadAll();
    bool IsLoaded(int index) const;
    // The highest loaded index plus 1 (0 when none is loaded).
    int Count() const;
    Button* Element(int index) const;

    // The checked element, -1 when none.
    int Selected() const;
    // Checks the element without a click notification (-1 unchecks all).
    void Select(int index);
    // Checks the element as a click of the user does, with the notification.
    void Click(int index);

    std::function<void(int index)> onClick;

private:
    struct Group;
    class Item;
    std::unique_ptr<Group> m_group;
    Window* m_frame = nullptr;
    int m_firstId = 0;
    std::map<int, std::unique_ptr<Button>> m_elements;
};

} // namespace plat
