#pragma once
// The SaveTables dialog and what it runs: in save mode the chosen table
// windows are written one after another into a text file (tabs, commas or
// blank-aligned columns, optionally with headings and row numbers); in
// print mode the chosen table and plot windows are printed, tables in
// column blocks that fit the page, plots on pages of their own.
//
// Saved files are Windows-1252 text with CR LF line ends, written through a
// temporary file that replaces the old one only when complete.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class DC;
}

namespace praxol {

// Set by the menu command just before the dialog is shown: 1 save, 0 print.
extern int16_t SaveMode;
// Where the first property column starts with blanks (7, or 1 without row numbers).
extern int16_t FirstColumnStart;
// "Print &Dialog" runs: the printer dialog is shown first.
extern int16_t ShowPrinterDialog;
// 1 portrait, 2 landscape as last chosen in a printer dialog; 0 never chosen.
extern int16_t PrinterOrientation;

namespace SaveTables {

// The text of the tables whose window indexes are given (in order; writing
// stops at an index whose table is gone), laid out by the output options,
// in Windows-1252 with CR LF.
std::string TablesText(const std::vector<int>& indexes);
// Writes TablesText to the file, replacing it whole; false, reported with
// the path in a message box, when it could not be written (the old file
// is then left as it was).
bool SaveTablesFile(const std::string& path, const std::vector<int>& indexes);

// Prints the windows (table slots and minus plot slots) in order on a print
// job. Answers the pages printed, or -1 when the job did not start (the
// printer dialog cancelled, no printer).
int PrintWindows(const std::vector<int>& indexes);
// The print run itself on a device context of a page-by-page job:
// newPage ends the page under way and starts the next one. Answers the
// page count.
int PrintOnDC(plat::DC& dc, int pageWidthPixels, int pageHeightPixels, const std::vector<int>& indexes,
              const std::function<void()>& newPage);

// The dialog in the mode SaveMode says; answers its result.
int Show();

// The File menu: "Save &Tables", "&Print", "Print &Dialog", "Print Set&up".
void SaveTablesCommand();
void PrintCommand();
void PrintDialogCommand();
void PrintSetupCommand();

} // namespace SaveTables

// The menu commands of saving, printing and reading tables, registered with
// the main window at start-up.
void RegisterTableFileCommands();

} // namespace praxol
