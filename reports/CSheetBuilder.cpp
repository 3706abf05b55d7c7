/*
 * Writes report cells into a workbook and saves it. SetText and SetNumber shift each cell by the
 * origin, record it through Note and pass it on only if it fits the sheet. Finish reports what did
 * not fit and then saves; the destructor calls it when nobody has.
 */
#include "reports/CSheetBuilder.h"

#include <cerrno>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Text.h"

namespace {
constexpr int kTextSheetTooSmall = 3329;
} // namespace

CSheetBuilder::CSheetBuilder(const CStr& file) : CSheetBuilder(file, plat::CreateWorkbook()) {}

CSheetBuilder::CSheetBuilder(const CStr& file, std::unique_ptr<plat::Workbook> workbook)
    : m_file(file), m_workbook(std::move(workbook))
{
    // A null workbook is replaced, so the other methods use m_workbook without a check.
    if (!m_workbook)
        m_workbook = plat::CreateWorkbook();
}

CSheetBuilder::~CSheetBuilder()
{
    if (!m_finished)
        Finish();
}

void CSheetBuilder::SetOrigin(uint64_t row, uint64_t column)
{
    m_originRow = row;
    m_originColumn = column;
}

void CSheetBuilder::Note(uint64_t row, uint64_t column)
{
    // Cells beyond the sheet count too; Finish recognises lost data by these two marks.
    if (row > m_lastRow)
        m_lastRow = row;
    if (column > m_lastColumn)
        m_lastColumn = column;
}

void CSheetBuilder::SetText(uint64_t row, uint64_t column, const CStr& text)
{
    uint64_t r = row + m_originRow;
    uint64_t c = column + m_originColumn;
    Note(r, c);
    // The check comes before the casts, which would otherwise wrap a large row into a valid one.
    if (r <= MaxRow && c <= MaxColumn)
        m_workbook->SetText(uint32_t(r), uint32_t(c), plat::ShownText(text.Text())); // valid UTF-16 only
}

void CSheetBuilder::SetNumber(uint64_t row, uint64_t column, double value)
{
    uint64_t r = row + m_originRow;
    uint64_t c = column + m_originColumn;
    Note(r, c);
    if (r <= MaxRow && c <= MaxColumn)
        m_workbook->SetNumber(uint32_t(r), uint32_t(c), value);
}

bool CSheetBuilder::Finish()
{
    // Set first, so the destructor does not save a second time, even after a failed save.
    m_finished = true;
    CStr message;
    if (m_lastColumn > MaxColumn || m_lastRow > MaxRow)
        message = CStr(wformat(CStr(kTextSheetTooSmall)) % m_lastRow % m_lastColumn % MaxRow % MaxColumn);
    if (m_lastColumn > MaxColumn) {
        // The message goes into the first column two rows below the data: last row 10 puts it in
        // row 12. It was built earlier and names the unchanged row.
        m_lastRow += 2;
        if (m_lastRow < MaxRow)
            m_workbook->SetText(uint32_t(m_lastRow), 0, message.Text());
    }
    if (!message.IsEmpty())
        CUserMessage().Error(message);
    const uint64_t errorsBefore = CUserMessage::ErrorsReported();
    // Cleared so that an old error is not given as the cause of a failed save.
    errno = 0;
    bool saved = m_workbook->Save(m_file.ToUtf8());
    if (!saved)
        CUserMessage().WriteFailed(m_file, errno, errorsBefore);
    return saved;
}
