#pragma once
// The About box (template 999): the program's names, version with the build
// identifier, copyright and trademarks from its version block, and the
// main window's large icon.

#include "forms/CMMFormDialog.h"

class CAboutDlg : public CMMFormDialog {
public:
    explicit CAboutDlg(plat::Window* parent);
    bool OnInitDialog() override;
    // The build identifier shown after the product version.
    static constexpr const char16_t* BuildIdentifier = u"d0ba13d";
    // The text of control 103: the product version, then "  (" the build
    // identifier ")". The identifier is text, shown as it is.
    static CStr VersionLine(const CStr& productVersion);
};
