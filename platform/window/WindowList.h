#pragma once
// The window-list dialog of an MDI frame: every child window by title, in
// the frame's order, with buttons to activate or close the chosen ones.

#include <string>

#include "platform/window/Frame.h"

namespace plat {

class WindowListDialog {
public:
    // Control ids of the dialog.
    enum : int { IdList = 16900, IdActivate = 16902, IdOk = 1, IdCloseWindow = 16904, IdHelp = 16921 };

    explicit WindowListDialog(MainFrame* frame);
    virtual ~WindowListDialog();
    WindowListDialog(const WindowListDialog&) = delete;
    WindowListDialog& operator=(const WindowListDialog&) = delete;

    // Called once the list is filled, before the dialog shows.
    virtual void OnInitDialog() {}

    // Modal run; answers the end code (IdOk, or 2 when closed).
    int DoModal();
    // Builds and shows it without a nested loop (tests drive it).
    bool Create();
    void End(int code);

    void HideControl(int id);
    bool IsControlShown(int id) const;

    int Count() const;
    std::u16string ItemText(int index) const;
    void Select(int index);
    // Activates (and restores) the chosen window; false when none is chosen.
    bool ActivateSelected();
    // Closes the chosen window (its own close test may refuse) and refills.
    void CloseSelected();
    void Refill();

    struct Impl;
private:
    Impl* m_impl;
};

} // namespace plat
