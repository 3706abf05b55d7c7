#pragma once
// How long the unit waits for equilibrium after a dose, by pressure range:
// up to 10 entries (interval in seconds, pressure limit in mmHg) in rising
// pressure.
//
// Record, version 1 (163 bytes): 10 entries of 16 bytes (u16 interval, 6
// reserved bytes, f64 pressure limit), u16 entry count.

#include <array>
#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMGridSubEditor.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"

class CContainer;

class CEquilibrationOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint16_t MaxEntries = 10;
    struct SEntry {
        uint16_t interval = 5;
        double pressure = 900.0;
    };

    explicit CEquilibrationOptions(CCoordSubset* owner);
    CEquilibrationOptions(const CEquilibrationOptions& other)
        : CDataContainer(other), CLinkSubsetOptions(other), m_entries(other.m_entries), m_count(other.m_count)
    {
    }
    CEquilibrationOptions& operator=(const CEquilibrationOptions& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 163; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    // Copies the first min(count, 10) entries.
    void SetEntries(uint16_t count, const SEntry* entries);
    uint16_t GetCount() const { return m_count; }
    const SEntry& GetEntry(uint16_t index) const { return m_entries[index < MaxEntries ? index : 0]; }
    SEntry& Entry(uint16_t index) { return m_entries[index < MaxEntries ? index : 0]; }

    // The grid's row commands; false when refused.
    bool AddAtEnd();
    bool InsertBefore(uint16_t row);
    // Deleting the only entry resets the table and answers false.
    bool DeleteRow(uint16_t row);
    void Reset();
    // Whether a pressure may stand in a row: above the previous entry's,
    // below the next entry's, within the target-pressure range.
    bool IsPressureAcceptable(uint16_t row, double pressure) const;

private:
    std::array<SEntry, MaxEntries> m_entries{};
    uint16_t m_count = 1;
};

// The grid of the entries on control 14520, with the row buttons 2162
// (insert), 2164 (delete), 2163 (add) and 2160 (reset).
class CChemStatEquilGrid : public CMMGridSubEditor {
public:
    CChemStatEquilGrid(CMMBaseView* view, CEquilibrationOptions& options);
    void FillGrid() override;
    bool CheckCellValue(int row, int column, const CStr& text) override;
    void OnCellChanged(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    bool AppendRow() override;
    void DeleteAllRows() override;

private:
    CEquilibrationOptions& m_options;
};

// The equilibration page of the conditions editor (template 13030).
class CEquilibrationEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 13030;
    CEquilibrationEditor(int templateId, CContainer* container, CEquilibrationOptions& options,
                         CCoordSubset* document);
    CChemStatEquilGrid* GetGrid() const { return m_grid; }

private:
    CChemStatEquilGrid* m_grid = nullptr;
};
