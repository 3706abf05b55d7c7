#pragma once
// The status strip of the script window: CScrWndStatus follows the script
// running on the unit (a state sink of the unit's script transport): the
// current step's text, the timing of a timed step (shown in service mode
// only) and the share of steps completed; CScrStatusView draws it.

#include <cstdint>
#include <memory>

#include "services/COptionKeyNotify.h"
#include "forms/CMMDrawView.h"
#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/CScrCommTransport.h"

class CInstConfigBase;
class CScrAnlScript;
class CScrStatusView;

class CScrWndStatus : public CScrStateNotify, public CTimeOneShotEvH {
public:
    static constexpr int TickMs = 500;
    static constexpr int TextStatusCaption = 2183, TextTimingCaption = 2184;
    static constexpr int TextSecondsTiming = 2750, TextMinutesTiming = 2751;
    static constexpr int TextPassOf = 2758, TextPass = 2759;

    struct SLine {
        uint16_t shown = 1;
        CStr caption;
        CStr value;
    };

    CScrWndStatus(CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> unit);
    ~CScrWndStatus() override;

    // The transport's state groups.
    void OnRunState(int8_t state) override;
    void OnPauseFlag(bool paused) override;
    void OnRunWord(uint32_t word) override { m_word = word; }
    void OnStepPosition(uint16_t index, uint16_t second) override;
    // A program was sent (or the sink subscribed): its step count; the
    // furthest step reached starts again.
    void OnStateValue(uint32_t count) override
    {
        m_stepCount = uint16_t(count);
        m_reachedStep = 0;
        m_pass = 0;
        m_newProgram = true;
    }
    void OnStatusEnd() override { Update(); }
    // A timed step's wait began (or was taken up again).
    void OnWaitUpdate(bool flag);
    // The sample's (compacted) name and its step list, from the run state.
    void SetStatus(const CStr& text, const CScrAnlScript* steps);
    void Update();
    void OnTimeOut() override;

    // The view in a frame (owned); null before.
    CScrStatusView* CreateView(CMMViewFrame* frame, const plat::Rect& rect);
    CScrStatusView* GetView() const { return m_view.get(); }
    void DestroyView() { m_view.reset(); }

    const CStr& GetProgressText() const { return m_progressText; }
    int GetPercent() const { return m_percent; }
    const SLine& GetLine(int i) const { return m_lines[i ? 1 : 0]; }
    bool IsPaused() const { return m_paused != 0; }
    int GetRunState() const { return m_runState; }
    uint16_t GetStepIndex() const { return m_stepIndex; }
    // The furthest step the run has reached: a repeated block takes the
    // unit back to earlier steps, the share of steps completed stays.
    uint16_t GetReachedStep() const { return m_reachedStep; }
    // The pass of a repeated block the unit is in (2 from its first return
    // to the block's start); 0 outside a repeated block.
    uint16_t GetPass() const { return m_pass; }
    uint32_t GetDurationMs() const { return m_durationMs; }
    const CTimeOneShot& GetTimer() const { return m_timer; }
    // Milliseconds the current step has run (paused time left out).
    uint32_t ElapsedMs() const;
    // The timing text of the current step; empty when it is not timed.
    CStr TimingText() const;
    static bool ServiceModeOn();
    // The current step's text with the pass of its repeated block.
    CStr StepText() const;

private:
    bool IsTimedStep() const;
    void TakeDuration();
    void RestartStopwatch();
    void Invalidate();

    CStr m_progressText;
    int16_t m_percent = 0;
    SLine m_lines[2];
    uint32_t m_word = 0;
    uint16_t m_stepIndex = 0;
    uint16_t m_reachedStep = 0;
    uint16_t m_pass = 0;
    uint16_t m_loopStart = 0;
    uint16_t m_loopEnd = 0;
    bool m_newProgram = true;
    uint16_t m_stepCount = 65535;
    uint8_t m_paused = 0;
    int8_t m_runState = 0;
    CTimeOneShot m_timer;
    uint32_t m_startTick = 0;
    uint32_t m_pausedMs = 0;
    uint32_t m_pauseBegan = 0;
    uint32_t m_durationMs = 0;
    const CScrAnlScript* m_steps = nullptr;
    std::unique_ptr<CScrStatusView> m_view;
    std::shared_ptr<CInstConfigBase> m_unit;
};

class CScrStatusView : public CMMDrawView, public COptionKeyNotify {
public:
    static constexpr uint32_t PausedColor = 0x0000C0; // RGB(192, 0, 0) as 0x00BBGGRR
    CScrStatusView(CMMViewFrame* frame, const plat::Rect& rect, CScrWndStatus* status, uint32_t textColor,
                   uint32_t backColor);
    ~CScrStatusView() override;

    void Draw(plat::DC& dc) override;
    // Draws a status into a client area.
    static void Paint(plat::DC& dc, plat::Rect client, const CScrWndStatus* status, uint32_t textColor,
                      uint32_t backColor);
    void OnOptionChanged(int option, bool on) override;
    int PreferredHeight();
    int GetPreferredHeight() override { return PreferredHeight(); }
    int PreferredWidth();
    // Where the bar goes in a client area of a width (line height h and
    // average character width c of the dialog font).
    static plat::Rect BarRect(int width, int lineHeight, int charWidth);
    int GetDraws() const { return m_draws; }

private:
    CScrWndStatus* m_status;
    uint32_t m_textColor;
    uint32_t m_backColor;
    int m_draws = 0;
};
