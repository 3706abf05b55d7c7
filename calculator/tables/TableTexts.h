#pragma once
// Text ids of the table windows and their dialogs (resources/praxol/tables.rc).

namespace praxol::TableText {
enum : int {
    CreateWithCalculated = 2200, FluidChanged = 2201, UnitsChanged = 2202, ItalicWarnings = 2203,
    NoTableGenerated = 2204, NoMoreTables = 2205, CancelRunning = 2206,
    // The row calculation and the table windows' editing (resources/praxol/tablerows.rc).
    InputsNotAllowed = 2910, InvalidTemperature = 2911, NoMeltingLine = 2912, OutOfBounds = 2913,
    InputNotAllowed = 2914, CannotPasteFixed = 2915, DeleteRows = 2916, Average = 2917, ReadDataLater = 2918,
};
}

namespace praxol::TableDialogIds {
enum : int {
    Properties = 2210, TabSelect = 2211, BulkOnly = 2212, BulkAndPhases = 2213, SelectButton = 2214,
    UnselectButton = 2215, PhaseFrame = 2216, FirstBox = 2300,  // boxes 2300 + i, i = 1..ChoiceCount
    PropertyOrder = 2220, PropOrder = 2221, UpButton = 2222, DownButton = 2223, TopButton = 2224,
    BottomButton = 2225,
};
}
