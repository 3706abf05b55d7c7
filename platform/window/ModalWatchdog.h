#pragma once
// A watch over modal windows (dialogs, message boxes, file dialogs): once
// set, a modal window still waiting for input after the given time is
// reported to the callback and closed as if cancelled, so that a program
// that nobody drives does not wait for ever. The test programs set it (a
// test whose dialog would wait fails); the programs themselves never do.

#include <functional>
#include <string>

namespace plat {

struct ModalWatchdog {
    int milliseconds = 0;
    // Receives the window's title.
    std::function<void(const std::string& title)> stuck;
};

// An empty callback (the default) or a time of 0 or less turns the watch
// off. Answers the watch set before.
ModalWatchdog SetModalWatchdog(ModalWatchdog watchdog);

} // namespace plat
