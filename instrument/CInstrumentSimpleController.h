#pragma once
// The ready-made controller and frame of a unit window that is just one to
// three views built by factories: a main view, a bottom view and a status
// strip between them.

#include <functional>

#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CInstrumentSystemFrame.h"

class CInstrumentSystemBase;

// Makes a view for the system inside the frame at the rectangle (null for
// none).
using UnitViewFactory =
    std::function<CMMFrameInterface*(CInstrumentSystemBase* system, CInstrumentSystemFrame* frame, const plat::Rect& rect)>;

struct SSimpleWindowViews {
    UnitViewFactory main;
    int mainHeight = 0;
    int mainWidth = 0;
    UnitViewFactory bottom;
    int bottomHeight = 0;
    UnitViewFactory statusStrip;
    int statusHeight = 0;
};

class CInstrumentSimpleController : public CInstrumentControllerBase {
public:
    // Registers the command and opens the window when its placement says it
    // was open.
    CInstrumentSimpleController(CInstrumentSystemBase* system, SSimpleWindowViews views,
                                const SControllerDescriptor& descriptor, std::shared_ptr<CInstConfigBase> config,
                                bool absolute = false);

    CInstrumentSystemFrame* MakeFrame() override;
    CInstrumentSystemBase* GetSystem() const { return m_system; }

private:
    CInstrumentSystemBase* m_system;
    SSimpleWindowViews m_views;
};

class CInstrumentSimpleFrame : public CInstrumentSystemFrame {
public:
    CInstrumentSimpleFrame(CInstrumentSimpleController* controller, CInstrumentSystemBase* system,
                           SSimpleWindowViews views);
    ~CInstrumentSimpleFrame() override;

    int RequiredClientHeight() override { return m_views.mainHeight; }
    int RequiredClientWidth() override { return m_views.mainWidth; }
    void SetBottomHeight(int height) override;
    bool OnCreated() override;
    void OnDestroying() override;
    void OnSized(int state, int width, int height) override;

    CMMFrameInterface* GetMainView() const { return m_main; }
    CMMFrameInterface* GetBottomView() const { return m_bottom; }
    CMMFrameInterface* GetStatusStrip() const { return m_statusStrip; }

private:
    void PlaceViews();

    CInstrumentSystemBase* m_system;
    SSimpleWindowViews m_views;
    CMMFrameInterface* m_main = nullptr;
    CMMFrameInterface* m_bottom = nullptr;
    CMMFrameInterface* m_statusStrip = nullptr;
};
