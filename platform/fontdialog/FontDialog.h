#pragma once
// The font dialog: face, style name, size, effects (underline, strike-out)
// and colour, with a sample. Its standard controls carry the usual ids, so
// that a program template can add controls of its own (they are built
// first, the standard controls above them) and reach the standard ones by
// id. Sizes are shown in points and chosen as logical-font heights at the
// dialog's vertical resolution. A size is typed as the user's locale writes
// numbers (ParseLocaleNumber: "12,5" under German numbers, blanks before and
// after it dropped); a text that is no size of more than 0 and at most
// MaxPoints points marks the size box as it is typed, and OK then leaves the
// dialog open with the box marked.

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
    static constexpr double MaxPoints = 1638;
    // The background of a size box whose text is no size.
    static constexpr Color RefusedColor = Rgb(255, 0, 0);
    // The points a typed size gives; false for any other text.
    static bool ReadPoints(const std::u16string& text, double& points);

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

protected:
    // Marks the size box when its text is no size (a size left as shown
    // reads), clears the mark otherwise; true when it reads. A subclass's
    // OK that takes the choice before this class's OK asks it first.
    bool CheckSize();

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
