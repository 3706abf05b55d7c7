#pragma once
// Reading data from a text file into the current state-point table (form
// `ReadData`, "Read Data from File"): the user pairs columns of the file
// with columns of the table; every line that begins like a number fills
// one table row, from the table's current row down.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace praxol {

// The table whose headings the dialog lists (0: list them anew).
extern int16_t ReadDataTable;

namespace ReadData {

// Limits on a data file: what is larger, or has a longer line, is refused.
inline constexpr size_t kMaxFileBytes = 64u << 20;
inline constexpr size_t kMaxLineChars = 1u << 16;
// Fields kept of a line.
inline constexpr int kMaxFields = 50;

// A data file's lines (UTF-8), or why it was refused.
struct DataFile {
    bool ok = false;
    std::string error;               // the message, naming the file
    std::vector<std::string> lines;
};
// Decodes the bytes of a data file: valid UTF-8 that holds characters
// beyond ASCII is read as UTF-8, anything else as Windows-1252; lines end
// at CR LF, CR or LF. Bytes that are not text (a NUL) or a line longer than
// the limit refuse the file.
DataFile DecodeDataFile(std::string_view bytes, const std::string& name);
// Reads and decodes the file (a file above the size limit is refused).
DataFile LoadDataFile(const std::string& path);

// Splits a line into its fields (at most kMaxFields kept): blanks,
// semicolons, tabs and, when `commas` is set, commas separate; a field in
// double quotes is taken up to the closing quote.
std::vector<std::string> SplitFields(std::string_view line, bool commas);
// Whether commas separate fields (they do not where the comma is the
// decimal separator).
bool CommasSeparate();
// A column heading made into one list line ("Density (L) (kg/m3)").
std::string HeadingListText(const std::string& heading);

// One pairing of the dialog: a file column (field 1..50) and a table column.
using Assignment = std::pair<int, int>;
// The caption line Save Tables writes above a table ("12: nitrogen: ...").
bool IsSavedCaption(std::string_view line);
// The chosen fields of the data lines: lines that begin like a number and
// whose chosen fields are numbers where `numeric` says so (at least one of
// them; empty fields pass). A caption line is none.
std::vector<std::vector<std::string>> DataRows(const std::vector<std::string>& lines,
                                               const std::vector<Assignment>& assignments,
                                               const std::vector<bool>& numeric, bool commas);
// Reads the data lines into CurrentTable from its current row down and
// has the table recalculated. With no assignment nothing changes. The rows
// are written on a calculation run behind the progress window; Cancel
// ends the reading (the rows read stay, not calculated).
void ReadLines(const std::vector<std::string>& lines, const std::vector<Assignment>& assignments);

// The dialog of the Edit menu's "&Read Data from File" for the file the
// command chose (ChosenFileName in the current folder); a file that cannot
// be read as text is refused with a message naming it.
void ShowForChosenFile();
// The dialog for a file already loaded (path shown, lines read at OK).
int ShowDialog(const std::string& path);

} // namespace ReadData

} // namespace praxol
