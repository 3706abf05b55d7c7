#pragma once
// The editor page of a target-pressure table: the table grid on control
// 1479 with its row buttons 2162 (insert), 2164 (delete), 2163 (add) and
// 2160 (reset). The state the document's holders answer locks the page's
// fields; in states 1 and 4 (and 2 without option 4109) the grid is
// read-only. The analysis-conditions page is built on it.

#include <cstdint>

#include "forms/Editor.h"

class CCoordSubset;
class CPressureTableBase;
class CPTable;

class CPressureTableEditor : public CMMIEditor {
public:
    static constexpr uint32_t GridId = 1479;

    CPressureTableEditor(CCoordSubset* document, CPressureTableBase& table, CContainer* container, int templateId,
                         bool showDoseAndInterval, bool highRange);

    CPTable* GetGrid() const { return m_grid; }
    // The edit state the holders answered (8 when none had an opinion).
    uint16_t GetEditState() const { return m_state; }

protected:
    // After the fields are attached: the grid builds itself again.
    void SetUpTableFields();

    CCoordSubset* m_document;
    CPTable* m_grid = nullptr;
    uint16_t m_state = 8;
};
