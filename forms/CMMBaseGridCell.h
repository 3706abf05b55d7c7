#pragma once
// Program cells of the grid field: a text cell, a combo cell and numeric
// cells that parse and range-check through a formatter. A program cell is
// kept by the grid field and found through the grid cell it stands for;
// its operations are told the cell's place, since rows move.
//
// Error kinds of cells: 0 none, 1 empty, 2 outside the limits, 4 not a
// number, 6 refused by the table editor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/CStr.h"
#include "foundation/TFormatter.h"
#include "platform/grid/Grid.h"

class CMMGridField;

class CMMBaseGridCell {
public:
    CMMBaseGridCell() = default;
    CMMBaseGridCell(const CMMBaseGridCell&) = delete;
    CMMBaseGridCell& operator=(const CMMBaseGridCell&) = delete;
    virtual ~CMMBaseGridCell() = default;

    virtual const char* GetClassName() const { return "CMMBaseGridCell"; }
    virtual plat::Grid::CellKind GetKind() const { return plat::Grid::CellKind::Text; }
    virtual bool IsNumeric() const { return false; }

    // The grid's modified state bit (0x80) of the cell.
    virtual bool IsModifiedState(const CMMGridField& grid, int row, int column) const;
    virtual void SetModifiedState(CMMGridField& grid, int row, int column, bool modified);
    virtual void Reformat(CMMGridField&, int, int) {}
    virtual void SetFormatter(CMMGridField&, int, int, const CBaseFormatter*) {}

    // The cell's own check of a text (text cells accept every text).
    virtual bool ValidateEdit(CMMGridField&, int, int, const CStr&)
    {
        errorKind = 0;
        return true;
    }
    // ValidateEdit, then the grid's check of the text (kind 6 when it
    // refuses); sets the cell's error flag and colours.
    bool Validate(CMMGridField& grid, int row, int column, const CStr& text);
    bool IsCharAllowed(char16_t ch) const;
    void UpdateColours(CMMGridField& grid, int row, int column);
    // What the status line says of the cell while it is in error (the
    // error kind's text of the field base; empty for kind 0).
    virtual CStr ErrorMessage() const;

    int errorKind = 0;
    bool coloursLeftToOwner = false;
    uint32_t inputKind = 8;
    bool rangeCheck = true;
};

class CMMGridCellCombo : public CMMBaseGridCell {
public:
    const char* GetClassName() const override { return "CMMGridCellCombo"; }
    plat::Grid::CellKind GetKind() const override { return plat::Grid::CellKind::Combo; }
};

template <class T>
class CMMNumericGridCell : public CMMBaseGridCell {
public:
    explicit CMMNumericGridCell(T value = T(), bool emptyMeansZero = false)
        : value(value), emptyMeansZero(emptyMeansZero)
    {
    }
    const char* GetClassName() const override { return "CMMNumericGridCell"; }
    plat::Grid::CellKind GetKind() const override { return plat::Grid::CellKind::Numeric; }
    bool IsNumeric() const override { return true; }

    bool ValidateEdit(CMMGridField& grid, int row, int column, const CStr& text) override;
    void Reformat(CMMGridField& grid, int row, int column) override;
    void SetFormatter(CMMGridField& grid, int row, int column, const CBaseFormatter* formatter) override;
    // Kind 4: no number as the locale writes numbers; kind 2: the limits.
    CStr ErrorMessage() const override;
    bool IsInLimits(T v) const;
    const TFormatter<T>* GetFormatter() const { return m_formatter; }

    T value;
    bool emptyMeansZero;

private:
    const TFormatter<T>* m_formatter = nullptr;
};

extern template class CMMNumericGridCell<double>;
extern template class CMMNumericGridCell<unsigned short>;
extern template class CMMNumericGridCell<short>;

// Cells and grid fields by class name ("CMMBaseGridCell", "CMMGridCellCombo",
// "CMMGridField"); null for a name not registered.
std::unique_ptr<CMMBaseGridCell> CreateGridCellByName(const std::string& className);
std::unique_ptr<CMMGridField> CreateGridFieldByName(const std::string& className, uint32_t controlId);
