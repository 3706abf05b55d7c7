#pragma once
// The main window as the options block places it: its geometry in twips,
// its state and the arrangement of its child windows. The main window
// registers itself; without one the options block keeps the values in the
// state module only.

#include <cstdint>
#include <string>

namespace praxol {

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

    static MainWindowPlacement* Current();
    static void Register(MainWindowPlacement* window);  // nullptr: none
};

} // namespace praxol
