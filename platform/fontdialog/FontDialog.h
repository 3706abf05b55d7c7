#pragma once
// The font dialog: face, style name, size, effects (underline, strike-out)
// and colour, with a sample. Its standard controls carry the usual ids, so
// that a program template can add controls of its own (they are built
// first, the standard controls above them) and reach the standard ones by
// id. Sizes are shown in points and chosen as logical-font heights at the
// dialog's vertical resolution.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/FontFaces.h"
#include "platform/window/Dialog.h"

namespace plat {

// Flags of the font dialog (the usual values).
namespace FontFlags {
constexpr uint32_t ScreenFonts = 0x1, PrinterFonts = 0x2, InitToLogFont = 0x40, UseStyle = 0x80, Effects = 0x100,
                   EnableTemplate = 0x10, ForceFontExist = 0x10000;
} // namespace FontFlags

// Ids of the standard controls.
namespace FontControl {
constexpr int StrikeOut = 1040, Underline = 1041, EffectsGroup = 1072, SampleGroup = 1073, FaceLabel = 1088,
              StyleLabel = 1089, SizeLabel = 1090, ColorLabel = 1091, Sample = 1092, ScriptLabel = 1094,
              SampleText = 1093, Face = 1136, Style = 1137, SizeBox = 1138, ColorBox = 1139, Script = 1140;
} // namespace FontControl

class FontDialog : public Dialog {
public:
    // templateId 0: the standard controls alone; else the program template
    // (with EnableTemplate in flags) and the standard controls.
    FontDialog(const LogFont& initial, uint32_t flags, int templateId = 0);
    ~FontDialog() override;

    // The style name shown at start ("Regular", "Bold", "Italic", "Bold Italic").
    void SetStyleName(const std::u16string& style) { m_styleName = style; }
    void SetColor(Color color) { m_color = color & 0xFFFFFF; }
    // Pixels per inch of the heights (96 unless set).
    void SetResolution(int dpiY) { m_dpiY = dpiY > 0 ? dpiY : 96; }
    int GetResolution() const { return m_dpiY; }

    // The choice after OK.
    const LogFont& GetLogFont() const { return m_logFont; }
    Color GetColor() const { return m_color; }
    std::u16string GetStyleName() const { return m_styleName; }

    // The choice the controls show now (for subclasses' OK).
    LogFont CurrentLogFont() const;
    Color CurrentColor() const;

    // Enables or disables every standard control.
    void EnableStandardControls(bool enable);
    static const std::vector<int>& StandardControlIds();
    // The colours of the colour list.
    static const std::vector<Color>& ListColors();

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, Window* ctrl) override;

private:
    void UpdateSample();

    LogFont m_logFont;
    uint32_t m_flags;
    Color m_color = 0;
    std::u16string m_styleName;
    int m_dpiY = 96;
    std::u16string m_startSizeText; // a size left as shown keeps the start height
};

} // namespace plat
