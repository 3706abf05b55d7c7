#pragma once
// The MDI child frame of one instrument unit. It lists its views in three
// positions: 0 the header (the extra view), 1 the page host, 2 the wizard
// button bar; the page rectangle is the area between header and bar where
// wizard pages go. Its close box clicks the bar's button 502 when usable,
// else 503, and only closes when neither is.

#include "forms/CMMViewFrame.h"

class CInstrumentControllerBase;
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
    // The area of the wizard pages; empty until the frame is laid out.
    plat::Rect GetPageRect() const { return m_pageRect; }
    CInstrumentControllerBase* GetController() const { return m_controller; }

    virtual int FrameQuery1() = 0;
    virtual int FrameQuery2() = 0;

    bool OnCreated() override { return true; }
    bool CanClose() override;
    void OnSized(int state, int width, int height) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    // Lays the header, page area and bar out in the client area.
    void LayoutViews();

protected:
    CInstrumentControllerBase* m_controller;
    CWizzardButtonView* m_buttonView = nullptr;
    CMMFrameInterface* m_wizardView = nullptr;
    CMMFrameInterface* m_auxView = nullptr;
    plat::Rect m_pageRect;
};
