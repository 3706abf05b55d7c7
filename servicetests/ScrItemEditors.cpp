/*
 * Runs the modal dialogs that edit a report's graph, table and histogram items. An item's Edit
 * builds its dialog, whose constructor takes a snapshot of the item and binds most fields straight
 * to the item's members. OnInitDialog fills the channel combos and selects the entries that match
 * the item, and OnOK turns the selections back into modes and channel numbers. OnCancel restores
 * the snapshot, and the destructor drops one that is still held. The channel list fixed at
 * construction links both directions, so filling and reading a combo must count its entries alike.
 */
#include "servicetests/ScrItemEditors.h"

#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrShowIfButton.h"
#include "servicetests/CScrRptGraph.h"
#include "scripts/ScrStatCommon.h"

namespace NScrItemEditors {
// Control ids of the dialogs. An id ending in Base is the first of a run with one control per slot
// or column, reached as base + k; ScaleBase instead advances by three per slot.
enum : uint32_t {
    Name = 1551,
    PointStep = 2000,
    StartOn = 2001,
    EndOn = 2002,
    StartTime = 2003,
    EndTime = 2004,
    FirstMode = 2009,
    LastMode = 2010,
    FirstCount = 2011,
    LastCount = 2012,
    Markers = 1667,
    Lines = 1710,
    AutoBase = 1720,
    MinBase = 1730,
    MaxBase = 1750,
    ChannelBase = 1760,
    ScaleBase = 1770,
    ColumnBase = 1800,
    BinCount = 2020,
    Lower = 2021,
    Upper = 2022,
};
// The label ids go to the numeric fields they belong to; the last three supply the texts of the
// combos' fixed entries.
enum : int { StartLabel = 2005, EndLabel = 2006, FirstLabel = 2013, LastLabel = 2014, NoCurve = 2155, RunTime = 2156,
             SinceFirst = 2157 };

// Lets a check or radio field work directly on an item's 16-bit member. Accessing an unsigned
// value through its signed counterpart is allowed, and the member must live as long as the field
// does.
short* Flag(uint16_t& value) { return reinterpret_cast<short*>(&value); }

// The record window's fields; the two times are width wide.
template <class Dialog>
void AddWindowFields(Dialog& dlg, SScrRecordWindowSettings& w, int width)
{
    auto* step = new CMMNumericEditField<unsigned short>(PointStep, &w.pointStep, 5, 0);
    step->SetRange(1, 10000);
    dlg.AddField(step);
    auto* startOn = new CMMCheckField(StartOn, Flag(w.startOn));
    auto* endOn = new CMMCheckField(EndOn, Flag(w.endOn));
    auto* start = new CMMNumericEditField<double>(StartTime, &w.startMinutes, width, 2, StartLabel, 0);
    auto* end = new CMMNumericEditField<double>(EndTime, &w.endMinutes, width, 2, EndLabel, 0);
    start->SetRange(0, 10000);
    end->SetRange(0, 10000);
    auto* mode = new CMMRadioField(FirstMode, LastMode, Flag(w.mode));
    auto* first = new CMMNumericEditField<unsigned short>(FirstCount, &w.firstCount, 4, 0, FirstLabel, 0);
    auto* last = new CMMNumericEditField<unsigned short>(LastCount, &w.lastCount, 4, 0, LastLabel, 0);
    first->SetRange(1, 2000);
    last->SetRange(1, 2000);
    // The fields are created first and kept in locals because the links below need their pointers.
    for (CMMField* f : std::initializer_list<CMMField*>{startOn, endOn, start, end, mode, first, last})
        dlg.AddField(f);
    // Each time depends on its own check box, and each count on its own button of the mode pair.
    startOn->EnableWhenChecked(start);
    endOn->EnableWhenChecked(end);
    mode->EnableWhenSelected(first, FirstMode);
    mode->EnableWhenSelected(last, LastMode);
}

// Index of the first match, or -1 when the channel is not listed. The callers turn -1 into entry
// 0.
int FindEntry(const std::vector<uint16_t>& channels, uint16_t channel)
{
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i] == channel)
            return int(i);
    return -1;
}

} // namespace NScrItemEditors

// The channels offered in the combos: those of the recording set in its own order, or without a
// set every channel number of the family from 0 up.
std::vector<uint16_t> ListedChannels(uint32_t family, const CScrRecordingSet* definition)
{
    if (definition)
        return definition->GetChannels();
    std::vector<uint16_t> all;
    for (uint16_t c = 0; c < GetScriptFamily(family).GetChannelCount(); ++c)
        all.push_back(c);
    return all;
}

// --- the graph ----------------------------------------------------------------------------------------

CScrRptGraphEdit::CScrRptGraphEdit(plat::Window* parent, CScrRptGraph& item, const CScrRecordingSet* definition)
    : CMessageFormDlg(parent, NScrItemEditorIds::GraphTemplate), m_item(item),
      m_channels(ListedChannels(item.GetFamily(), definition))
{
    using namespace NScrItemEditors;
    // Taken before any field is bound, so that cancelling returns to the state the item had when
    // the dialog opened.
    m_item.PushSnapshot();
    AddField(new CMMTextEditField(Name, &m_item.m_name, 64));
    AddField(new CScrShowIfButton(m_item, this));
    AddWindowFields(*this, m_item.m_window, 5);
    AddField(new CMMCheckField(Markers, Flag(m_item.m_markers)));
    AddField(new CMMCheckField(Lines, Flag(m_item.m_lines)));
    for (int k = 0; k < CScrRptGraph::Slots; ++k) {
        auto* combo = new CMMComboBoxField(ChannelBase + uint32_t(k));
        // Kept in slot order, because OnInitDialog and OnOK find a slot's combo by its index.
        m_combos.push_back(combo);
        AddField(combo);
        auto* autoRange = new CMMCheckField(AutoBase + uint32_t(k), Flag(m_item.m_autoRange[k]));
        auto* low = new CMMNumericEditField<double>(MinBase + uint32_t(k), &m_item.m_min[k], 14, 6);
        auto* high = new CMMNumericEditField<double>(MaxBase + uint32_t(k), &m_item.m_max[k], 14, 6);
        AddField(autoRange);
        AddField(low);
        AddField(high);
        // With the automatic range checked, neither limit can be edited.
        autoRange->DisableWhenChecked(low);
        autoRange->DisableWhenChecked(high);
        // Each slot uses the first two ids of its group of three: slot 2 has 1776 and 1777.
        AddField(new CMMRadioField(int(ScaleBase) + 3 * k, int(ScaleBase) + 3 * k + 1, Flag(m_item.m_scale[k])));
    }
}

CScrRptGraphEdit::~CScrRptGraphEdit()
{
    // The check is needed because the snapshot may already be gone when the dialog is destroyed.
    if (m_item.HasSnapshot())
        m_item.DropSnapshot();
}

bool CScrRptGraphEdit::OnInitDialog()
{
    using namespace NScrItemEditors;
    const bool answer = CMessageFormDlg::OnInitDialog();
    for (int k = 0; k < CScrRptGraph::Slots; ++k) {
        CMMComboBoxField* combo = m_combos[size_t(k)];
        combo->ResetContent();
        // Number of fixed entries in front of the channels: two for slot 0 (the x axis), none for
        // slot 1, one for the others. OnOK subtracts the same numbers, so the two must change
        // together.
        int ahead = 0;
        if (k == 0) {
            combo->AddString(CStr(RunTime));
            combo->AddString(CStr(SinceFirst));
            ahead = 2;
        } else if (k >= 2) {
            combo->AddString(CStr(NoCurve));
            ahead = 1;
        }
        for (uint16_t c : m_channels)
            combo->AddString(ChannelNameText(c, m_item.GetFamily()));
        int entry = FindEntry(m_channels, m_item.m_channel[k]);
        // With the channels 3, 5 and 9, channel 5 has index 1 and becomes entry 3 in slot 0, entry
        // 1 in slot 1 and entry 2 in slot 2. A channel that is not listed falls back to entry 0.
        entry = entry < 0 ? 0 : entry + ahead;
        // Slot 0 keeps a channel number even while the x axis shows time, so the mode overrides
        // the entry found for the channel.
        if (k == 0 && m_item.m_xMode != CScrRptGraph::ChannelX)
            entry = m_item.m_xMode == CScrRptGraph::AbsoluteTime ? 0 : 1;
        // An unused slot also still has a channel number; without this test it would appear as a
        // selected curve.
        if (k >= 2 && !m_item.m_inUse[k])
            entry = 0;
        combo->SetCurSel(entry, true);
    }
    return answer;
}

void CScrRptGraphEdit::OnOK()
{
    for (int k = 0; k < CScrRptGraph::Slots; ++k) {
        const int entry = m_combos[size_t(k)]->GetCurSel();
        // The same offsets as in OnInitDialog.
        const int ahead = k == 0 ? 2 : k >= 2 ? 1 : 0;
        // Slots 0 and 1 are always in use; only the later ones can be switched off below.
        m_item.m_inUse[k] = 1;
        if (k == 0)
            m_item.m_xMode = entry == 0   ? CScrRptGraph::AbsoluteTime
                             : entry == 1 ? CScrRptGraph::RelativeTime
                                          : CScrRptGraph::ChannelX;
        if (k >= 2 && entry <= 0)
            m_item.m_inUse[k] = 0;
        const int position = entry - ahead;
        // Entry 3 of slot 0 gives position 1, the second listed channel. A fixed entry gives a
        // negative position and leaves the stored channel as it was.
        if (position >= 0 && size_t(position) < m_channels.size())
            m_item.m_channel[k] = m_channels[size_t(position)];
    }
    CMessageFormDlg::OnOK();
}

void CScrRptGraphEdit::OnCancel()
{
    // Undoes whatever the bound fields have already written into the item.
    if (m_item.HasSnapshot())
        m_item.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

bool CScrRptGraph::Edit(plat::Window* parent, const CScrRecordingSet* definition)
{
    CScrRptGraphEdit editor(parent, *this, definition);
    // The editor is a local object, so its destructor has dealt with the snapshot by the time the
    // caller gets the answer.
    return editor.RunModal();
}

// --- the table ----------------------------------------------------------------------------------------

CScrReportOptionsTableEditor::CScrReportOptionsTableEditor(plat::Window* parent, CScrRptTable& item,
                                                           const CScrRecordingSet* definition)
    : CMessageFormDlg(parent, NScrItemEditorIds::TableTemplate), m_item(item),
      m_channels(ListedChannels(item.GetFamily(), definition))
{
    using namespace NScrItemEditors;
    // As in the graph editor, the snapshot precedes the binding of the fields.
    m_item.PushSnapshot();
    AddField(new CMMTextEditField(Name, &m_item.m_name, 64));
    AddField(new CScrShowIfButton(m_item, this));
    AddWindowFields(*this, m_item.m_window, 7);
    for (int k = 0; k < CScrRptTable::Columns; ++k) {
        auto* combo = new CMMComboBoxField(ColumnBase + uint32_t(k));
        m_combos.push_back(combo);
        AddField(combo);
    }
}

CScrReportOptionsTableEditor::~CScrReportOptionsTableEditor()
{
    if (m_item.HasSnapshot())
        m_item.DropSnapshot();
}

bool CScrReportOptionsTableEditor::OnInitDialog()
{
    using namespace NScrItemEditors;
    const bool answer = CMessageFormDlg::OnInitDialog();
    for (int k = 0; k < CScrRptTable::Columns; ++k) {
        CMMComboBoxField* combo = m_combos[size_t(k)];
        combo->ResetContent();
        // Here each entry carries its meaning as data: 0 no column, 1 and 2 the two times, 3 + i
        // the channel at index i. The position alone would not do, because channels without a name
        // are left out of the list.
        combo->AddItemWithData(CStr(NoCurve), 0, false);
        combo->AddItemWithData(CStr(RunTime), 1, false);
        combo->AddItemWithData(CStr(SinceFirst), 2, false);
        int selected = 0;
        for (size_t i = 0; i < m_channels.size(); ++i) {
            const CStr name = ChannelNameText(m_channels[i], m_item.GetFamily());
            if (name.IsEmpty())
                continue;
            // With the channels 3, 5 and 9, where 5 has no name, channel 9 is the fifth entry but
            // carries 3 + 2 = 5, which OnOK turns back into index 2.
            const int at = combo->AddItemWithData(name, uint32_t(3 + i), false);
            // The test for 0 keeps the first match if a channel is listed twice. If the channel is
            // missing or has no name, the selection stays on "no column".
            if (m_item.m_mode[k] == CScrRptTable::ChannelValue && m_channels[i] == m_item.m_channel[k] &&
                selected == 0)
                selected = at;
        }
        // Positions 1 and 2 are those of the two time entries, which holds because the fixed
        // entries are added before the channels.
        if (m_item.m_mode[k] == CScrRptTable::RowTime)
            selected = 1;
        else if (m_item.m_mode[k] == CScrRptTable::SinceFirstRow)
            selected = 2;
        else if (m_item.m_mode[k] != CScrRptTable::ChannelValue)
            selected = 0;
        combo->SetCurSel(selected, true);
    }
    return answer;
}

void CScrReportOptionsTableEditor::OnOK()
{
    for (int k = 0; k < CScrRptTable::Columns; ++k) {
        CMMComboBoxField* combo = m_combos[size_t(k)];
        const int at = combo->GetCurSel();
        // No selection is treated like the entry for no column.
        const uint32_t e = at >= 0 ? combo->GetItemData(at) : 0;
        if (e == 0) {
            m_item.m_mode[k] = CScrRptTable::NoColumn;
        } else if (e == 1) {
            m_item.m_mode[k] = CScrRptTable::RowTime;
        } else if (e == 2) {
            m_item.m_mode[k] = CScrRptTable::SinceFirstRow;
        } else if (e - 3 < m_channels.size()) {
            // The data is at least 3 here, so the unsigned subtraction cannot wrap. The fixed
            // entries change only the mode and leave the column's channel number as it was.
            m_item.m_mode[k] = CScrRptTable::ChannelValue;
            m_item.m_channel[k] = m_channels[e - 3];
        }
    }
    CMessageFormDlg::OnOK();
}

void CScrReportOptionsTableEditor::OnCancel()
{
    // Brings back the name and the window settings, whose fields are bound to the item itself.
    if (m_item.HasSnapshot())
        m_item.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

bool CScrRptTable::Edit(plat::Window* parent, const CScrRecordingSet* definition)
{
    // A null definition is allowed; the editor then lists all channels of the item's family.
    CScrReportOptionsTableEditor editor(parent, *this, definition);
    return editor.RunModal();
}

// --- the histogram ------------------------------------------------------------------------------------

CScrRptHistogramEdit::CScrRptHistogramEdit(plat::Window* parent, CScrRptHistogram& item,
                                           const CScrRecordingSet* definition)
    : CMessageFormDlg(parent, NScrItemEditorIds::HistogramTemplate), m_item(item),
      m_channels(ListedChannels(item.m_family, definition)), m_scale(short(item.m_scale)),
      m_binCount(item.m_binCount), m_lower(item.m_lower), m_upper(item.m_upper)
{
    using namespace NScrItemEditors;
    // The snapshot still matters here although several values are edited as copies: the title
    // field is bound to the item.
    m_item.PushSnapshot();
    AddField(new CMMTextEditField(Name, &m_item.m_title, 64, 32, 0, 0));
    AddField(new CScrShowIfButton(m_item, this));
    // Bound to the dialog's own copy, as are the bin count and the two bounds below; the item's
    // values stay untouched until OnOK assigns them.
    AddField(new CMMRadioField(int(ScaleBase), int(ScaleBase) + 1, &m_scale));
    auto* bins = new CMMNumericEditField<unsigned short>(BinCount, &m_binCount, 4, 0);
    bins->SetRange(10, 1024);
    auto* lower = new CMMNumericEditField<double>(Lower, &m_lower, 8, 5);
    auto* upper = new CMMNumericEditField<double>(Upper, &m_upper, 8, 5);
    lower->SetRange(-10000000, 10000000);
    upper->SetRange(-10000000, 10000000);
    AddField(bins);
    AddField(lower);
    AddField(upper);
    for (int k = 0; k < CScrRptHistogram::Slots; ++k) {
        auto* combo = new CMMComboBoxField(ChannelBase + uint32_t(k));
        m_combos.push_back(combo);
        AddField(combo);
    }
}

CScrRptHistogramEdit::~CScrRptHistogramEdit()
{
    if (m_item.HasSnapshot())
        m_item.DropSnapshot();
}

bool CScrRptHistogramEdit::OnInitDialog()
{
    using namespace NScrItemEditors;
    const bool answer = CMessageFormDlg::OnInitDialog();
    for (int k = 0; k < CScrRptHistogram::Slots; ++k) {
        CMMComboBoxField* combo = m_combos[size_t(k)];
        combo->ResetContent();
        // Slot 0 must always have a channel, so only the later slots get an entry for no curve in
        // front.
        const int ahead = k == 0 ? 0 : 1;
        if (k > 0)
            combo->AddString(CStr(NoCurve));
        for (uint16_t c : m_channels)
            combo->AddString(ChannelNameText(c, m_item.m_family));
        // Without any channel slot 0 would have an empty list; the blank entry gives the selection
        // below something to select.
        if (k == 0 && m_channels.empty())
            combo->AddString(CStr());
        int entry = FindEntry(m_channels, m_item.m_channels[k]);
        entry = entry < 0 ? 0 : entry + ahead;
        // The channel number of an unused slot is kept, so the flag decides, not the number.
        if (k > 0 && !m_item.m_inUse[k])
            entry = 0;
        combo->SetCurSel(entry, true);
    }
    return answer;
}

void CScrRptHistogramEdit::OnOK()
{
    for (int k = 0; k < CScrRptHistogram::Slots; ++k) {
        const int entry = m_combos[size_t(k)]->GetCurSel();
        m_item.m_inUse[k] = 1;
        // Slot 0 is never switched off, matching its list without an entry for no curve.
        if (k > 0 && entry <= 0)
            m_item.m_inUse[k] = 0;
        // Entry 2 means index 2 in slot 0 but index 1 in the other slots. If slot 0 shows just the
        // blank entry, index 0 is outside the empty list and the stored channel stays.
        const int position = k == 0 ? entry : entry - 1;
        if (position >= 0 && size_t(position) < m_channels.size())
            m_item.m_channels[k] = m_channels[size_t(position)];
    }
    m_item.m_scale = uint16_t(m_scale);
    m_item.m_binCount = m_binCount;
    m_item.m_lower = m_lower;
    m_item.m_upper = m_upper;
    CMessageFormDlg::OnOK();
}

void CScrRptHistogramEdit::OnCancel()
{
    // Needed for the members that are edited in place, such as the title.
    if (m_item.HasSnapshot())
        m_item.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

bool CScrRptHistogram::Edit(plat::Window* parent, const CScrRecordingSet* definition)
{
    CScrRptHistogramEdit editor(parent, *this, definition);
    return editor.RunModal();
}
