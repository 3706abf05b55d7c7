#pragma once
// The MDI child frame that holds a document's views side by side or
// stacked: it keeps its views and the active one, moves the focus from view
// to view when the user tabs past a view's end, passes Alt+letter to the
// views, shows one line of status text, keeps tracking sizes and announces
// its closing and destruction (event kind 11).

#include <vector>

#include "forms/CEventServer.h"
#include "foundation/CStr.h"
#include "platform/draw/DC.h"
#include "platform/window/Frame.h"
#include "platform/window/StatusBar.h"

class CMMViewFrame;

// Window messages the frames and views exchange.
constexpr unsigned WM_SYSCOMMAND_MSG = 0x0112;
constexpr uintptr_t SC_KEYMENU_CMD = 0xF100;
constexpr unsigned WM_COMMAND_MSG = 0x0111;

// Tracking sizes as a frame is asked for them.
struct MinMaxInfo {
    plat::Size minTrack;
    plat::Size maxTrack;
};

// What a view offers its frame.
class CMMFrameInterface {
public:
    explicit CMMFrameInterface(CMMViewFrame* frame);
    virtual ~CMMFrameInterface();

    virtual int QueryZero() { return 0; }
    virtual void Focus() {}
    virtual void EnterFromStart() {}
    virtual void EnterFromEnd() {}
    virtual void AddTabGuards() {}
    virtual plat::Window* GetWindow() = 0;
    virtual bool HasContent() = 0;
    virtual int GetPreferredWidth() { return 0; }
    virtual int GetPreferredHeight() { return 0; }
    virtual bool HandleMnemonic(char16_t key) = 0;

    CMMViewFrame* GetFrame() const { return m_frame; }
    void ForgetFrame() { m_frame = nullptr; }
    void SetMinTrackRect(const plat::Rect& r) { m_minTrack = r; }
    void SetMaxTrackRect(const plat::Rect& r) { m_maxTrack = r; }
    // Applies the two rectangles (a zero width or height leaves that value).
    void ApplyTrackRects(MinMaxInfo& info) const;

protected:
    plat::Rect m_minTrack;
    plat::Rect m_maxTrack;
    CMMViewFrame* m_frame;
};

class CMMViewFrame : public plat::MdiChild, public CEventServer {
public:
    CMMViewFrame();
    ~CMMViewFrame() override;

    // Creates the frame window under the main window (empty rectangle: the
    // default size), then asks OnCreated; false (and no window) on failure.
    bool CreateFrame(const plat::Rect& rect, plat::MainFrame* mainFrame = nullptr);
    void AddView(CMMFrameInterface* view, int index = -1);
    CMMFrameInterface* FirstViewWithContent();
    void SetMinTrackRect(const plat::Rect& rect);
    void SetMaxTrackRect(const plat::Rect& rect);
    const std::vector<CMMFrameInterface*>& Views() const { return m_views; }
    CMMFrameInterface* GetActiveView() const { return m_activeView; }
    plat::StatusBar& StatusBar() { return m_statusBar; }
    bool WasCreated() const { return m_created; }

    virtual void RemoveView(CMMFrameInterface* view);
    virtual void Activate();
    virtual void SetStatusText(const CStr& text);
    virtual void OnViewErrorState(bool, CMMFrameInterface*) {}
    virtual bool NextView();
    virtual bool PreviousView();
    virtual void SetActiveView(CMMFrameInterface* view);
    virtual bool OnCreated() { return false; }
    virtual void OnClosing() {}
    virtual bool CanClose() { return true; }
    virtual void OnDestroying() {}
    virtual void OnSized(int, int, int) {}
    virtual bool OnMouseWheel(int, int, int, int) { return false; }
    virtual void OnMoved(int, int) {}
    virtual void OnMdiActivated(bool, plat::Window*, plat::Window*) {}
    virtual void ApplyTrackSizes(MinMaxInfo& info);
    virtual bool EraseBackground(plat::DC& dc);

    // Window notifications.
    bool OnClose() override;
    void OnDestroy() override;
    void OnSize(int cx, int cy) override;
    void OnMove() override;
    void OnActivate(bool active) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

protected:
    void ApplyTrackSizesToWindow();
    // Tells every view to forget this frame and empties the view slots
    // (their number stays): views that outlive the frame must not reach
    // back into it.
    void ForgetViews();

    std::vector<CMMFrameInterface*> m_views;
    plat::StatusBar m_statusBar;
    CMMFrameInterface* m_activeView = nullptr;
    plat::Color m_background;
    plat::Rect m_minTrack;
    plat::Rect m_maxTrack;
    bool m_created = false;
};
