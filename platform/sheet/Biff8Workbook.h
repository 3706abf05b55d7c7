#pragma once
// The workbook file writer: an Excel 97-2003 workbook (BIFF8 records in the
// "Workbook" stream of a compound document) with one worksheet holding the
// text and number cells of the in-memory workbook. Texts go into the shared
// string table, numbers into number cells.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/Workbook.h"

namespace plat {

class Biff8Workbook : public MemoryWorkbook {
public:
    // The name of the one worksheet.
    static constexpr const char16_t* SheetName = u"Report";
    // A cell's text is cut to this many characters (the format's limit).
    static constexpr size_t MaxTextLength = 32767;

    // Writes the compound document; false when the file cannot be written
    // or the compound document library cannot be loaded (CompoundFile.h).
    bool Save(const std::string& pathUtf8) override;
    // The bytes of the "Workbook" stream for the cells.
    static std::vector<unsigned char> BuildWorkbookStream(const Cells& cells);
    // Reads the text and number cells of the first worksheet of a workbook
    // file as this writer makes them; false when the file is no such
    // workbook.
    static bool ReadCells(const std::string& pathUtf8, Cells& cells);
};

} // namespace plat
