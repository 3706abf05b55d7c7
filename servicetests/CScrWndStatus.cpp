/*
 * Turns the unit's state messages into the text, timing and percentage of a script run and paints
 * them as one strip. The callbacks store run state, pause, step count and position; OnStatusEnd
 * then calls Update, which derives what is shown. A timer refreshes the timing text between
 * messages while a timed step waits. The step list is only borrowed through SetStatus, so it must
 * be set to null there before its sample goes.
 */
#include "servicetests/CScrWndStatus.h"

#include <algorithm>
#include <cmath>

#include "services/CDefaults.h"
#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/draw/DC.h"
#include "platform/os/Clock.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlStep.h"

namespace scr_wnd_status {
// The bar's colour while the script runs.
constexpr plat::Color kBarColor = plat::Rgb(0, 120, 215);

// Both outputs are zeroed first, so TakeDuration can use them without looking at the result. A
// missing list or step counts as untimed.
bool StepWait(const CScrAnlScript* steps, uint16_t index, double& seconds, double& minutes)
{
    seconds = minutes = 0;
    const CScrAnlStep* step = steps ? steps->GetStep(index) : nullptr;
    if (!step)
        return false;
    const bool s = step->GetWaitSeconds(seconds) && seconds > 0;
    const bool m = step->GetWaitMinutes(minutes) && minutes > 0;
    return s || m;
}
} // namespace scr_wnd_status

using namespace scr_wnd_status;

CScrWndStatus::CScrWndStatus(CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> unit)
    : CScrStateNotify(transport), m_unit(std::move(unit))
{
    m_lines[0].caption = CStr(TextStatusCaption);
    m_lines[1].caption = CStr(TextTimingCaption);
    m_lines[1].shown = ServiceModeOn() ? 1 : 0;
    m_timer.SetHandler(this);
    if (transport)
        Subscribe();
}

CScrWndStatus::~CScrWndStatus()
{
    // The timer loses its handler and the transport its subscriber first, so neither can call into
    // a strip that is being destroyed.
    m_timer.Stop();
    m_timer.SetHandler(nullptr);
    if (IsSubscribed())
        Unsubscribe();
    m_view.reset();
}

bool CScrWndStatus::ServiceModeOn()
{
    if (CDefaults* d = CDefaults::Get())
        if (d->IsServiceMode())
            return true;
    return COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchServiceMode) != 0;
}

void CScrWndStatus::Invalidate()
{
    if (m_view && m_view->IsCreated())
        m_view->Invalidate();
}

void CScrWndStatus::OnRunState(int8_t state) { m_runState = state; }

void CScrWndStatus::OnPauseFlag(bool paused)
{
    const uint8_t now = paused ? 1 : 0;
    // A repeated flag is ignored: a second pause message would otherwise move m_pauseBegan forward
    // and count paused time as run time.
    if (now == m_paused)
        return;
    m_paused = now;
    if (m_paused) {
        m_pauseBegan = plat::TickCount();
        m_timer.Stop();
    } else {
        // Start at tick 1000, pause at 4000, resume at 9000: 5000 ms are left out, so at tick
        // 10000 ElapsedMs gives 4000.
        m_pausedMs += plat::TickCount() - m_pauseBegan;
        if (IsTimedStep())
            m_timer.Start(TickMs);
    }
    Invalidate();
}

void CScrWndStatus::RestartStopwatch()
{
    m_startTick = plat::TickCount();
    m_pausedMs = 0;
    // ElapsedMs measures up to m_pauseBegan while paused, so a step that begins during a pause
    // reads 0.
    m_pauseBegan = m_startTick;
}

uint32_t CScrWndStatus::ElapsedMs() const
{
    const uint32_t now = m_paused ? m_pauseBegan : plat::TickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 it
    // gives 512.
    const uint32_t total = now - m_startTick;
    return total > m_pausedMs ? total - m_pausedMs : 0;
}

bool CScrWndStatus::IsTimedStep() const
{
    double s = 0, m = 0;
    return StepWait(m_steps, m_stepIndex, s, m);
}

// Seconds win over minutes when a step has both: 1.5 seconds give 1500 ms, 2 minutes give 120000,
// an untimed step 0.
void CScrWndStatus::TakeDuration()
{
    double s = 0, m = 0;
    StepWait(m_steps, m_stepIndex, s, m);
    if (s > 0)
        m_durationMs = uint32_t(std::lround(s * 1000));
    else if (m > 0)
        m_durationMs = uint32_t(std::lround(m * 60000));
    else
        m_durationMs = 0;
    if (!m_paused)
        m_timer.Start(TickMs);
}

void CScrWndStatus::OnStepPosition(uint16_t index, uint16_t highest)
{
    // A step before the current one: the unit went back to the start of a
    // repeated block, for its next pass. A step past the block's end leaves
    // the block. (The first step of a new program is no return.)
    if (!m_newProgram && index < m_stepIndex) {
        // With a block of steps 2 to 5, the move from 5 back to 2 sets m_loopStart to 2, m_loopEnd
        // to 5 and m_pass to 2. The next return to 2 makes it pass 3, and step 6 ends the block.
        if (m_pass == 0 || index != m_loopStart) {
            m_loopStart = index;
            m_pass = 1;
        }
        m_loopEnd = std::max(m_loopEnd, m_stepIndex);
        ++m_pass;
    } else if (m_pass != 0 && index > m_loopEnd) {
        m_pass = 0;
        m_loopEnd = 0;
    }
    m_newProgram = false;
    // Replaced only now, because the tests above compare the new index with the old one.
    m_stepIndex = index;
    // The unit reports the highest step it has seen beside the current one.
    m_reachedStep = std::max({m_reachedStep, index, highest});
    RestartStopwatch();
    if (IsTimedStep())
        OnWaitUpdate(true);
    TakeDuration();
}

// Restarts the stopwatch when the wait itself begins, so time spent in the step before that is not
// counted. It has no effect unless the run state is 1 and the step is timed.
void CScrWndStatus::OnWaitUpdate(bool flag)
{
    if (!flag || m_runState != 1 || !IsTimedStep())
        return;
    if (!m_paused)
        m_timer.Start(TickMs);
    RestartStopwatch();
}

void CScrWndStatus::SetStatus(const CStr& text, const CScrAnlScript* steps)
{
    m_lines[0].value = text;
    Invalidate();
    m_steps = steps;
    Update();
}

CStr CScrWndStatus::TimingText() const
{
    double s = 0, m = 0;
    if (!StepWait(m_steps, m_stepIndex, s, m))
        return CStr();
    const bool seconds = s > 0;
    const uint32_t unit = seconds ? 1000 : 60000;
    // Whole units only: a wait of 2.5 minutes is 150000 ms and shows a total of 2. The elapsed
    // value is capped at the total, so an overdue step never reads past it.
    const uint32_t total = m_durationMs / unit;
    const uint32_t elapsed = std::min(ElapsedMs() / unit, total);
    return CStr(wformat(CStr(seconds ? TextSecondsTiming : TextMinutesTiming)) % (int(m_stepIndex) + 1)
                % int(elapsed) % int(total));
}

// When the block starts at step 0, the step before it would be -1; that index is skipped before
// the cast to uint16_t could turn it into 65535.
CStr CScrWndStatus::StepText() const
{
    const CScrAnlStep* step = m_steps ? m_steps->GetStep(m_stepIndex) : nullptr;
    if (!step)
        return CStr();
    const CStr text = step->GetDescription();
    if (m_pass == 0)
        return text;
    // The block's repeat step stands just before the step it goes back to
    // (or is that step); a counted repeat gives the number of passes.
    for (int at : {int(m_loopStart) - 1, int(m_loopStart)})
        if (const auto* repeat = at >= 0 ? dynamic_cast<const CScrAnlRepeatStart*>(m_steps->GetStep(uint16_t(at)))
                                         : nullptr)
            if (repeat->m_mode == 0 && repeat->m_count >= m_pass)
                return CStr(wformat(CStr(TextPassOf)) % text % int(m_pass) % int(repeat->m_count));
    // Reached when no counted repeat is found or the pass exceeds its count; the pass is then
    // shown without a total.
    return CStr(wformat(CStr(TextPass)) % text % int(m_pass));
}

void CScrWndStatus::OnTimeOut()
{
    if (m_paused)
        return;
    // Each tick arms the next one, so the refresh goes on until a pause or Update stops the timer.
    m_timer.Start(TickMs);
    const CStr text = TimingText();
    if (!text.IsEmpty()) {
        m_lines[1].value = text;
        Invalidate();
    }
}

void CScrWndStatus::Update()
{
    m_timer.Stop();
    if (m_runState == 1 && m_steps) {
        // A position at or past the step count means the run is complete. Until a count arrives
        // m_stepCount is 65535, so a run does not read as complete too early.
        if (m_stepIndex >= m_stepCount) {
            m_stepIndex = 0;
            m_progressText = CStr(u"100% of Steps Complete");
            m_percent = 100;
            m_runState = 2;
        } else {
            // Reached step 7 of 12 gives 58.33, cut to 58. The minimum keeps the share at 100 or
            // less.
            const float share = m_stepCount ? float(std::min(m_reachedStep, m_stepCount)) / float(m_stepCount) * 100.0f
                                            : 0.0f;
            m_percent = int16_t(share);
            m_progressText = CStr(wformat(CStr(u"%d%% of Steps Complete")) % int(m_percent));
            if (IsTimedStep()) {
                TakeDuration();
                m_lines[1].value = TimingText();
            } else if (m_steps->GetStep(m_stepIndex)) {
                m_lines[1].value = StepText();
            }
        }
    } else {
        // Without a run or a step list the progress is emptied and the pause dropped, while the
        // second line keeps its last text.
        m_progressText = CStr();
        m_percent = 0;
        m_paused = 0;
    }
    Invalidate();
}

CScrStatusView* CScrWndStatus::CreateView(CMMViewFrame* frame, const plat::Rect& rect)
{
    const uint32_t fore = m_unit ? m_unit->GetForeColor() : 0;
    const uint32_t back = m_unit ? m_unit->GetBackColor() : 0xFFFFFF;
    // Replaces an earlier view if there is one; the pointer returned stays owned by the strip.
    m_view = std::make_unique<CScrStatusView>(frame, rect, this, fore, back);
    return m_view.get();
}

// --- CScrStatusView ------------------------------------------------------------------

CScrStatusView::CScrStatusView(CMMViewFrame* frame, const plat::Rect& rect, CScrWndStatus* status,
                               uint32_t textColor, uint32_t backColor)
    : CMMDrawView(frame, rect, backColor), m_status(status), m_textColor(textColor), m_backColor(backColor)
{
}

CScrStatusView::~CScrStatusView() = default;

int CScrStatusView::PreferredHeight()
{
    // A one-pixel image supplies a drawing context, so the font can be measured before a window
    // exists. A line height of 16 gives 76.
    plat::Image image(1, 1);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    const plat::TextMetrics tm = dc.GetTextMetrics();
    return int(6 * 0.8 * (tm.height + tm.externalLeading));
}

int CScrStatusView::PreferredWidth()
{
    plat::Image image(1, 1);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    return 86 * dc.GetTextMetrics().aveCharWidth;
}

plat::Rect CScrStatusView::BarRect(int width, int lineHeight, int charWidth)
{
    // For width 800, line height 16 and character width 7 the bar spans 14 to 786 across and 32 to
    // 64 down.
    return plat::Rect{2 * charWidth, 2 * lineHeight, width - 2 * charWidth, 4 * lineHeight};
}

void CScrStatusView::OnOptionChanged(int option, bool)
{
    if (option != COptionKeyNotify::SwitchServiceMode)
        return;
    if (IsCreated())
        Invalidate();
}

void CScrStatusView::Draw(plat::DC& dc)
{
    ++m_draws;
    Paint(dc, GetClientRect(), m_status, m_textColor, m_backColor);
}

void CScrStatusView::Paint(plat::DC& dc, plat::Rect client, const CScrWndStatus* status, uint32_t textColor,
                           uint32_t backColor)
{
    dc.SetFont(GetDialogFont());
    const plat::TextMetrics tm = dc.GetTextMetrics();
    const int h = tm.height + tm.externalLeading;
    const int c = std::max(1, tm.aveCharWidth);
    const int preferred = int(6 * 0.8 * h);
    // A low client area is extended downwards, so the bar, which ends at four line heights, still
    // lies inside the frame.
    if (client.Height() < preferred)
        client.bottom = client.top + preferred;
    dc.FillRect(client, backColor);
    dc.FrameRect(client, textColor);
    if (!status)
        return;
    dc.SetTextColor(textColor);
    dc.SetBkTransparent(true);
    const int width = client.Width();
    // Width 800 with 7-pixel characters gives 77: a caption gets at least 38 pixels, the first
    // value at least 308 if the row has room.
    const int u = (width - 4 * c) / 10;
    const int top = h / 2, bottom = h + h / 2;
    const unsigned align = plat::Align::Left | plat::Align::VCenter | plat::Align::SingleLine | plat::Align::NoPrefix;
    const unsigned cut = align | plat::Align::EndEllipsis;
    const int right = width - 2 * c;
    // Each caption takes the room its text needs (at least its share), so
    // that the value after it never writes over it; the last value takes
    // what is left of the row and ends in "…" when it is longer.
    auto captionRight = [&dc, c](const CStr& caption, int left, int share) {
        const int needed = caption.IsEmpty() ? 0 : dc.GetTextExtent(caption.Text()).cx + c;
        return left + std::max(share, needed);
    };
    int x = 2 * c;
    const CScrWndStatus::SLine& line0 = status->GetLine(0);
    int next = captionRight(line0.caption, x, u / 2);
    dc.DrawText(line0.caption.Text(), plat::Rect{x, top, next, bottom}, align);
    x = next;
    next = std::min(right, x + std::max(4 * u, dc.GetTextExtent(line0.value.Text()).cx + 2 * c));
    dc.DrawText(line0.value.Text(), plat::Rect{x, top, next, bottom}, cut);
    x = next;
    // The step the script is on (its timing while it waits): the caption
    // only in service mode, the value always, so the user sees how far a
    // long step has come.
    const CScrWndStatus::SLine& line1 = status->GetLine(1);
    if (CScrWndStatus::ServiceModeOn()) {
        next = std::min(right, captionRight(line1.caption, x, u / 2));
        dc.DrawText(line1.caption.Text(), plat::Rect{x, top, next, bottom}, align);
        x = next;
    }
    // Nothing is left to draw into once the first value has filled the row.
    if (x < right)
        dc.DrawText(line1.value.Text(), plat::Rect{x, top, right, bottom}, cut);
    const plat::Color bar = status->IsPaused() ? plat::Rgb(192, 0, 0) : kBarColor;
    DrawProgressBar(dc, BarRect(width, h, c), bar, status->GetProgressText(), status->GetPercent());
}
