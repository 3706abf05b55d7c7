#pragma once
// A form view that lists readings taken from a raw status record: each row
// names the static text that shows the value (and the row's key), an
// optional second value, an optional unit text, the byte offsets of the
// 32-bit floats in the record and the formatter that shows them in the
// current display unit. A change of units re-formats every row at once.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "forms/CMMFormView.h"
#include "foundation/CBaseUnits.h"
#include "foundation/TFormatter.h"

class CMMStaticField;

struct SAllReadingsRow {
    uint16_t valueControl = 0;
    uint16_t secondValueControl = 0; // 0: none
    uint16_t unitControl = 0;        // 0: none
    int32_t offset = 0;
    int32_t secondOffset = 0;
    TFormatter<double>* formatter = nullptr;
    uint16_t unitTextId = 0;         // 0: the formatter's unit text
};

class CAllReadingsView : public CMMFormView, public CBaseUnitsNotify {
public:
    struct SRowState {
        CMMStaticField* value = nullptr;
        CMMStaticField* secondValue = nullptr;
        CMMStaticField* unit = nullptr;
        TFormatter<double>* formatter = nullptr;
        uint16_t unitTextId = 0;
        double value1 = 0;
        double value2 = 0;
    };

    CAllReadingsView(CMMViewFrame* frame, int templateId);
    ~CAllReadingsView() override;

    void BuildRows(const std::vector<SAllReadingsRow>& rows);
    // Offsets whose float does not lie wholly inside the record are skipped.
    void UpdateFromRecord(const uint8_t* record, size_t size, const std::vector<SAllReadingsRow>& rows);
    void Refresh();
    void OnUnitsChanged() override { Refresh(); }

    const std::map<uint16_t, SRowState>& GetRows() const { return m_rows; }
    // The texts shown (empty for a control that is not a row's).
    CStr GetValueText(uint16_t valueControl) const;
    CStr GetUnitText(uint16_t valueControl) const;

private:
    std::map<uint16_t, SRowState> m_rows;
};
