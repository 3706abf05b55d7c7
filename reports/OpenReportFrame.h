#pragma once
// Opens the report window of a model for a destination (screen, printer or
// file); the window holds one reference to the model. The sample file spec
// names the file whose name replaces a "*" in the destination's file name.

#include <functional>
#include <memory>

class CReportModel;
class CReportDest;
class CFileSpec;
namespace plat { class Window; }

// A null destination stands for the screen.
void OpenReportFrame(plat::Window* mainWindow, std::shared_ptr<CReportModel> model, const CReportDest* destination,
                     const CFileSpec& sampleSpec);

// Tests: told of every report window opened.
using OpenReportFrameObserver = std::function<void(const std::shared_ptr<CReportModel>& model,
                                                   const CReportDest* destination, const CFileSpec& sampleSpec)>;
OpenReportFrameObserver& GetOpenReportFrameObserver();
