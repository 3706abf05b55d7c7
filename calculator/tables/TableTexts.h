#pragma once
// Text ids of the table windows and their dialogs (resources/praxol/tables.rc).

namespace praxol::TableText {
enum : int {
    CreateWithCalculated = 2200, FluidChanged = 2201, UnitsChanged = 2202, ItalicWarnings = 2203,
    NoTableGenerated = 2204, NoMoreTables = 2205, CancelRunning = 2206,
    // The range dialog's increment (the box's label; the initial and the final value's).
    ZeroIncrement = 2207, IncrementAway = 2208,
    // A saturation point by pressure above a mixture's cricondenbar.
    AboveCricondenbar = 2209,
    // A same-composition row by pressure between a mixture's critical
    // pressure and its cricondenbar (by temperature between its critical
    // temperature and its cricondentherm): its dew points only.
    NoBubblePoint = 2290, NoBubblePointAtT = 2291,
    // After the refusal of a point beyond a mixture's two-phase range (shown
    // once per calculation): the rows beyond it are not in the table.
    RowsLeftOut = 2292,
    // The question before a table that needs much memory.
    LargeTableMemory = 2210,
    // The row calculation and the table windows' editing (resources/praxol/tablerows.rc).
    InputsNotAllowed = 2910, InvalidTemperature = 2911, NoMeltingLine = 2912, OutOfBounds = 2913,
    InputNotAllowed = 2914, CannotPasteFixed = 2915, DeleteRows = 2916, Average = 2917, ReadDataLater = 2918,
    InvalidNumber = 2919,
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

// Saving, printing and reading tables; column options.
namespace praxol::TableText {
enum : int {
    DataFileNotText = 2731, DataLineTooLong = 2732, DataFileUnreadable = 2733,
    DataFileTooLarge = 2734, TableFileNotWritten = 2735, PrintFailed = 2736, FillNotReached = 2737,
    NothingToSave = 2738, NothingToPrint = 2739,
};
}

namespace praxol::ColumnFormatIds {
enum : int {
    Dialog = 2740, Frame1 = 2401, StyleLabel = 2402, StyleList = 2403, DigitsLabel = 2404, DigitsBox = 2405,
    DigitUp = 2406, DigitDown = 2407, MoveLabel = 2408, MoveToBox = 2409, ColumnUp = 2410, ColumnDown = 2411,
    ConvertUnitsLabel = 2412, ConvertUnits = 2413, ClearButton = 2414, Frame2 = 2415,
    Range0 = 2420, Range1 = 2421, Range2 = 2422, Range3 = 2423, Range4 = 2424,  // first, last, step, start row, last row
    RangeLabel0 = 2425, RangeLabel1 = 2426, StepLabel = 2427, RangeLabel3 = 2428, RangeLabel4 = 2429,
    SatLiq = 2430, SatVap = 2431, Increment0 = 2432, Increment1 = 2433, SpecifyLabel = 2434,
};
}

namespace praxol::ReadDataIds {
enum : int {
    Dialog = 2750, FileName = 2451, TxtBox = 2452, Label1 = 2453, Label2 = 2454,
    FirstColumnBox = 2460,    // ColumnBox(i) = 2460 + i, i = 0..25
    FirstPropertyBox = 2490,  // PropertyBox(i) = 2490 + i
};
}

namespace praxol::SaveTablesIds {
enum : int {
    Dialog = 2760, AvailableTables = 2521, SelectedTables = 2522, MoveBox0 = 2523,  // MoveBox(k) = 2523 + k
    Label1 = 2527, Label2 = 2528, ColumnHeadingsBox = 2529, RowNumberBox = 2530, IncludeHeaderBox = 2531,
    SaveTypeOption0 = 2532, SaveTypeOption1 = 2533, DelimiterFrame = 2534, DelimiterOption0 = 2535,
    DelimiterOption1 = 2536, DelimiterOption2 = 2537, ColumnWidthLabel = 2538, ColumnWidth = 2539, Label4 = 2540,
    FontSizeBox = 2541,
    PrintDialog = 2770, PrintSetupDialog = 2771,  // the printer dialogs (the platform's control ids inside)
};
}
