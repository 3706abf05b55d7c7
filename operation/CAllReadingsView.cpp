/*
 * Shows floats from a raw status record as formatted text in a form view. BuildRows creates the
 * text fields and files each row under its value control; UpdateFromRecord then finds the rows by
 * that key and stores their numbers. Refresh turns the stored numbers into text, so a change of
 * units needs no new record.
 */
#include "operation/CAllReadingsView.h"

#include "forms/CMMStaticField.h"
#include "instrument/channels/RecordBytes.h"

CAllReadingsView::CAllReadingsView(CMMViewFrame* frame, int templateId) : CMMFormView(frame, templateId) {}

CAllReadingsView::~CAllReadingsView() = default;

void CAllReadingsView::BuildRows(const std::vector<SAllReadingsRow>& rows)
{
    for (const SAllReadingsRow& row : rows) {
        SRowState state;
        state.value = new CMMStaticField(row.valueControl);
        AddField(state.value);
        if (row.secondValueControl != 0) {
            state.secondValue = new CMMStaticField(row.secondValueControl);
            AddField(state.secondValue);
        }
        if (row.unitControl != 0) {
            state.unit = new CMMStaticField(row.unitControl);
            AddField(state.unit);
        }
        state.formatter = row.formatter;
        state.unitTextId = row.unitTextId;
        // The map keeps plain pointers that this class never deletes. A second row with the same
        // value control would replace the first one's state.
        m_rows[row.valueControl] = state;
    }
    AttachFields();
    UpdateAllFields();
    if (IsCreated())
        Show(true);
}

void CAllReadingsView::UpdateFromRecord(const uint8_t* record, size_t size, const std::vector<SAllReadingsRow>& rows)
{
    if (!record)
        return;
    // The sign is tested before the cast, which would turn a negative offset into a huge one. In a
    // 10-byte record offset 6 is read and 7 is skipped.
    auto readable = [size](int32_t offset) { return offset >= 0 && size_t(offset) + 4 <= size; };
    for (const SAllReadingsRow& row : rows) {
        auto it = m_rows.find(row.valueControl);
        if (it == m_rows.end())
            continue;
        // A row whose offset is skipped keeps its earlier number.
        if (readable(row.offset))
            it->second.value1 = double(NRecordBytes::LeF32(record + row.offset));
        if (row.secondValueControl != 0 && readable(row.secondOffset))
            it->second.value2 = double(NRecordBytes::LeF32(record + row.secondOffset));
    }
    Refresh();
}

void CAllReadingsView::Refresh()
{
    for (auto& [id, row] : m_rows) {
        if (row.formatter && row.value)
            row.value->SetText(row.formatter->FormatA(row.value1));
        if (row.formatter && row.secondValue)
            row.secondValue->SetText(row.formatter->FormatA(row.value2));
        // A text id of the row's own comes first, then the formatter's label, then an empty text.
        if (row.unit)
            row.unit->SetText(row.unitTextId != 0 ? CStr(uint32_t(row.unitTextId))
                              : row.formatter     ? row.formatter->GetUnitsLabel()
                                                  : CStr());
    }
}

CStr CAllReadingsView::GetValueText(uint16_t valueControl) const
{
    auto it = m_rows.find(valueControl);
    return it != m_rows.end() && it->second.value ? it->second.value->GetText() : CStr();
}

CStr CAllReadingsView::GetUnitText(uint16_t valueControl) const
{
    auto it = m_rows.find(valueControl);
    return it != m_rows.end() && it->second.unit ? it->second.unit->GetText() : CStr();
}
