#pragma once
// The page on which the operator edits a saturation pressure table, in a
// frame of the editor of its owner: a grid of up to ten (Po, T) rows with
// insert, delete and append buttons. The table is edited in place.

#include <functional>

#include "forms/Editor.h"
#include "forms/CMMGridSubEditor.h"
#include "numeric/CPsatVsTDC.h"

class CPSatVTTable : public CMMGridSubEditor {
public:
    static constexpr uint32_t GridId = 100;
    static constexpr int MaximumRows = 10;
    static constexpr int MinimumRows = 2;

    CPSatVTTable(CMMBaseView* view, CPsatVsT* table);

    void UpdateFromData();
    void Initialize();
    bool ValidateCell(int row, int column, const CStr& text);
    void StoreCell(int row, int column, const CStr& text);
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ResetRows();
    bool AppendRow() override;

    // The point a new row at position takes (it is inserted into the table).
    void AddNewPoint(int position);

    // The grid sub-editor's hooks.
    void FillGrid() override { Initialize(); }
    bool CheckCellValue(int row, int column, const CStr& text) override { return ValidateCell(row, column, text); }
    void OnCellChanged(int row, int column, const CStr& text) override { StoreCell(row, column, text); }

private:
    void WriteRow(int row);

    CPsatVsT* m_table;
};

class PSatTableEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 1379;
    static constexpr uint32_t InsertId = 2162, DeleteId = 2164, AppendId = 2160;
    static constexpr int TitlePressure = 3239, UnitPressure = 3237, TitleTemperature = 3238, UnitTemperature = 3236;
    // The request the owner of the table gets before the page goes.
    static constexpr int32_t ClosingCode = 6;

    // A page of the container on the owner's table; the owner's holders
    // (through the hub, under the owner's file) answer the lock mask at
    // opening and are told when the page goes.
    PSatTableEditor(CPsatVsTDC& table, CContainer* container, const CStr& captionArgument, Hub* hub = nullptr,
                    const CFileSpec& file = CFileSpec());
    ~PSatTableEditor() override;

    void OnViewDestroying() override;

    CPSatVTTable* GetTable() const { return m_grid; }
    // The lock mask the owner answered at opening (0 when none answered).
    uint32_t GetLockMask() const { return m_lockMask; }
    // The page's caption: the template's caption with the argument.
    const CStr& GetCaption() const { return m_caption; }

private:
    void SendClosing();

    CPsatVsTDC& m_data;
    CStr m_caption;
    CPSatVTTable* m_grid = nullptr;
    uint32_t m_lockMask = 0;
    bool m_closingSent = false;
};
