#pragma once
// Every generator hands its report here: shown in a report frame, printed
// (once for every copy) or written to a file, by the destination.

#include <functional>
#include <memory>

class CFileSpec;
class IMainFrame;
class CReportDest;
class CReportModel;

// The sample file name gives the name that replaces a "*" in the
// destination's file name.
void OpenReportFrame(IMainFrame* mainWindow, std::shared_ptr<CReportModel> model, const CReportDest& dest,
                     const CFileSpec& sampleSpec);

// The file a destination of kind File writes a sample's report to (the
// sample's name where the destination names none; the user's folder for the
// kind where it names no folder).
CFileSpec ReportFileOf(const CReportDest& dest, const CFileSpec& sampleSpec);

namespace plat { class Window; }

// The same from code that knows the main window only as a window: a null
// destination stands for the screen. An observer, when set, is told of
// every report handed over this way (the sample documents' tests read it).
void OpenReportFrame(plat::Window* mainWindow, std::shared_ptr<CReportModel> model, const CReportDest* destination,
                     const CFileSpec& sampleSpec);
using OpenReportFrameObserver = std::function<void(const std::shared_ptr<CReportModel>& model,
                                                   const CReportDest* destination, const CFileSpec& sampleSpec)>;
OpenReportFrameObserver& GetOpenReportFrameObserver();
