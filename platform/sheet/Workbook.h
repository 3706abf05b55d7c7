#pragma once
// A workbook of one worksheet that report exports write their cells into:
// text or number cells by row and column (rows 0 to 65535, columns 0 to 255;
// a cell outside them is refused), then saved under a path. The in-memory
// workbook keeps its cells for reading back; the file writer is made by the
// workbook factory.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace plat {

class Workbook {
public:
    static constexpr uint32_t RowCount = 65536;
    static constexpr uint32_t ColumnCount = 256;

    virtual ~Workbook() = default;
    // False (nothing written) for a cell outside the sheet.
    virtual bool SetText(uint32_t row, uint32_t column, const std::u16string& text) = 0;
    virtual bool SetNumber(uint32_t row, uint32_t column, double value) = 0;
    // Writes the workbook to the file at pathUtf8; false when it could not.
    virtual bool Save(const std::string& pathUtf8) = 0;

    static bool IsInside(uint32_t row, uint32_t column) { return row < RowCount && column < ColumnCount; }
};

class MemoryWorkbook : public Workbook {
public:
    using Cell = std::variant<std::u16string, double>;
    using Cells = std::map<std::pair<uint32_t, uint32_t>, Cell>;

    bool SetText(uint32_t row, uint32_t column, const std::u16string& text) override;
    bool SetNumber(uint32_t row, uint32_t column, double value) override;
    // Keeps the path and answers the save result (true unless set otherwise).
    bool Save(const std::string& pathUtf8) override;

    const Cells& GetCells() const { return m_cells; }
    const Cell* Find(uint32_t row, uint32_t column) const;
    int GetSaveCount() const { return m_saveCount; }
    const std::string& GetSavedPath() const { return m_savedPath; }
    void SetSaveResult(bool result) { m_saveResult = result; }

private:
    Cells m_cells;
    std::string m_savedPath;
    int m_saveCount = 0;
    bool m_saveResult = true;
};

// The workbook the exports write: made by the installed factory; the
// default factory makes the workbook file writer (Biff8Workbook.h).
std::unique_ptr<Workbook> CreateWorkbook();
using WorkbookFactory = std::function<std::unique_ptr<Workbook>()>;
// Installs a factory (nullptr restores the default); answers the previous one.
WorkbookFactory SetWorkbookFactory(WorkbookFactory factory);

} // namespace plat
