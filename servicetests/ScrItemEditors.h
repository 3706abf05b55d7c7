/*
 * Declares the editors for graph, table and histogram items, plus the helper that gathers the
 * channels their combos offer. Each editor holds a reference to the item it edits, so that item
 * has to outlive the dialog, and keeps a list of channel numbers beside its combo fields. The
 * combos can be reached by slot or column number. The histogram editor also holds its own scale,
 * bin count and bounds, which stay separate from the item until the dialog is confirmed.
 */
#pragma once
// The dialogs of the graph, table and histogram items of a data report.

#include <cstdint>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"

class CScrRptGraph;
class CScrRptTable;
class CScrRptHistogram;
class CScrRecordingSet;
struct SScrRecordWindowSettings;

namespace NScrItemEditorIds {
enum : int { TableTemplate = 1126, GraphTemplate = 1127, HistogramTemplate = 1210 };
}

// The channels a combo lists: those of the recording definition, else the
// family's table.
std::vector<uint16_t> ListedChannels(uint32_t family, const CScrRecordingSet* definition);

class CScrRptGraphEdit : public CMessageFormDlg {
public:
    CScrRptGraphEdit(plat::Window* parent, CScrRptGraph& item, const CScrRecordingSet* definition);
    ~CScrRptGraphEdit() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The slot has to be a valid index into m_combos, because the lookup does no range check.
    CMMComboBoxField* GetChannelCombo(int slot) const { return m_combos[size_t(slot)]; }

private:
    CScrRptGraph& m_item;
    std::vector<uint16_t> m_channels;
    std::vector<CMMComboBoxField*> m_combos;
};

class CScrReportOptionsTableEditor : public CMessageFormDlg {
public:
    CScrReportOptionsTableEditor(plat::Window* parent, CScrRptTable& item, const CScrRecordingSet* definition);
    ~CScrReportOptionsTableEditor() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    CMMComboBoxField* GetColumnCombo(int column) const { return m_combos[size_t(column)]; }

private:
    CScrRptTable& m_item;
    std::vector<uint16_t> m_channels;
    std::vector<CMMComboBoxField*> m_combos;
};

class CScrRptHistogramEdit : public CMessageFormDlg {
public:
    CScrRptHistogramEdit(plat::Window* parent, CScrRptHistogram& item, const CScrRecordingSet* definition);
    ~CScrRptHistogramEdit() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    CMMComboBoxField* GetChannelCombo(int slot) const { return m_combos[size_t(slot)]; }

private:
    CScrRptHistogram& m_item;
    std::vector<uint16_t> m_channels;
    std::vector<CMMComboBoxField*> m_combos;
    // Stored only on OK.
    short m_scale = 1;
    unsigned short m_binCount = 128;
    double m_lower = 0;
    double m_upper = 1;
};
