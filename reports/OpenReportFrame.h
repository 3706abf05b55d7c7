#pragma once
// Every generator hands its report here: shown in a report frame, printed
// (once for every copy) or written to a file, by the destination.

#include <memory>

class CFileSpec;
class CMainFrameBase;
class CReportDest;
class CReportModel;

// The sample file spec gives the name that replaces a "*" in the
// destination's file name.
void OpenReportFrame(CMainFrameBase* mainWindow, std::shared_ptr<CReportModel> model, const CReportDest& dest,
                     const CFileSpec& sampleSpec);
