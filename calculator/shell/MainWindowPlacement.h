#pragma once
// The main window as the options block places it: its geometry in twips,
// its state and the arrangement of its child windows. The main window
// registers itself; without one the options block keeps the values in the
// state module only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace praxol {

struct WindowListEntry;

class MainWindowPlacement {
public:
    virtual ~MainWindowPlacement() = default;
    virtual void GetPlace(float& left, float& top, float& height, float& width, int16_t& state) const = 0;
    virtual void SetPlace(float left, float top, float height, float width) = 0;
    virtual void SetState(int16_t state) = 0;
    virtual void Arrange(int16_t arrangement) = 0;
    // The caption, the status line and a menu item's state.
    virtual void SetCaption(const std::string&) {}
    virtual void SetStatus(const std::string&) {}
    virtual void SetMenuItem(int /*id*/, bool /*enabled*/, bool /*shown*/) {}
    // The Window menu's list of windows, below a separator shown while any
    // entry is visible.
    virtual void SetWindowList(const std::vector<WindowListEntry>& /*entries*/, bool /*separatorShown*/) {}

    static MainWindowPlacement* Current();

    // The menu commands that the main window leaves to the windows and
    // dialogs that carry them out: they register here (nullptr removes).
    using Command = std::function<void()>;
    static void SetCommand(int id, Command command);
    // Runs the command registered for id; false when none is.
    static bool RunCommand(int id);
    // An entry of the Window menu's list was chosen (index from 1).
    using WindowEntryCommand = std::function<void(int index)>;
    static void SetWindowEntryCommand(WindowEntryCommand command);
    static bool RunWindowEntryCommand(int index);
    static void Register(MainWindowPlacement* window);  // nullptr: none
};

} // namespace praxol
