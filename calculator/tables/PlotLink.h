#pragma once
// What the table windows reach of the plot windows above them: a plot
// slot's window (the Window menu and the retitling treat both kinds of
// child alike) and the closing of every plot with the session. Start-up
// (BuildStartupState) sets the calls; a call before that stops the program
// with a message naming it.

namespace praxol {
class TaggedChild;
}

namespace praxol::PlotLink {

struct Calls {
    TaggedChild* (*window)(int slot) = nullptr;  // PlotWindow
    void (*closeSession)() = nullptr;            // Graphics::CloseSessionPlots
};
void Set(const Calls& calls);

// The plot window of a slot (nullptr when the slot never had one).
TaggedChild* Window(int slot);
// Every plot closed and its window released (the session is closed).
void CloseSession();

} // namespace praxol::PlotLink
