/*
 * Gives each menu command the number by which MainWindowPlacement's SetMenuItem, SetCommand and
 * RunCommand can address it.
 */
#pragma once
// Command ids of the calculator's menu bar (menu 100 of its resources).

namespace praxol::MenuId {

// A name without a value is one above the name before it: FileSaveSession is 1002 and FileExit
// 1008. A name put in the middle of a group therefore shifts those after it away from the ids in
// the menu resource. The Edit group ends at 1019, which leaves only 1020 before OptionsUnits.
enum : int {
    FileOpenSession = 1001, FileSaveSession, FileCloseSession, FileSaveTables, FilePrintDialog, FilePrintSetup,
    FilePrint, FileExit,
    EditCopyAllTableData = 1011, EditCopyTableData, EditCopyPlot, EditSavePlotData, EditPaste, EditReadData,
    EditSelectAll, EditInsertRow, EditDeleteRow,
    OptionsUnits = 1021, OptionsReference, OptionsProperties, OptionsPropertyOrder, OptionsPreferences,
    OptionsSaveCurrentOptions, OptionsRetrieveOptions,
    SubstancePureFluid = 1031, SubstancePseudoPureFluid, SubstancePredefinedMixture, SubstanceDefineNewMixture,
    SubstanceSpecifyFluidSet, SubstanceFluidInformation, CalculateFluidSearch, SubstanceSpecifyComposition,
    SubstanceViewMixingParameters,
    CalculateSaturationTables = 1041, CalculateIsopropertyTables, Calculate1pStatePoints,
    Calculate1pStatePointsComp, Calculate2pStatePoints, Calculate2pNEStatePoints,
    PlotNewPlot = 1051, PlotOverlayPlot, PlotModifyPlot, PlotAddLabel, PlotZoomIn, PlotZoomOut, PlotZoomFullFrame,
    PlotFirstDiagram = 1060, PlotTxDiagram = 1076, PlotPxDiagram = 1077, PlotOtherDiagrams = 1078,
    PlotD2pDd2Diagram = 1079,
    WindowTile = 1081, WindowCascade, WindowRetitle, FileCloseWindow,
    HelpFirstTimeUsers = 1091, HelpHelpIndex, HelpUsingHelp, HelpAbout, Cautions,
};

} // namespace praxol::MenuId
