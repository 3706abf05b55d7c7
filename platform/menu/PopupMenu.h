#pragma once
// Context menus from menu resources: sub-menus reached by position, items
// changed at run time, tracked at a screen point. Tests (and a headless
// run) install a track handler that stands for the user's choice.

#include <functional>
#include <memory>
#include <string>

#include "platform/window/Window.h"

class QMenu;

namespace plat {

class MenuHandle {
public:
    MenuHandle() = default;
    explicit MenuHandle(QMenu* menu) : m_menu(menu) {}
    bool IsValid() const { return m_menu != nullptr; }
    int ItemCount() const;
    int ItemId(int pos) const;                // 0 for separators and popups
    std::u16string ItemText(int pos) const;
    bool IsEnabled(int pos) const;
    bool IsChecked(int pos) const;
    void Enable(int pos, bool enable);
    void Check(int pos, bool check);
    int FindItem(int id) const;               // position of the command, -1 if none
    MenuHandle SubMenu(int pos) const;
    // Inserts a command before pos (-1: at the end).
    bool InsertItem(int pos, int id, const std::u16string& text, bool checked = false);
    bool DeleteItem(int pos);
    // Appends a separator line.
    bool AppendSeparator();
    // Inserts a separator line before pos (-1: at the end).
    bool InsertSeparator(int pos);
    QMenu* Native() const { return m_menu; }
private:
    QMenu* m_menu = nullptr;
};

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Builds the menu of a resource (its top level holds the popups);
    // false when the resource is missing.
    bool Load(int menuId);
    bool IsLoaded() const;
    MenuHandle Root() const;
    MenuHandle SubMenu(int pos) const { return Root().SubMenu(pos); }

    // Shows the menu at the screen point and answers the chosen command (0
    // for none); the command goes to the owner's OnCommand as well.
    static int Track(MenuHandle menu, Window* owner, Point screen);

    // Tests: stands for the user; gets the menu and answers a command id.
    using TrackHandler = std::function<int(MenuHandle menu)>;
    static void SetTrackHandler(TrackHandler handler);

private:
    std::unique_ptr<QMenu> m_root;
};

} // namespace plat
