#include "services/IMainFrame.h"

namespace {
IMainFrame* g_mainFrame = nullptr;
} // namespace

IMainFrame* IMainFrame::Get() { return g_mainFrame; }

void IMainFrame::SetMainFrame(IMainFrame* frame) { g_mainFrame = frame; }
