#pragma once
// Session files (".pxs"): the options block, the mixture block, then the
// table windows and the plot windows with their cells, points, labels and
// notes. A session is read whole into a staging copy first; only a file
// read to its end without damage is applied, so that a damaged file leaves
// options, units, substance and windows as they were. The numbers of table
// cells and plot points are kept with the full stop whatever the user's
// locale shows, and shown in the reader's locale; a value or point that
// does not read refuses the file.

#include <cstdint>
#include <string>
#include <vector>

#include "calculator/shell/CalcFile.h"

namespace praxol {

class CalcFileReader;
class CalcFileWriter;

// A text label of a plot as the file keeps it.
struct SessionLabel {
    std::string tag, caption;  // caption with CR LF line ends
    int16_t backStyle = 0, bold = 0, italic = 0, underline = 0;
    double fontSize = 8;
    int32_t backColor = 0xFFFFFF, foreColor = 0;
    std::string fontName = "Arial";
};

struct SessionTable {
    std::string caption, substanceText;
    float left = 0, top = 0, height = 0, width = 0;
    int16_t state = 0;
    int32_t rows = 1, cols = 1;
    int16_t setup[6] = {};  // slot order 1..5 (element 0 unused)
    int16_t referenceTarget = 0, exergyReference = 0, exergyDefinition = 0, aga8 = 0;
    double reference[6] = {};  // h0, s0, T0, p0, To, Po
    int32_t componentCount = 0;
    std::string fileList;  // as stored (up to 1000 characters)
    std::string referenceCode;
    std::vector<double> fractions;
    std::vector<int16_t> selection;  // flags of properties 1..P
    std::vector<std::string> heading, hiddenHeading;
    std::vector<int32_t> columnWidth;
    std::vector<int16_t> columnCode, columnPhase;
    std::vector<std::vector<std::string>> cells, hidden;  // rows 1..rows-1 at index row-1
    int32_t currentRow = 0, currentCol = 0;
};

struct SessionPlot {
    std::string caption;
    float left = 0, top = 0, height = 0, width = 0;
    int16_t state = 0;
    int32_t rows = 1, cols = 3;
    std::string xTitle, yTitle;
    int16_t xDigits = 3, yDigits = 3;
    double xMin = 0, xMax = 1, xStep = 0.1, yMin = 0, yMax = 1, yStep = 0.1;
    int16_t xLog = 0, yLog = 0, xGrid = 0, yGrid = 0, titleSize = 8, scaleSize = 8;
    std::vector<std::vector<std::string>> points;  // rows 0..rows-1
    std::vector<SessionLabel> axisLabels, userLabels;
    std::string notes;
    int16_t xProperty = 0, yProperty = 0;
};

struct SessionWindows {
    int32_t tableSlots = 0, windowNumber = 0, plotSlots = 0;
    std::vector<SessionTable> tables;  // the open slots of the file, in order
    std::vector<SessionPlot> plots;
    std::vector<std::string> notices;  // shown once the file was taken
    int cutLine = 0;  // the first line of the first window with a text cut on reading (0: none)
};

namespace GeneralCode {

constexpr int kMaxSessionTables = 500;
constexpr int kMaxSessionPlots = 200;
// The largest session file read. A large real session, 500 tables of
// 2 000 rows and 8 columns with 200 plots of 20 000 points, is 320 MB
// (and takes some 3.4 GB to save); a file more than three times that is
// no session the program wrote.
constexpr uint64_t kMaxSessionBytes = uint64_t{1} << 30;
constexpr size_t kFileListWidth = 1000;

// The table and plot blocks of the windows now open.
void WriteTableWindows(CalcFileWriter& out);
void WritePlotWindows(CalcFileWriter& out);
// The whole session: options, mixture, tables, plots; cut (when given) the
// number of texts cut to the longest a session holds.
std::string SessionBytes(int* cut = nullptr);

// The blocks read into the staging copy (version: the options block's
// version line); false with the reader marked damaged when a block is
// damaged or cut short.
bool ReadTableWindows(CalcFileReader& in, const std::string& version, SessionWindows& into);
bool ReadPlotWindows(CalcFileReader& in, const std::string& version, SessionWindows& into);
// Makes the windows of a staging copy, each in the next free slot.
void CreateTableWindows(const SessionWindows& from);
void CreatePlotWindows(const SessionWindows& from);

// Reads a whole session from its bytes and, read whole, closes the windows
// open and applies it. false, with everything as before (the windows open
// too) and `error` the message shown, when the file is damaged. name is the
// file's name in messages.
bool LoadSession(const std::string& bytes, const std::string& name, std::string* error = nullptr);
// The same from a file's reader; one too large to be a session is refused
// with its own message.
bool LoadSession(CalcFileReader in, const std::string& name, std::string* error = nullptr);

// Whether what follows a session of this version's plot block can be
// judged: the layouts known to their end.
bool KnownLayout(const std::string& version);
// Whether the session last read was read only in part (a version whose
// layout is not known, with more after what was read; the user was told).
bool LastSessionReadInPart();

// The table record's file list: the library's paths, or where they do not
// fit into the record the file names alone; never a name cut short.
std::string StoredFileList(const std::string& list);

} // namespace GeneralCode

// The File menu: Open, Save (Save As every time) and Close.
void OpenSession();
bool SaveSessionAs();
void CloseSession();
// The File menu's session commands registered with the main window.
void RegisterSessionCommands();

} // namespace praxol
