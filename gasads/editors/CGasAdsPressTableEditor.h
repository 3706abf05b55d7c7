#pragma once
// The page of the target-pressure table of the gas-adsorption analysis
// conditions (template 5182): the target-pressure grid on control 1479 and
// its four row buttons. The status the document's holders answer when the
// page opens locks its fields; a complete, running or imported sample makes
// the grid read-only. The second conditions page is built on it.

#include <cstdint>

#include "forms/Editor.h"

class CGasAdsAnalysisCond;
class CPressureTableBase;
class CMMButtonField;
class CPTable;

class CGasAdsPressTableEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 5182;
    static constexpr uint32_t GridId = 1479;
    enum : uint32_t { InsertButton = 2162, DeleteButton = 2164, ClearButton = 2163, AppendButton = 2160 };

    CGasAdsPressTableEditor(int templateId, Hub* hub, CPressureTableBase& table, CContainer* container,
                            const CFileSpec& file, CGasAdsAnalysisCond& conditions);
    ~CGasAdsPressTableEditor() override;

    // The fields again, then the grid's pressures follow the conditions'
    // high-pressure switch.
    void UpdateAllFields() override;
    // With instrument option 7178 the holders are asked again: a status of 2
    // or 32 keeps the grid editable.
    void SetGridReadOnly(bool on);
    void SetAbsoluteMode(bool on);

    CPTable* GetGrid() const { return m_grid; }
    // The lock mask the page applied when it opened (0: none applied).
    uint16_t GetLockMask() const { return m_lockMask; }

protected:
    // The status the holders answer and their vote (2 without a hub).
    int AskStatus(uint16_t& status);

    CGasAdsAnalysisCond& m_conditions;
    CPTable* m_grid = nullptr;
    CMMButtonField* m_insert = nullptr;
    CMMButtonField* m_delete = nullptr;
    CMMButtonField* m_clear = nullptr;
    CMMButtonField* m_append = nullptr;
    uint16_t m_lockMask = 0;
};
