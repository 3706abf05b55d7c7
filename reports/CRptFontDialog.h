#pragma once
// The report font dialog: the platform font dialog with the program's
// template 1056, which adds a check box by which an item font record uses
// its shared report font instead. Beside it the conversions of font sizes:
// character heights in hundredths of an inch against platform font heights
// (negative pixels) at a resolution.

#include <cstdint>
#include <string>

#include "platform/fontdialog/FontDialog.h"
#include "reports/CReportFont.h"

// -(v x size) / 100.
int32_t HeightFromSize(int32_t size, int v);
// The size whose height at v is h (so that it converts back to h).
int32_t SizeFromHeight(int32_t h, int v);
// "Bold Italic", "Bold", "Italic" or "Regular".
std::u16string StyleNameOf(int32_t weight, bool italic);

// Vertical pixels per inch of a window's client area (logical: 96).
int ReportWindowDpiY(const plat::Window* window);

class CRptFontDialog : public plat::FontDialog {
public:
    static constexpr int TemplateId = 1056;
    static constexpr int SharedBox = 1533;
    // The flags that 0 stands for.
    static constexpr uint32_t DefaultFlags = plat::FontFlags::ScreenFonts | plat::FontFlags::PrinterFonts |
                                             plat::FontFlags::EnableTemplate | plat::FontFlags::InitToLogFont |
                                             plat::FontFlags::UseStyle | plat::FontFlags::Effects |
                                             plat::FontFlags::ForceFontExist;

    CRptFontDialog(CReportFont& font, plat::Window* parent, uint32_t flags);

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    CReportFont& GetFontRecord() { return m_font; }

private:
    bool IsSharedTicked() const;

    CReportFont& m_font;
    plat::Window* m_parent;
    std::u16string m_startFace; // the face as the dialog shows it at start
};

// Edits an item font record; true on OK. Flags 0 stand for DefaultFlags;
// callers without a colour choice pass DefaultFlags less Effects.
bool EditItemFont(CReportFont& font, plat::Window* window, uint32_t flags = 0);
