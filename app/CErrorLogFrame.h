#pragma once
// The message log window: an MDI child of the main window, titled with
// text 2560, whose one view lists the newest lines of the program log. It
// is made hidden, shown and hidden on request, and closing a visible one
// only hides it.

#include <memory>

#include "foundation/CLogUI.h"
#include "forms/CMMViewFrame.h"

class CErrorLogView;

class CErrorLogFrame : public CMMViewFrame, public CLogUI::LogWindow {
public:
    static constexpr int CaptionTextId = 2560;

    CErrorLogFrame();
    ~CErrorLogFrame() override;

    // Makes the (hidden) frame in the main window with its view, sized to
    // the view's template; false (and no window) when it cannot be made.
    bool Make(plat::MainFrame* mainFrame = nullptr);
    // The view, or null once it was destroyed.
    CErrorLogView* GetView() const { return m_viewAlive ? m_view.get() : nullptr; }
    const CStr& GetCaptionText() const { return m_caption; }
    // The view tells that its window is going.
    void OnViewDestroyed(CErrorLogView* view);

    // The log window as the service drives it.
    void AddLogLine(const CStr& line) override;
    void ShowLog(bool show) override;
    bool Exists() const override { return IsCreated(); }

    bool OnCreated() override;
    void OnSized(int type, int cx, int cy) override;
    bool OnClose() override;

private:
    CStr m_caption;
    std::unique_ptr<CErrorLogView> m_view;
    bool m_viewAlive = false;
};
