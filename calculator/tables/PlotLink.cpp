#include "calculator/tables/PlotLink.h"

#include "calculator/shell/LinkCheck.h"

namespace praxol::PlotLink {

namespace {
Calls g_calls;
}

void Set(const Calls& calls) { g_calls = calls; }

TaggedChild* Window(int slot) { return LinkedCall(g_calls.window, "PlotLink::Window")(slot); }

void CloseSession() { LinkedCall(g_calls.closeSession, "PlotLink::CloseSession")(); }

} // namespace praxol::PlotLink
