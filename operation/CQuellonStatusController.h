#pragma once
// The status window of the degas accessory: for each port the sample being
// degassed and the accessory's state text, and the port's "Cancel",
// "Skip" and "Check" buttons, which follow the port's state and send their
// commands on the accessory's channel. The status view also fills the
// lower part of the accessory's manual window.

#include <cstdint>
#include <memory>

#include "forms/CMMDrawView.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "operation/CCommQuellonNotify.h"

class CCommQuellon;
class CInstConfig7310;
class CMMButtonField;
class CQuellonStatusController;

class CQuellonStatusView : public CMMDrawView, public CBaseUnitsNotify, public CCommQuellonNotify {
public:
    enum EButton { CancelButton = 100, SkipButton = 110, CheckButton = 120 };
    enum EText { TextSample = 32647, TextState = 32648, TextCheck = 32663, TextSkipStep = 32664,
                 TextAskSkip = 8369, TextAskCancel = 8370 };

    CQuellonStatusView(CMMViewFrame* frame, const plat::Rect& rect, CCommQuellon* endpoint, uint32_t textColor,
                       uint32_t backColor);
    ~CQuellonStatusView() override;

    void OnPortState(uint8_t port, int8_t code, const CStr& text) override;
    void OnPortSample(uint8_t port, const CStr& text) override;
    void OnUnitsChanged() override {}
    void OnUnitChanged(CUnitsType, uint16_t) override {}

    void Draw(plat::DC& dc) override;
    void OnSized(int state, int width, int height) override;

    int OnCancel(zEvent* event);
    int OnSkip(zEvent* event);
    int OnCheck(zEvent* event);
    // What the buttons do, by port.
    void Cancel(int port);
    void Skip(int port);
    void Check(int port);

    const CStr& GetSampleText(int port) const { return m_ports[Index(port)].sample; }
    const CStr& GetStateText(int port) const { return m_ports[Index(port)].state; }
    CMMButtonField* GetButton(int port, EButton button) const;
    // The top of a port's record and the row offsets (after sizing).
    int GetPortTop(int port) const { return m_ports[Index(port)].top; }

private:
    static int Index(int port) { return port == 2 ? 1 : 0; }
    void Layout();

    struct SPort {
        int top = 0;
        CStr sample;
        CStr state;
        CMMButtonField* cancel = nullptr;
        CMMButtonField* skip = nullptr;
        CMMButtonField* check = nullptr;
    };
    uint32_t m_textColor;
    uint32_t m_backColor;
    int m_width = 0;
    int m_height = 0;
    int m_rows[3] = {0, 0, 0};
    int m_columns[2] = {0, 0};
    SPort m_ports[2];
};

class CQuellonStatusWindowFrame : public CInstrumentSystemFrame {
public:
    explicit CQuellonStatusWindowFrame(CQuellonStatusController* controller);
    ~CQuellonStatusWindowFrame() override;
    bool OnCreated() override;
    void OnDestroying() override;
    void OnSized(int state, int width, int height) override;
    // 114 average characters by 6 lines of the dialog font.
    int RequiredClientHeight() override;
    int RequiredClientWidth() override;
    CQuellonStatusView* GetView() const { return m_view; }

private:
    CQuellonStatusController* m_statusController;
    CQuellonStatusView* m_view = nullptr;
};

class CQuellonStatusController : public CInstrumentControllerBase {
public:
    static constexpr int TitleText = 32642;
    static SControllerDescriptor Descriptor();

    CQuellonStatusController(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint, bool openAtOnce);
    ~CQuellonStatusController() override;

    CInstrumentSystemFrame* MakeFrame() override;
    void UpdateMenuItem(int32_t commandId) override;
    // Opens or raises the window.
    void Activate();
    void SetPortSample(int port, const CStr& text);

    CQuellonStatusView* GetView() const { return m_view; }
    void SetView(CQuellonStatusView* view) { m_view = view; }
    CCommQuellon* GetEndpoint() const { return m_endpoint; }
    const std::shared_ptr<CInstConfig7310>& GetConfig7310() const { return m_config; }

private:
    std::shared_ptr<CInstConfig7310> m_config;
    CCommQuellon* m_endpoint;
    CQuellonStatusView* m_view = nullptr;
};
