#pragma once
// The dialog in which the operator edits a saturation pressure table: a
// grid of up to ten (Po, T) rows with insert, delete and append buttons.

#include <functional>

#include "forms/CMMFormDialog.h"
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

class PSatTableEditor : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1379;
    static constexpr uint32_t InsertId = 2162, DeleteId = 2164, AppendId = 2160;
    static constexpr int TitlePressure = 3239, UnitPressure = 3237, TitleTemperature = 3238, UnitTemperature = 3236;
    // Requests to the owner of the edited data: kind 4 at opening (its
    // answer is the lock mask), kind 6 before closing.
    using HubRequest = std::function<bool(int kind, uint32_t* mask)>;

    PSatTableEditor(CPsatVsTDC& table, plat::Window* parent, const CStr& captionArgument,
                    HubRequest hub = HubRequest());
    ~PSatTableEditor() override;

    CPSatVTTable* GetTable() const { return m_grid; }
    uint32_t GetLockMask() const { return m_lockMask; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void SendClosing();

    CPsatVsTDC& m_data;
    CStr m_captionArgument;
    HubRequest m_hub;
    CPSatVTTable* m_grid = nullptr;
    uint32_t m_lockMask = 0;
    bool m_closingSent = false;
};
