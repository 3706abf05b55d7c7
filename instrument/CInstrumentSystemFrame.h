#pragma once
// The MDI child frame of one unit window. It holds a header view, a wizard
// or content view, a drawing view at the bottom, the wizard button bar and,
// with the bar, a status bar in simple mode; every resize lays them out
// again. The views list keeps three positions: 0 the header (the extra
// view), 1 the page host, 2 the wizard button bar. Its close box clicks the
// bar's button 2 when usable, else 3, and only closes when neither is. The
// frame tells its controller when it is created, closed and destroyed, and
// retitles itself when minimized or restored.

#include "forms/CMMViewFrame.h"

class CInstrumentControllerBase;
class CMMDrawView;
class CWizzardButtonView;

class CInstrumentSystemFrame : public CMMViewFrame {
public:
    // Posted to the frame to close it as its close box would.
    static constexpr unsigned FrameCloseMsg = 0x0010;

    explicit CInstrumentSystemFrame(CInstrumentControllerBase* controller = nullptr);
    ~CInstrumentSystemFrame() override;

    void SetButtonView(CWizzardButtonView* bar);
    CWizzardButtonView* GetButtonView() const { return m_buttonView; }
    // The page host (the wizard view or another view of the frame).
    void SetWizardView(CMMFrameInterface* host);
    CMMFrameInterface* GetWizardView() const { return m_wizardView; }
    void SetAuxView(CMMFrameInterface* header);
    CMMFrameInterface* GetAuxView() const { return m_auxView; }
    void SetDrawView(CMMDrawView* view);
    CMMDrawView* GetDrawView() const { return m_drawView; }
    // The content area between header and bottom strips (every view made
    // inside the frame copies it); empty until the frame is laid out.
    plat::Rect GetViewContext() const { return m_viewContext; }
    plat::Rect GetPageRect() const { return m_viewContext; }
    CInstrumentControllerBase* GetController() const { return m_controller; }
    bool IsMinimizedFrame() const { return m_minimized != 0; }

    // The client size the frame wants when it is opened.
    virtual int RequiredClientHeight() = 0;
    virtual int RequiredClientWidth() = 0;
    virtual void SetBottomHeight(int height) { (void)height; }

    // A frame made by its controller deletes itself once its window is gone.
    void SetDeleteWithWindow(bool on) { m_deleteWithWindow = on; }

    bool OnCreated() override;
    bool CanClose() override;
    void OnClosing() override;
    void OnDestroying() override;
    void OnSized(int state, int width, int height) override;
    void OnActivate(bool active) override;
    void OnFinalDestroy() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    // Lays the header, content area, drawing view, bar and status bar out in
    // the client area.
    void LayoutViews();

protected:
    CInstrumentControllerBase* m_controller;
    CMMFrameInterface* m_auxView = nullptr;
    CMMFrameInterface* m_wizardView = nullptr;
    CMMDrawView* m_drawView = nullptr;
    CWizzardButtonView* m_buttonView = nullptr;
    plat::Rect m_viewContext;
    uint8_t m_minimized = 0;
    int m_statusHeight = 0;
    bool m_deleteWithWindow = false;
};
