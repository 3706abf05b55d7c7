/*
 * Keeps cells in a map ordered by row and column, and makes workbooks through a replaceable
 * factory held in one function-local static.
 */
#include "platform/sheet/Workbook.h"

#include "platform/sheet/Biff8Workbook.h"

namespace plat {

bool MemoryWorkbook::SetText(uint32_t row, uint32_t column, const std::u16string& text)
{
    if (!IsInside(row, column))
        return false;
    // Replaces whatever the cell held, a number included.
    m_cells[{row, column}] = text;
    return true;
}

bool MemoryWorkbook::SetNumber(uint32_t row, uint32_t column, double value)
{
    if (!IsInside(row, column))
        return false;
    m_cells[{row, column}] = value;
    return true;
}

bool MemoryWorkbook::Save(const std::string& pathUtf8)
{
    m_savedPath = pathUtf8;
    ++m_saveCount;
    return m_saveResult;
}

const MemoryWorkbook::Cell* MemoryWorkbook::Find(uint32_t row, uint32_t column) const
{
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

namespace {

WorkbookFactory& Factory()
{
    static WorkbookFactory factory;
    return factory;
}

std::unique_ptr<Workbook> DefaultWorkbook() { return std::make_unique<Biff8Workbook>(); }

} // namespace

std::unique_ptr<Workbook> CreateWorkbook()
{
    WorkbookFactory& factory = Factory();
    // An empty factory, or one that answers null, falls through to the default, so the caller gets
    // a workbook either way.
    if (factory)
        if (std::unique_ptr<Workbook> book = factory())
            return book;
    return DefaultWorkbook();
}

WorkbookFactory SetWorkbookFactory(WorkbookFactory factory)
{
    // Moving leaves the stored factory in an unspecified state, so it must be assigned right
    // after.
    WorkbookFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

} // namespace plat
