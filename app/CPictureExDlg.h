#pragma once
// The splash shown before the main window when "ShowSplash" is 1: a modal
// dialog (template 1002) whose control 100 becomes the splash picture. It
// closes at once when the picture or the sound is missing (or the picture
// does not load), when an animation has run once, or on a click.

#include <memory>

#include "app/CPictureEx.h"
#include "forms/CMMFormDialog.h"

class CPictureExDlg : public CMMFormDialog, public CPictureEx::CNotify {
public:
    static constexpr int TemplateId = 1002;
    static constexpr int PictureControl = 100;

    explicit CPictureExDlg(const CStr& programFolder, plat::Window* owner = nullptr);
    ~CPictureExDlg() override;

    int RunModal();
    bool OnInitDialog() override;
    void OnPictureDone() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

    CPictureEx& Picture() { return *m_picture; }
    bool ClosedAtOnce() const { return m_closedAtOnce; }

    // How many splashes were run (start-up follows it in tests).
    static int RunCount() { return s_runs; }
    static void ResetRunCount() { s_runs = 0; }

private:
    std::unique_ptr<CPictureEx> m_picture;
    bool m_closedAtOnce = false;
    static inline int s_runs = 0;
};
