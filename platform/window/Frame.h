#pragma once
// The MDI main frame with its menu bar and status bar, and its MDI children.

#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace plat {

class MdiChild;

// A handle on one menu (the bar or a popup). Positions count items and
// separators from 0. Handles stay valid while the menu exists.
class MenuRef {
public:
    MenuRef() = default;
    bool IsValid() const { return m_menu != nullptr; }
    int ItemCount() const;
    int ItemId(int pos) const;                     // 0 for separators and popups
    std::u16string ItemText(int pos) const;
    bool IsSeparator(int pos) const;
    MenuRef SubMenu(int pos) const;                // invalid when the item is no popup
    // Inserts before pos (-1: at the end); answer false for a bad position.
    bool InsertItem(int pos, int id, const std::u16string& text);
    bool InsertSeparator(int pos);
    MenuRef InsertPopup(int pos, const std::u16string& text);
    bool DeleteItem(int pos);                      // also deletes a popup with its items
    void* Native() const { return m_menu; }        // platform use only
    explicit MenuRef(void* menu, bool isBar) : m_menu(menu), m_isBar(isBar) {}
private:
    void* m_menu = nullptr;
    bool m_isBar = false;
};

class MainFrame : public Window {
public:
    MainFrame();
    ~MainFrame() override;

    // Makes the frame with the menu resource (0: none), hidden.
    bool Create(const std::u16string& title, int menuId, const Rect& rect = {0, 0, 1024, 700});

    // --- menus ----------------------------------------------------------
    MenuRef MenuBar() const;
    // Replaces the bar with a menu resource; false when the id is missing.
    bool LoadMenu(int menuId);
    // By command id, anywhere in the bar; false when no item has the id.
    bool EnableMenuItem(int id, bool enable);
    bool CheckMenuItem(int id, bool check);
    bool IsMenuItemEnabled(int id) const;
    bool IsMenuItemChecked(int id) const;
    // Shows or hides an item (by command id) of the bar; false when missing.
    bool ShowMenuItem(int id, bool show);
    bool IsMenuItemShown(int id) const;
    // Runs the command as if the user chose it (tests, accelerators).
    bool PostCommand(int id);
    // Called when a popup of the menu bar opens, before its OnInitMenuPopup:
    // the moment the bar's menu as a whole is initialised.
    virtual void OnInitMenu(MenuRef bar);
    // Called before a popup opens (the place to gray and check items). After
    // it, the window with the keyboard focus is sent a posted kill-focus, so
    // that an edit field commits its text before the command runs.
    virtual void OnInitMenuPopup(MenuRef popup);

    // --- status bar -----------------------------------------------------
    void SetStatusText(const std::u16string& text);
    std::u16string GetStatusText() const;
    void ShowStatusBar(bool show);

    // --- the status line -------------------------------------------------
    // A clickable line of text in the status bar, sized by its font: twice
    // as wide as the frame, and 1.3 text heights high when that exceeds the
    // bar's own height. Independent of SetStatusText.
    void SetStatusLine(const std::u16string& text);
    std::u16string StatusLine() const;
    int StatusLineHeight() const;  // pixels; 0 before the first text
    // The width a text takes in the status line's font (pixels).
    int StatusLineTextWidth(const std::u16string& text) const;
    virtual void OnStatusLineClick();
    // Clicks the status line as the user would (tests); false without one.
    bool ClickStatusLine();

    // --- a list of windows at the end of a menu ---------------------------
    struct ListEntry {
        std::u16string caption;
        int tag = 0;  // the caller's signed number
        bool visible = false;
        bool active = false;  // (WindowList) marked as the active window's entry
    };
    // Puts the entries at the end of the popup that holds the command
    // anchorId (replacing the list set before), below a separator of their
    // own that shows while separatorShown. False when no popup holds anchorId.
    // Of the visible entries the first nine are in the menu; where there are
    // more, a "More windows..." entry lists them all to choose from.
    bool SetWindowList(int anchorId, const std::vector<ListEntry>& entries, bool separatorShown);
    std::vector<ListEntry> WindowList() const;
    bool IsWindowListSeparatorShown() const;
    // A visible entry was chosen (index from 1, and its tag).
    virtual void OnWindowListEntry(int index, int tag);
    // The tag of the active window's entry, which the menu marks each time
    // it opens (WindowList reports the mark as it would show); 0: none.
    virtual int ActiveWindowListTag() const;
    // Chooses entry index (from 1) as the user would; false when it is missing or hidden.
    bool ChooseWindowListEntry(int index);
    // Whether the menu has the "More windows..." entry, and choosing it as
    // the user would (its list is modal); false without it.
    bool IsMoreWindowsShown() const;
    // How many entries of the list the menu itself shows.
    int WindowListEntriesInMenu() const;
    bool ChooseMoreWindows();

    // --- MDI ------------------------------------------------------------
    MdiChild* ActiveChild() const;
    // Children, topmost first.
    std::vector<MdiChild*> ChildrenInZOrder() const;
    void Cascade();
    void Tile();
    void ActivateNext();
    void CloseAllChildren();

    // The MDI client's background: the first picture stretched over the
    // whole client area (the dark-shadow colour without one), the second
    // drawn at its own size in the middle, blended with the constant
    // opacity centreAlpha/255 and its own per-pixel alpha. Pictures are
    // recognised by content (PNG, SVG, ...); empty or undecodable bytes
    // count as missing. Answers bit 0 when the background decoded, bit 1
    // when the centre picture did. The client scrolls when children lie
    // outside it.
    int SetClientBackground(const std::vector<unsigned char>& background,
                            const std::vector<unsigned char>& centre, int centreAlpha = 37);
    // The MDI client's visible area in frame-window coordinates.
    Rect MdiClientRect() const;
    // The frame's large icon (picture bytes); empty when none was set.
    bool SetFrameIcon(const std::vector<unsigned char>& bytes);
    const std::vector<unsigned char>& FrameIcon() const;

    bool IsMinimized() const;
    bool IsMaximized() const;
    void ShowMinimized();
    void ShowMaximized();
    void ShowNormal();

    // Menu commands arrive in OnCommand(id, Notify::Clicked, nullptr). The
    // frame itself answers the standard window commands: Cascade, Tile and
    // Arrange icons, and Exit, which closes the frame.
    enum : int { CmdWindowArrange = 57649, CmdWindowCascade = 57650, CmdWindowTile = 57651, CmdAppExit = 57665 };
    bool OnCommand(int id, int code, Window* ctrl) override;

    struct Impl;
private:
    friend class MdiChild;
    Impl* m_impl;
};

class MdiChild : public Window {
public:
    MdiChild();
    ~MdiChild() override;
    // Makes the child frame inside the main frame's MDI area, with a client
    // area of the given size (0: the default), hidden until Show.
    bool Create(MainFrame* frame, const std::u16string& caption, Size clientSize = {});
    // The client area that views are made in.
    Window* Client();
    void Activate();
    bool IsActive() const;
    void ShowMinimized();
    void ShowMaximized();
    void Restore();
    bool IsMinimized() const;
    bool IsMaximized() const;
    void SetCaption(const std::u16string& caption);
    std::u16string Caption() const;
    void SetClientSize(Size size);
    void SetIcon(const std::vector<unsigned char>& imageBytes);
    // Whether the window's icon is this picture (as the window shows it).
    bool ShowsIcon(const std::vector<unsigned char>& imageBytes) const;
    // A close request (close box or CloseChild); answer true to let it close.
    bool OnClose() override;
    // Closes as the user would (OnClose may veto).
    void Close();
    MainFrame* Frame() const { return m_frame; }

private:
    MainFrame* m_frame = nullptr;
    Window m_client;
};

} // namespace plat

namespace plat {
// For tests and for people: when the program was started with
// "--screenshot <file.png>", saves the frame as PNG once the message loop has
// shown it, prints the titles of the menu bar ("menu: File|Options|...") and
// ends the program ("--screenshot-delay <ms>" waits that long instead of
// half a second). Answers whether the option was given.
bool ScheduleScreenshotAndQuit(MainFrame& frame);
}
