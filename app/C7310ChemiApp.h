/*
 * Holds the product's own steps of start-up and shutdown as overrides, with no data members of its
 * own.
 */
#pragma once
// The program's application: the static-chemisorption analyzer family
// "7310Chemi" fills the hooks of CBaseApp.

#include "app/CBaseApp.h"

class C7310ChemiApp : public CBaseApp {
public:
    // InitFileTypes writes the same text out as literals for the family list and the material
    // database, so change them together.
    static constexpr const char16_t* Family = u"7310Chemi";
    static constexpr const char16_t* ProductPage = u"https://www.torvane.example/products/7310chemi";

    CCoordSubset* CreateDefaultSample(CFileManager* manager, const CFileSpec& file, int mode) override;
    void InitProgramSettings() override;
    CMainFrameBase* CreateMainFrame() override;
    CFileSubsystem* CreateFileSubsystem() override;
    bool BuildReportLists(CFileSubsystem& files) override;
    void InitFileTypes(CMainFrameBase& frame) override;
    void ScheduleInstrumentStart() override;
    int ExitInstance() override;
};
