#pragma once
// The metal table editor: one grid of metals with the stoichiometry button
// and the row buttons. In library mode (template 1376) it edits the metals
// library (name, atomic weight, area, density); in sample mode (template
// 1377) a sample's active metals, whose name cell offers the library's
// metals and copies the named one into the row.

#include <cstdint>
#include <utility>
#include <vector>

#include "forms/CMMGridSubEditor.h"
#include "forms/Editor.h"
#include "platform/window/Geometry.h"

class MetalSubset;
class MetalTable;

class MetalGrid : public CMMGridSubEditor {
public:
    enum Mode { LibraryMode = 0, SampleMode = 1 };
    static constexpr uint32_t GridId = 1479;
    static constexpr int MinRows = 1, MaxRows = 20;
    static constexpr int TextNewMetal = 3181;

    MetalGrid(CMMBaseView* view, MetalTable& table, Mode mode);

    void InitColumns();
    void Load();
    void FillRow(int row);
    std::vector<std::u16string> FillChoices(int row, int column) const;

    void FillGrid() override;
    bool CheckCellValue(int row, int column, const CStr& text) override;
    void OnCellChanged(int row, int column, const CStr& text) override { CommitCell(row, column, text); }
    bool OnUnitsChanged(const CUnitsType&) override
    {
        Load();
        return true;
    }
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void DeleteAllRows() override;
    bool AppendRow() override;

    bool ValidateCell(int row, int column, const CStr& text) { return CheckCellValue(row, column, text); }
    void CommitCell(int row, int column, const CStr& text);
    Mode GetMode() const { return m_mode; }
    MetalTable& GetTable() const { return m_table; }

    // The library the sample mode copies from (the program's, unless set).
    void SetLibrary(const MetalTable* library) { m_library = library; }

private:
    const MetalTable* Library() const;

    MetalTable& m_table;
    Mode m_mode;
    const MetalTable* m_library = nullptr;
};

class MetalTableEditor : public Editor {
public:
    static constexpr int LibraryTemplateId = 1376;
    static constexpr int SampleTemplateId = 1377;
    static constexpr uint32_t StoichiometryButton = 1480;

    // The library.
    MetalTableEditor(int templateId, CContainer* container, MetalSubset& library);
    // A sample's active metals.
    MetalTableEditor(int templateId, CContainer* container, MetalTable& metals);

    int OnEditStoichiometry(zEvent*);
    MetalGrid* GetGrid() const { return m_grid; }

protected:
    // The grid grows with the view (a maximised window shows more rows and
    // wider columns); the buttons stay below it.
    void OnViewSized(int width, int height) override;

private:
    void Build(MetalGrid::Mode mode);
    // The template's places of the grid and the buttons, taken at the first
    // sizing: the layout never shrinks below them.
    std::vector<std::pair<uint32_t, plat::Rect>> m_layout;

    MetalTable& m_table;
    MetalGrid* m_grid = nullptr;
};
