/*
 * Makes the dialog fonts on first use and keeps them with their metrics in one static cache, so
 * the references handed out stay valid as long as that cache. The plain font stands apart from the
 * scaled ones, which are derived from a reference entry stored under 96 dpi.
 */
#include "forms/DialogFont.h"

#include <map>

#include "foundation/CLogger.h"
#include "platform/window/Navigation.h"
#include "platform/window/Window.h"

namespace {

struct FontCache {
    bool made = false;
    plat::Font font;
    plat::TextMetrics metrics;
    std::map<int, plat::Font> byDpi;
    std::map<int, plat::TextMetrics> metricsByDpi;
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

// The reference font of 96 dpi: 8 points, weight 900, "MS Shell Dlg 2".
plat::Font ReferenceFont()
{
    plat::Font f(u"MS Shell Dlg 2", 8.0, true);
    // Adding 36, half of 72, rounds to the nearest pixel: 804 / 72 gives 11.
    f.m_pixelHeight = (8 * 96 + 36) / 72; // the point size in pixels at 96 dpi
    return f;
}

} // namespace

plat::TextMetrics MeasureFontMetrics(const plat::Font& font)
{
    plat::Image image(4, 4);
    plat::DC dc(image);
    dc.SetFont(font);
    return dc.GetTextMetrics();
}

const plat::Font& GetDialogFont()
{
    FontCache& c = Cache();
    if (!c.made) {
        c.made = true;
        c.font = plat::Font(u"MS Shell Dlg 2", 8.0);
        c.metrics = MeasureFontMetrics(c.font);
    }
    return c.font;
}

const plat::TextMetrics& GetDialogTextMetrics()
{
    // Called for its effect: the first call fills in the metrics.
    GetDialogFont();
    return Cache().metrics;
}

int GetScreenDpi()
{
    plat::Window* main = CLogger::MainWindow();
    if (!main || !main->IsCreated())
        return 96;
    const int dpi = plat::ScreenDpiOf(*main);
    return dpi > 0 ? dpi : 96;
}

const plat::Font& GetDialogFontForDpi(int dpi)
{
    FontCache& c = Cache();
    if (!c.byDpi.count(96)) {
        c.byDpi[96] = ReferenceFont();
        c.metricsByDpi[96] = MeasureFontMetrics(c.byDpi[96]);
    }
    if (dpi <= 0)
        dpi = 96;
    auto it = c.byDpi.find(dpi);
    if (it != c.byDpi.end())
        return it->second;
    plat::Font f = c.byDpi[96];
    f.m_pixelHeight = static_cast<int>(f.m_pixelHeight * 96.0 / dpi + 0.5);
    c.byDpi[dpi] = f;
    c.metricsByDpi[dpi] = MeasureFontMetrics(f);
    // A std::map keeps its elements in place, so references given out for other resolutions
    // survive this insertion.
    return c.byDpi[dpi];
}

const plat::Font& GetScaledDialogFont() { return GetDialogFontForDpi(GetScreenDpi()); }

const plat::TextMetrics& GetScaledDialogTextMetrics()
{
    // Read once, so that the font made and the metrics looked up belong to the same resolution. It
    // is above zero, so the entry exists under this very key.
    const int dpi = GetScreenDpi();
    GetDialogFontForDpi(dpi);
    return Cache().metricsByDpi[dpi];
}
