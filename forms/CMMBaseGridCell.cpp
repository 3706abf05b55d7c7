/*
 * Checks what is typed into grid cells and turns stored numbers back into text. The outcome lives
 * in the cell's errorKind, where 0 means accepted, and is copied to the grid as an error flag and
 * a background colour. Numeric cells parse and format through their formatter and replace the
 * stored value only when the input is accepted. The functions at the end create cells and grid
 * fields from a class name.
 */
#include "forms/CMMBaseGridCell.h"

#include <map>
#include <type_traits>

#include "foundation/NumberReading.h"
#include "forms/CMMGridField.h"
#include "foundation/CBaseFormatter.h"
#include "foundation/Format.h"

namespace {
constexpr plat::Color ErrorRed = plat::Rgb(255, 0, 0);
}

bool CMMBaseGridCell::IsModifiedState(const CMMGridField& grid, int row, int column) const
{
    return (grid.GetItemState(row, column) & plat::Grid::StateModified) != 0;
}

void CMMBaseGridCell::SetModifiedState(CMMGridField& grid, int row, int column, bool modified)
{
    const unsigned state = grid.GetItemState(row, column);
    // The old state is read first so that the other bits, read-only among them, survive the
    // change.
    grid.SetItemState(row, column,
                      modified ? (state | plat::Grid::StateModified) : (state & ~plat::Grid::StateModified));
}

CStr CMMBaseGridCell::ErrorMessage() const
{
    const int id = CMMField::ErrorTextId(errorKind);
    return id ? CStr(id) : CStr();
}

bool CMMBaseGridCell::Validate(CMMGridField& grid, int row, int column, const CStr& text)
{
    // The grid is asked only after the cell's own check has passed, so kind 6 never hides a more
    // specific error. A numeric cell has already stored the new value by then.
    if (ValidateEdit(grid, row, column, text) && !grid.ValidateCellText(row, column, text))
        errorKind = 6;
    grid.SetItemError(row, column, errorKind != 0);
    UpdateColours(grid, row, column);
    return errorKind == 0;
}

bool CMMBaseGridCell::IsCharAllowed(char16_t ch) const { return IsAllowedInputChar(ch, inputKind); }

void CMMBaseGridCell::UpdateColours(CMMGridField& grid, int row, int column)
{
    if (coloursLeftToOwner)
        return;
    // An error outranks read-only. The error flag must therefore be set in the grid before this
    // method is called.
    if (grid.GetItemError(row, column))
        grid.SetItemBkColour(row, column, ErrorRed);
    else if (grid.GetItemState(row, column) & plat::Grid::StateReadOnly)
        grid.SetItemBkColour(row, column, plat::Grid::FixedBkColour());
    else
        grid.SetItemBkColour(row, column, plat::Grid::DefaultBkColour());
}

// --- numeric cells --------------------------------------------------------------------

template <class T>
bool CMMNumericGridCell<T>::IsInLimits(T v) const
{
    // Value and limits are compared as displayed. With one decimal shown, a minimum of 1.24
    // appears as 1.2, so a typed 1.2 passes although it is below the exact limit.
    const double shown = m_formatter->ToDisplayRounded(v);
    double lo = m_formatter->ToDisplayRounded(m_formatter->GetMinValue());
    double hi = m_formatter->ToDisplayRounded(m_formatter->GetMaxValue());
    // A conversion to display units may reverse the order: under a reciprocal, limits 2 and 4
    // become 0.5 and 0.25.
    if (lo > hi)
        std::swap(lo, hi);
    return lo <= shown && shown <= hi;
}

template <class T>
bool CMMNumericGridCell<T>::ValidateEdit(CMMGridField& grid, int row, int column, const CStr& input)
{
    // Without a formatter any text passes, and value and errorKind stay as they were.
    if (!m_formatter)
        return true;
    CStr text = input;
    text.Trim();
    if (text.IsEmpty()) {
        // Empty input either stores zero or is error 1, which leaves the last accepted value in
        // place.
        if (emptyMeansZero) {
            value = T(0);
            errorKind = 0;
        } else {
            errorKind = 1;
        }
    } else {
        T parsed{};
        if (!m_formatter->Parse(text, parsed)) {
            // Stopped at a character that is no part of a number: 4; a
            // number the type cannot hold: 2.
            errorKind = NumberTextFailureKind<T>(text);
        } else if (rangeCheck && !IsInLimits(parsed)) {
            errorKind = 2; // the value is kept
        } else {
            errorKind = 0;
            value = parsed;
        }
    }
    // An accepted zero is shown as a blank cell, so typing 0 and clearing the cell end up looking
    // the same.
    if (emptyMeansZero && errorKind == 0 && value == T(0))
        grid.SetItemText(row, column, u"");
    grid.SetItemError(row, column, errorKind != 0);
    UpdateColours(grid, row, column);
    return errorKind == 0;
}

template <class T>
CStr CMMNumericGridCell<T>::ErrorMessage() const
{
    if (errorKind == 4)
        return CStr(CMMField::NotANumberTextId);
    // Kind 2 covers numbers outside the limits and numbers the type cannot hold; both get the text
    // that names the permitted range.
    if (errorKind != 2 || !m_formatter)
        return CMMBaseGridCell::ErrorMessage();
    CStr lo = m_formatter->FormatB(m_formatter->GetMinValue());
    CStr hi = m_formatter->FormatB(m_formatter->GetMaxValue());
    lo.Trim();
    hi.Trim();
    return CStr(wformat(CStr(CMMField::RangeTextId)) % lo % hi);
}

template <class T>
void CMMNumericGridCell<T>::Reformat(CMMGridField& grid, int row, int column)
{
    if (!m_formatter)
        return;
    // Works from the stored value, not from the cell's text, so rejected input is replaced by the
    // last accepted number. A value outside the limits is still written, but marked as an error.
    errorKind = (rangeCheck && !IsInLimits(value)) ? 2 : 0;
    grid.SetItemError(row, column, errorKind != 0);
    UpdateColours(grid, row, column);
    if (emptyMeansZero && value == T(0))
        grid.SetItemText(row, column, u"");
    else
        grid.SetItemText(row, column, m_formatter->FormatA(value).Text());
}

template <class T>
void CMMNumericGridCell<T>::SetFormatter(CMMGridField& grid, int row, int column, const CBaseFormatter* formatter)
{
    // A formatter for another value type gives null here, which turns off parsing and formatting.
    // The cell keeps only the pointer, so the formatter must live as long as the cell uses it.
    m_formatter = dynamic_cast<const TFormatter<T>*>(formatter);
    inputKind = std::is_same_v<T, double> ? 8u : 4u;
    // Allows one character more than the format's width: a width of 6 lets 7 be typed.
    if (m_formatter)
        grid.SetCellTextLimit(row, column, m_formatter->GetFormatA().width + 1);
}

// The template bodies are in this source file, so a further value type needs its own line here to
// link.
template class CMMNumericGridCell<double>;
template class CMMNumericGridCell<unsigned short>;
template class CMMNumericGridCell<short>;

// --- creation by class name -------------------------------------------------------------

std::unique_ptr<CMMBaseGridCell> CreateGridCellByName(const std::string& className)
{
    // Built on the first call and kept. Names must match exactly, and an unknown one gives null.
    static const std::map<std::string, std::function<std::unique_ptr<CMMBaseGridCell>()>> registry = {
        {"CMMBaseGridCell", [] { return std::make_unique<CMMBaseGridCell>(); }},
        {"CMMGridCellCombo", [] { return std::make_unique<CMMGridCellCombo>(); }},
    };
    auto it = registry.find(className);
    return it == registry.end() ? nullptr : it->second();
}

std::unique_ptr<CMMGridField> CreateGridFieldByName(const std::string& className, uint32_t controlId)
{
    if (className != "CMMGridField")
        return nullptr;
    return std::make_unique<CMMGridField>(controlId, nullptr);
}
