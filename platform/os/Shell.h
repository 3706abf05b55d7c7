#pragma once
// Opening a document, a web page or a program with the desktop's default
// action (xdg-open). The result follows the old shell convention: above 32
// means started, 32 or less is an error code (2 file not found, 31 no
// application for it, 5 not started).

#include <functional>
#include <string>

namespace plat {

constexpr int ShellFileNotFound = 2;
constexpr int ShellAccessDenied = 5;
constexpr int ShellNoAssociation = 31;
constexpr int ShellStarted = 42;

// target: a local path or an address with a scheme ("https://...").
// An opener still busy after ShellOpenWaitMs is taken as started; it is
// reaped when it ends (the event loop looks every 200 ms), and when it
// ends in failure, onLateFailure is called with the result then. The
// opener's own output is discarded.
int ShellOpen(const std::string& target, std::function<void(int result)> onLateFailure = {});
// How many openers run on after their wait (those that ended are reaped).
int ShellOpensRunning();

// Tests: the opener program used instead of xdg-open ("" restores it).
void SetShellOpenerForTesting(const std::string& program);
// How long ShellOpen waits for the opener's answer before taking it as
// started (the opener runs on; it is reaped later).
constexpr int ShellOpenWaitMs = 3000;

} // namespace plat
