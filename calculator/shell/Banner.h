#pragma once
// The banner (About window) and the progress window of long calculations.
// Both are loaded once and then only shown and hidden.

#include <functional>
#include <memory>
#include <string>

namespace plat {
class Window;
}

namespace praxol {

// The banner's places in twips, worked out from the measured texts.
struct BannerLayout {
    double authorsHeight = 0;
    double titleFrameHeight = 0;
    double boxBottom = 0;          // where the box around the title ends
    double disclaimerFrameTop = 0;
    double disclaimerFrameHeight = 0;
    double disclaimerTop = 0, disclaimerHeight = 0;
    double buttonTop = 0, cancelTop = 0;
    double windowHeight = 0;
};
// authorsWidth and disclaimerWidth: the widest line of each text; lineHeight:
// the height of a line ("I"); all in twips in the labels' fonts.
BannerLayout LayOutBanner(double authorsWidth, double disclaimerWidth, double lineHeight);

namespace BannerIds {
enum : int {
    Banner = 3000, Picture = 3001, Name = 3002, Title = 3003, Authors = 3004, DisclaimerFrame = 3005,
    Disclaimer = 3006, InfoButton = 3007, Progress = 3010, ProgressBar = 3011,
};
}

class AboutWindow {
public:
    AboutWindow();
    ~AboutWindow();
    // Loads (once) and shows the banner without a modal run.
    void Show();
    void Hide();
    bool IsShown() const;
    // Continue and Information: disabled while the program loads.
    void EnableButtons(bool enable);
    void FocusContinue();
    // The window that takes the keyboard as the banner goes (the main window).
    void SetOwner(plat::Window* owner);
    plat::Window* Window() const;
    const BannerLayout& Layout() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The program's one banner (made at start-up); nullptr before.
AboutWindow* TheBanner();
void SetBanner(AboutWindow* banner);

// The progress window: shown with a maximum, advanced, hidden. "Cancel"
// (also Enter) hides it and sets CancelRequested; becoming active again
// clears CancelRequested unless an answer of the error window is in force.
// Modal (for a calculation thread's run), it alone takes input and shows
// ProgressCount at most every 0.1 s.
void StartProgressWindow(double maximum, bool modal = false);
void StepProgressWindow(double value);
// The progress window shown over a calculation that has gone on for a while
// without one, its bar empty: in front, but the keyboard stays where it was
// (the keys typed meanwhile wait for it); hidden by EndProgressWindow, or
// by the progress of the calculation coming after all.
void StartBusyWindow();
// The progress window is up and takes the keys (shown modal).
bool ProgressWindowTakesInput();
void EndProgressWindow();
// Work that follows a calculation, such as a note on the table it made: done
// once the progress window has gone when that is up (the window that had the
// keyboard before it is then the one a box hands it back to), else at once.
void AfterProgressWindow(std::function<void()> work);
// The window, for tests (nullptr until first shown).
plat::Window* ProgressWindow();

// "Please select a fluid or mixture first", OK only.
void PrintNoFluid();

} // namespace praxol
