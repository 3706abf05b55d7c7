#pragma once
// The worksheet a report export writes its cells into. Report types and
// items write relative to an origin that the export moves between report
// types; rows and columns are counted wider than the sheet (rows 0 to 65535,
// columns 0 to 255), so that data beyond it is counted, dropped cell by cell
// and reported once when the builder finishes and saves the workbook.

#include <cstdint>
#include <memory>

#include "foundation/CStr.h"
#include "platform/sheet/Workbook.h"

class CSheetBuilder {
public:
    static constexpr uint64_t MaxRow = 65535;
    static constexpr uint64_t MaxColumn = 255;

    // A workbook from the platform's workbook factory.
    explicit CSheetBuilder(const CStr& file);
    CSheetBuilder(const CStr& file, std::unique_ptr<plat::Workbook> workbook);
    // Finishes when that was not done yet.
    ~CSheetBuilder();
    CSheetBuilder(const CSheetBuilder&) = delete;
    CSheetBuilder& operator=(const CSheetBuilder&) = delete;

    void SetOrigin(uint64_t row, uint64_t column);
    void SetText(uint64_t row, uint64_t column, const CStr& text);
    void SetNumber(uint64_t row, uint64_t column, double value);
    // Reports data beyond the sheet (text 3329), saves the workbook; a save
    // that fails is reported once, with its cause. Answers whether it saved.
    bool Finish();

    uint64_t m_originRow = 0;
    uint64_t m_originColumn = 0;
    uint64_t GetLastRow() const { return m_lastRow; }
    uint64_t GetLastColumn() const { return m_lastColumn; }
    plat::Workbook* GetWorkbook() const { return m_workbook.get(); }
    const CStr& GetFile() const { return m_file; }

private:
    void Note(uint64_t row, uint64_t column);

    CStr m_file;
    uint64_t m_lastRow = 0;
    uint64_t m_lastColumn = 0;
    std::unique_ptr<plat::Workbook> m_workbook;
    bool m_finished = false;
};
