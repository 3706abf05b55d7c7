#include "calculator/shell/Banner.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Help.h"
#include "calculator/shell/State.h"
#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/res/Resources.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Navigation.h"
#include "platform/window/ProgressBar.h"

namespace praxol {

namespace {

using namespace BannerIds;

constexpr double kBannerTwipsPerPixel = 15;
constexpr int kBannerOk = 1, kBannerCancel = 2;

int Px(double twips) { return static_cast<int>(std::lround(twips / kBannerTwipsPerPixel)); }

// The widest line of a text, in twips, in the window's font.
double WidestLine(const plat::Window& w, const std::string& text)
{
    double widest = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        widest = std::max(widest, plat::MeasureText(w, plat::Utf8ToUtf16(line)).cx * kBannerTwipsPerPixel);
    return widest;
}

AboutWindow* g_banner = nullptr;

} // namespace

BannerLayout LayOutBanner(double authorsWidth, double disclaimerWidth, double lineHeight)
{
    // The authors' label grows by a line per label width of (twice) its text,
    // with six lines of margin; the disclaimer by a line per label width.
    constexpr double authorsTop = 720, authorsLabelWidth = 5530, titleFrameTop = 120;
    constexpr double disclaimerLabelWidth = 6730, buttonHeight = 375;
    BannerLayout l;
    const double lines = std::floor(2 * authorsWidth / authorsLabelWidth) + 6;
    l.authorsHeight = lineHeight * lines * 1.07;
    l.titleFrameHeight = authorsTop + l.authorsHeight;
    l.boxBottom = titleFrameTop + l.titleFrameHeight + 5;
    l.disclaimerFrameTop = l.boxBottom + 100;
    const double dlines = std::floor(disclaimerWidth / disclaimerLabelWidth) + 1;
    l.disclaimerTop = lineHeight * 1.2;
    l.disclaimerHeight = lineHeight * dlines * 1.07;
    l.disclaimerFrameHeight = (dlines + 1.5) * lineHeight * 1.07;
    l.buttonTop = l.disclaimerFrameTop + l.disclaimerFrameHeight + 200;
    l.cancelTop = l.buttonTop + 100;
    l.windowHeight = l.buttonTop + buttonHeight + 300;
    return l;
}

// --- the banner ------------------------------------------------------------

class BannerDialog : public plat::Dialog {
public:
    BannerDialog() : plat::Dialog(Banner) {}
    BannerLayout layout;

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        SetText(u"About PRAXOL");
        auto text = [this](int id, const std::string& t) {
            if (plat::Window* w = GetDlgItem(id))
                w->SetText(plat::Utf8ToUtf16(t));
        };
        text(Disclaimer, Message(3002));
        text(Authors, Message(3001));
        text(Title, Message(3000));
        text(Name, "PRAXOL");
        if (auto* pic = GetDlgItemAs<plat::Static>(Picture))
            if (const auto* bytes = plat::res::Image(3000))
                pic->SetImage(*bytes);
        if (plat::Window* w = GetDlgItem(Name))
            w->SetFont(plat::Font(u"DejaVu Sans", 12, true));
        if (plat::Window* w = GetDlgItem(Title))
            w->SetFont(plat::Font(u"DejaVu Sans", 8.25, true));
        LayOut();
        // "Cancel" lies wholly behind "Continue" (it is there for Escape,
        // which reaches OnCancel through the dialog whether or not the
        // button is shown): not shown, it costs no drawing under its cover.
        if (plat::Window* w = GetDlgItem(kBannerCancel))
            w->Show(false);
        for (int id : {kBannerOk, static_cast<int>(InfoButton)})
            if (plat::Window* w = GetDlgItem(id))
                w->Enable(false);
        return false;
    }
    // The window that takes the keyboard as the banner goes.
    plat::Window* owner = nullptr;
    // The owner is made the active window before the banner goes, so that
    // the keyboard passes to it directly: left to the window manager, the
    // keys typed in the moment after (the first Alt+letter) went nowhere.
    void Leave()
    {
        if (owner && owner->IsVisible())
            plat::ActivateTopLevel(owner);
        Hide();
    }
    void OnOK() override
    {
        Leave();
        GeneralCode::ShowNoticeOnce(VleNoticeOff, Message(3004), Message(3003));
    }
    void OnCancel() override { Leave(); }
    // The title area on its light-cyan ground, and the box around it.
    void OnPaint(plat::DC& dc) override
    {
        if (layout.boxBottom <= 0)
            return;
        dc.FillRect({Px(240), Px(120), Px(240 + 6960), Px(120 + layout.titleFrameHeight)}, kTitleGround);
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, plat::Rgb(0, 0, 0)});
        const int left = Px(230), right = Px(7200), top = Px(110), bottom = Px(layout.boxBottom);
        dc.Line(left, top, right, top);
        dc.Line(Px(240), bottom, right, bottom);
        dc.Line(left, top, left, Px(layout.boxBottom + 10));
        dc.Line(right, top, right, Px(layout.boxBottom + 10));
    }
    static constexpr plat::Color kTitleGround = plat::Rgb(192, 255, 255);
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == InfoButton && code == plat::Notify::Clicked) {
            Leave();
            ShowHelpTopic(803);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

private:
    void Place(int id, double left, double top, double width, double height)
    {
        if (plat::Window* w = GetDlgItem(id))
            w->Move({Px(left), Px(top), Px(left + width), Px(top + height)});
    }
    void LayOut()
    {
        plat::Window* authors = GetDlgItem(Authors);
        plat::Window* disclaimer = GetDlgItem(Disclaimer);
        if (!authors || !disclaimer)
            return;
        const double lineHeight = plat::MeasureText(*authors, u"I").cy * kBannerTwipsPerPixel;
        layout = LayOutBanner(WidestLine(*authors, Message(3001)), WidestLine(*disclaimer, Message(3002)), lineHeight);
        // The title box (at 240,120) with its children, then the disclaimer.
        Place(Picture, 240 + 240, 120 + 240, 990, 990);
        Place(Name, 240 + 1320, 120 + 50, 5650, 300);
        Place(Title, 240 + 1320, 120 + 340, 5650, 520);
        Place(Authors, 240 + 1320, 120 + 720, 5530, layout.authorsHeight);
        Place(DisclaimerFrame, 240, layout.disclaimerFrameTop, 6970, layout.disclaimerFrameHeight);
        Place(Disclaimer, 240 + 120, layout.disclaimerFrameTop + layout.disclaimerTop, 6730, layout.disclaimerHeight);
        Place(kBannerOk, 2520, layout.buttonTop, 1215, 375);
        Place(InfoButton, 3960, layout.buttonTop, 1215, 375);
        Place(kBannerCancel, 2520, layout.cancelTop, 490, 200);
        if (Widget()) {
            const plat::Rect r = GetScreenRect();
            plat::Rect want = {r.left, r.top, r.left + Px(7455), r.top + Px(layout.windowHeight)};
            Move(want);
        }
    }
};

struct AboutWindow::Impl {
    BannerDialog dialog;
};

AboutWindow::AboutWindow() : m_impl(std::make_unique<Impl>()) {}
AboutWindow::~AboutWindow()
{
    if (g_banner == this)
        g_banner = nullptr;
}

void AboutWindow::Show()
{
    if (!m_impl->dialog.IsLoaded())
        m_impl->dialog.Load(nullptr);
    m_impl->dialog.ShowModeless();
}
void AboutWindow::Hide() { m_impl->dialog.Hide(); }
bool AboutWindow::IsShown() const { return m_impl->dialog.IsLoaded() && m_impl->dialog.IsVisible(); }
void AboutWindow::EnableButtons(bool enable)
{
    for (int id : {kBannerOk, static_cast<int>(InfoButton)})
        if (plat::Window* w = m_impl->dialog.GetDlgItem(id))
            w->Enable(enable);
}
void AboutWindow::FocusContinue()
{
    if (plat::Window* w = m_impl->dialog.GetDlgItem(kBannerOk))
        w->SetFocus();
}
void AboutWindow::SetOwner(plat::Window* owner) { m_impl->dialog.owner = owner; }
plat::Window* AboutWindow::Window() const { return &m_impl->dialog; }
const BannerLayout& AboutWindow::Layout() const { return m_impl->dialog.layout; }

AboutWindow* TheBanner() { return g_banner; }
void SetBanner(AboutWindow* banner) { g_banner = banner; }

// --- the progress window ---------------------------------------------------

namespace {

class ProgressDialog : public plat::Dialog {
public:
    ProgressDialog() : plat::Dialog(Progress) {}
    void OnActivated() override
    {
        // A stop asked for in the error window stays in force.
        if (ErrorAnswer == 0 && StoppedAtError == 0)
            CancelRequested = 0;
    }
    void OnOK() override { OnCancel(); }
    void OnCancel() override
    {
        Hide();
        CancelRequested = 1;
    }
    // While a calculation thread counts, the bar shows its count at most
    // every 0.1 s (and stays where it is once the count reaches the maximum).
    void OnTimer(int timerId) override
    {
        if (timerId != kFollowTimer)
            return plat::Dialog::OnTimer(timerId);
        const int32_t count = ProgressCount.load();
        if (ProgressMaximum > static_cast<float>(count))
            plat::SetProgressValue(GetDlgItem(ProgressBar), count);
    }
    static constexpr int kFollowTimer = 1;
};

ProgressDialog& TheProgress()
{
    static ProgressDialog dialog;
    return dialog;
}

std::vector<std::function<void()>>& AfterProgress()
{
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

void StartProgressWindow(double maximum, bool modal)
{
    ProgressDialog& d = TheProgress();
    if (!d.IsLoaded() && !d.Load(nullptr))
        return;
    plat::Window* bar = d.GetDlgItem(ProgressBar);
    plat::SetProgressMaximum(bar, maximum);
    plat::SetProgressValue(bar, 0);
    // Made modal before it is shown, so that the window system maps it once:
    // shown, hidden and shown again within a moment, a slow window manager
    // may take up the first map after the hide and leave the keyboard
    // elsewhere.
    if (modal)
        plat::ShowApplicationModal(&d, true);
    d.ShowModeless();
    if (modal)
        d.SetTimer(ProgressDialog::kFollowTimer, 100);
}

void StartBusyWindow()
{
    ProgressDialog& d = TheProgress();
    if (!d.IsLoaded() && !d.Load(nullptr))
        return;
    if (d.IsVisible())
        return;
    plat::Window* bar = d.GetDlgItem(ProgressBar);
    plat::SetProgressMaximum(bar, 0);
    plat::SetProgressValue(bar, 0);
    plat::ShowWithoutKeyboard(&d);
}

bool ProgressWindowTakesInput()
{
    const ProgressDialog& d = TheProgress();
    return d.IsLoaded() && plat::IsShownModal(&d);
}

void StepProgressWindow(double value)
{
    ProgressDialog& d = TheProgress();
    if (d.IsLoaded())
        plat::SetProgressValue(d.GetDlgItem(ProgressBar), value);
}

void EndProgressWindow()
{
    ProgressDialog& d = TheProgress();
    if (!d.IsLoaded())
        return;
    d.KillTimer(ProgressDialog::kFollowTimer);
    plat::ShowApplicationModal(&d, false);
    std::vector<std::function<void()>> after;
    after.swap(AfterProgress());
    for (auto& work : after)
        work();
}

void AfterProgressWindow(std::function<void()> work)
{
    // (a box shown over the progress window leaves the window manager
    // nothing to give the keyboard to when the progress window goes right
    // after it: the window below is blocked by the one going)
    if (const ProgressDialog& d = TheProgress(); d.IsLoaded() && d.IsVisible())
        AfterProgress().push_back(std::move(work));
    else
        work();
}

plat::Window* ProgressWindow() { return TheProgress().IsLoaded() ? &TheProgress() : nullptr; }

void PrintNoFluid() { ShowNote(Message(3005)); }

} // namespace praxol
