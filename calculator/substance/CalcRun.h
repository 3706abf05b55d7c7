#pragma once
// Calculation runs: a long calculation (a table generator, a pass over many
// rows, a diagram, the fluid search) runs its loop on one calculation
// thread while the user-interface thread stays responsive. While a run
// lasts only the calculation thread calls the fluid library; the loop asks
// the user-interface thread for everything it shows (progress, error
// questions, table windows) and waits for it where it needs an answer.

#include <functional>

namespace praxol::CalcRun {

// Runs the loop on the calculation thread and serves the user interface
// until it has ended. Called on the user-interface thread; false (nothing
// run) while another run lasts. An exception that leaves the loop is
// passed on here.
bool Execute(const std::function<void()>& loop);
// The same with the user's input held while the loop runs: keys and clicks
// wait in the order made and reach the windows once the run has ended, so
// that keys typed meanwhile land where they were typed; only while the
// progress window of the run is up to take them do they go to it. `busy`
// runs on the user-interface thread once the run has lasted busyAfterMs.
bool ExecuteHoldingInput(const std::function<void()>& loop, int busyAfterMs, const std::function<void()>& busy);
// A run lasts.
bool Active();
// The caller is the calculation thread of the run that lasts.
bool OnCalcThread();
// Runs the request on the user-interface thread and waits for it (at
// once when called there).
void OnUiThread(const std::function<void()>& request);
// Runs the request on the user-interface thread without waiting for it:
// the requests left this way run there in their order, together with the
// next request that waits, or when the run ends (at once when called
// outside the calculation thread).
void PostToUiThread(std::function<void()> request);
// Runs the request once the run has ended (at once without a run).
void AfterRun(std::function<void()> request);

} // namespace praxol::CalcRun
