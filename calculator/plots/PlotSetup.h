#pragma once
// The Plot dialog (New Plot, Overlay Plot, Modify Plot) and what its OK and
// Apply buttons do: the plot settings taken from the dialog, table columns
// turned into data sets, the overlay rescale and the column ranges.
//
// The dialog is loaded once and then hidden and shown again. In modify mode
// it works on a copy of the plot's point grid: Remove takes data sets out of
// the copy, OK and Apply put the copy into the plot, Cancel drops it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/shell/State.h"
#include "calculator/tables/Grid2.h"
#include "platform/window/Dialog.h"

namespace praxol {

// 0 new plot, 1 overlay plot, 2 modify plot; set by the opener.
extern int16_t PlotSetupMode;
// Cleared when the dialog is prepared; set when the chosen x column holds
// no plottable value (the opener then says "No data to plot").
extern int16_t NoPlotData;
// The column ranges of the table scanned last (columns 1..300).
extern std::array<double, MaxPropertyCodes + 1> ColumnMin, ColumnMax;

namespace PlotSetupIds {
enum : int {
    Dialog = 2900, Frame1 = 2901, XAxisList = 2902, XLabel = 2903, XFormat = 2904, XDigitsList = 2905, XRange0 = 2906,
    XLinear = 2909, XLogOption = 2910, XGridBox = 2911, Frame2 = 2912, YAxisList = 2913, YLabel = 2914, YFormat = 2915,
    YDigitsList = 2916, YRange0 = 2917, YLinear = 2920, YLogOption = 2921, YGridBox = 2922, Frame3 = 2923, TableList = 2924,
    Label10 = 2925, RowRange0 = 2926, Label11 = 2927, RowRange1 = 2928, SelectButton = 2929, RemoveButton = 2930,
    LineSelect = 2931, SymbolSelect = 2932, ColorList = 2933, Smoothing = 2934, ApplyButton = 2935,
    AxisFontSize = 2936, AxisScaleSize = 2937, DefaultButton = 2938,
};
}

class PlotSetupDialog : public plat::Dialog {
public:
    PlotSetupDialog();
    bool OnInitDialog() override;
    void OnActivated() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    // Controls by id.
    plat::ListBox* List(int id) const { return GetDlgItemAs<plat::ListBox>(id); }
    plat::ComboBox* Combo(int id) const { return GetDlgItemAs<plat::ComboBox>(id); }
    plat::Button* Btn(int id) const { return GetDlgItemAs<plat::Button>(id); }
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);

    // The point grid the dialog works on in modify mode (a copy of the plot's).
    Grid2 working;
    // The pictures of the three style lists (item order).
    std::vector<plat::Image> lineImages, symbolImages, colorImages;
    // Configures the controls for PlotSetupMode (captions, what shows).
    void Configure();
    // The Apply button: restyles the selected data sets of the copy and puts
    // the copy into the plot.
    void Apply();
    // The Remove button.
    void RemoveSelected();
    // The Set Default button.
    void StoreDefaults();
    // The 1-based codes of the style lists and the smoothing box.
    void CaptureCurveStyle();
    // The x or y column chosen (from 1; 0 none).
    int AxisColumn(bool y) const;

    void SetWindowCaption(const std::string& caption);
    // The style lists take the preference file's defaults when these
    // changed since the lists last took them (a preference file was read).
    void TakeStyleDefaults();

private:
    void BuildPictures();
    void SuggestRange(bool y);
    void Reformat(bool y);
    bool m_built = false;
    std::array<int32_t, 4> m_styleDefaults{-1, -1, -1, -1};
};

// The dialog, loaded on first use.
PlotSetupDialog& PlotSetupForm();
// Forgets the dialog (tests).
void ResetPlotSetupForm();

namespace PlotSetup {
// Prepares the dialog for PlotSetupMode from CurrentPlot and CurrentTable.
void FormActivate();
// Digits, formats, grid lines, font sizes and log choices from CurrentPlot (0: the defaults).
void PlotFormSetup();
// The data sets of the working grid, each entry holding its first row.
void UpdateTableList();
// Both axis lists from a table's headings, with suggested ranges.
void NewPlotSetup(int16_t table);
// The style lists follow the focused data set.
void OldPlotSetup();
// Shows the dialog modally (after FormActivate); "No data to plot" instead
// when the preparation set NoPlotData.
void ShowForMode(int16_t mode);
} // namespace PlotSetup

// The axis-list entry of a table column heading: "Liquid Phase" CR LF
// "Density" CR LF "(kg/m3)" gives "Density (L) (kg/m3)".
std::string AxisEntryText(const std::string& heading);
// The heading of an axis-list entry: up to its first " (" with a phase mark
// kept ("Density (L) (kg/m3)" gives "Density (L)"); empty without " (".
std::string AxisEntryHeading(const std::string& entry);
// Y " vs. " X " from " caption.
std::string PlotNameFor(const std::string& caption, const std::string& xEntry, const std::string& yEntry);

namespace GeneralCode {
// The dialog's settings into CurrentPlot (a new plot window first in mode 0),
// the scale normalized and the frame drawn.
void ApplyPlotSetup(const std::string& title);
// Rows of the chosen x and y columns of a table as data sets of CurrentPlot;
// table 0 only draws the stored data sets.
void PlotTableColumns(int16_t table, const std::string& name);
// Offers to widen the scale when the overlaid columns leave it.
void RescaleForOverlay(int16_t table);
// ColumnMin and ColumnMax of every column of a table.
void FindColumnRanges(int16_t table);
// The Plot dialog in modify mode for CurrentPlot.
void ModifyPlot();
} // namespace GeneralCode

} // namespace praxol
