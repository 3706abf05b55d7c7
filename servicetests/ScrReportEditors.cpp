// The editors of the script reports and their items.

#include "servicetests/ScrReportEditors.h"

#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMMinMaxSubEditor.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "scripts/CScrAnalysisCondEditor.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrShowIfButton.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"

namespace NScrEditors {
// Control ids of the dialog templates. The four Base values start one id per statistic: statistic
// 3 has its check box at 1823, decimals at 1843, label at 1863 and limits button at 1883. The
// bases lie 20 apart, so more than 20 statistics would make the ranges overlap.
enum : uint32_t {
    DefinitionName = 1550,
    ItemName = 1551,
    Variable = 1570,
    Unit = 1578,
    Window = 1577,
    StatSelector1D = 2297,
    XCombo = 1571,
    XUnit = 1579,
    YCombo = 1580,
    YUnit = 1581,
    Restrict = 1572,
    XLow = 1574,
    XHigh = 1575,
    StatSelector2D = 2306,
    EnabledBase = 1820,
    DecimalsBase = 1840,
    LabelBase = 1860,
    LimitsBase = 1880,
    SelectList = 2233,
};
enum : int { ClearQuestion = 2388, LoadTitle = 2086, InsertTitle = 2083, SaveTitle = 2089, SaveFailed = 2062 };
constexpr int ServiceFolderKind = 3;

// Lets a check field, which works on a short, write straight into a uint16_t flag. The two are the
// signed and unsigned forms of one type, so the access is allowed; the flag has to outlive the
// field.
short* Flag(uint16_t& value) { return reinterpret_cast<short*>(&value); }

// Lets a sub-editor serve forms whose templates carry only some of its controls. A null view or
// one without a window counts as not having the control.
bool HasControl(CMMBaseView* view, uint32_t id)
{
    plat::Window* window = view ? view->GetWnd() : nullptr;
    return window && window->GetDlgItem(int(id)) != nullptr;
}

CStr FolderPattern(uint32_t family, const CStr& pattern)
{
    CStr folder = CFileSubsystem::GetDirectoryInfo(ServiceFolderKind).GetBrowseFolder();
    if (folder.IsEmpty())
        return pattern;
    const char16_t last = folder.Text().back();
    (void)family;
    return last == u'/' ? folder + pattern : folder + CStr(u"/") + pattern;
}

// Runs the program's file dialog for one file; false on Cancel.
bool ChooseFile(plat::Window* parent, bool save, int titleId, const CStr& pattern, CFileSpec& chosen)
{
    // Saving may name a new file, so the file has to exist only when one is being opened.
    FileSelectorSettings settings = GetFileSelectorSettings(save ? 2 : 3);
    settings.LoadTitle(titleId);
    settings.SetFileMask(pattern);
    settings.SetInitialPath(FolderPattern(0, pattern));
    settings.SetMultiSelect(false);
    settings.SetMustExist(!save);
    CFileSelector selector(settings);
    return RunScrEditorFileDialog(selector, parent, chosen);
}
} // namespace NScrEditors

// --- limits ------------------------------------------------------------------------------------------

CScrStatLimitsDlg::CScrStatLimitsDlg(plat::Window* parent, SScrStatLimits& limits, int width, int precision)
    : CMessageFormDlg(parent, NScrEditorIds::LimitsTemplate), m_limits(limits)
{
    // The messages are edited in copies that Run writes back after OK, while the flags and numbers
    // are bound directly to the limits. The order fail low, fail high, warn low, warn high has to
    // be the same in m_messages, flags, values and Run.
    m_messages[0] = limits.failLowMessage;
    m_messages[1] = limits.failHighMessage;
    m_messages[2] = limits.warnLowMessage;
    m_messages[3] = limits.warnHighMessage;
    uint16_t* flags[4] = {&limits.failLowOn, &limits.failHighOn, &limits.warnLowOn, &limits.warnHighOn};
    double* values[4] = {&limits.failLow, &limits.failHigh, &limits.warnLow, &limits.warnHigh};
    for (int i = 0; i < 4; ++i) {
        // Each row uses three consecutive ids: row 2, the low warning, has its check box at 1643,
        // its number at 1644 and its message at 1645.
        const uint32_t base = 1637 + 3 * uint32_t(i);
        auto* check = new CMMCheckField(base, NScrEditors::Flag(*flags[i]));
        auto* number = new CMMNumericEditField<double>(base + 1, values[i], width, precision);
        auto* message = new CMMTextEditField(base + 2, &m_messages[i], 1024);
        AddField(check);
        AddField(number);
        AddField(message);
        check->EnableWhenChecked(number);
        check->EnableWhenChecked(message);
    }
}

// On Cancel the message copies are dropped and the texts in the limits stay as they were.
bool CScrStatLimitsDlg::Run()
{
    if (!RunModal())
        return false;
    m_limits.failLowMessage = m_messages[0];
    m_limits.failHighMessage = m_messages[1];
    m_limits.warnLowMessage = m_messages[2];
    m_limits.warnHighMessage = m_messages[3];
    return true;
}

// --- the one-variable selection ----------------------------------------------------------------------

CNoviceRpt1DStatSubEditor::CNoviceRpt1DStatSubEditor(uint32_t family, CMMBaseView* form,
                                                     const CScrRecordingSet* definition, CScr1DComboBoxData& variable,
                                                     uint16_t* selectedStat, bool showSelector)
    : CSubEditor(form), m_family(family), m_definition(definition), m_variable(variable), m_selectedStat(selectedStat)
{
    // Paired with the drop in the destructor, which keeps the edits. Going back to the snapshot is
    // left to the owner of the data.
    m_variable.PushSnapshot();
    m_variables = new CMMComboBoxField(NScrEditors::Variable);
    AddField(m_variables);
    m_units = new CMMComboBoxField(NScrEditors::Unit);
    AddField(m_units);
    m_window = new CMMNumericEditField<unsigned short>(NScrEditors::Window, &m_variable.m_windowMinutes, 3, 0);
    m_window->SetRange(1, 999);
    AddField(m_window);
    // Without a selector m_stats stays unset, and the later code tests it before each use.
    if (showSelector && m_selectedStat) {
        m_stats = new CMMComboBoxField(NScrEditors::StatSelector1D);
        AddField(m_stats);
    }
    form->AttachFields();
    FillVariables();
    FillUnits();
    if (m_stats) {
        // Entries 0 to 5 take the texts 2111 to 2116. Entry 6 covers a window of minutes, so its
        // text is formatted with the current window length.
        for (int i = 0; i < 7; ++i)
            m_stats->AddItemWithData(i == 6 ? CStr(wformat(CStr(2700)) % m_variable.m_windowMinutes) : CStr(2111 + i),
                                     uint32_t(i), false);
        // A stored statistic of 7 or more shows as entry 0; the stored value changes only when the
        // user chooses.
        m_stats->SetCurSel(*m_selectedStat < 7 ? *m_selectedStat : 0, false);
        m_stats->SubscribeSelChange(this, &CNoviceRpt1DStatSubEditor::OnStatChosen, NScrEditors::StatSelector1D);
    }
    // Subscribed after the lists are filled and selected, so that setting them up does not run the
    // handlers.
    m_variables->SubscribeSelChange(this, &CNoviceRpt1DStatSubEditor::OnVariableChosen, NScrEditors::Variable);
    m_units->SubscribeSelChange(this, &CNoviceRpt1DStatSubEditor::OnUnitChosen, NScrEditors::Unit);
    EnableAll();
}

CNoviceRpt1DStatSubEditor::~CNoviceRpt1DStatSubEditor() { m_variable.DropSnapshot(); }

// Switches to another recording definition. The old channel and unit mean nothing there, so the
// channel is set to 0xFFFF, which matches no ordinary entry and makes FillVariables fall back to
// the definition's first channel. The statistic also returns to the first one.
void CNoviceRpt1DStatSubEditor::SetDefinition(const CScrRecordingSet* definition)
{
    m_definition = definition;
    m_variable.m_channel = 0xFFFF;
    m_variable.m_unitChoice = 0;
    FillVariables();
    FillUnits();
    if (m_stats && m_selectedStat) {
        *m_selectedStat = 0;
        m_stats->SetCurSel(0, true);
    }
    EnableAll();
}

// Lists the named channels and selects the stored one. The item data is the position in the
// definition's channel list, or the channel number itself when there is no definition;
// ChannelOfEntry has to decode it the same way. Nameless channels are skipped, so an entry's row
// can differ from its data: with channels 4, 9 and 12 where 9 has no name, 12 is the second one
// added but carries data 2.
void CNoviceRpt1DStatSubEditor::FillVariables()
{
    m_variables->ResetContent();
    const CScrFamily& family = GetScriptFamily(m_family);
    int matched = -1;
    if (m_definition) {
        const auto& channels = m_definition->GetChannels();
        for (size_t i = 0; i < channels.size(); ++i) {
            const CStr name = ChannelNameText(channels[i], m_family);
            if (name.IsEmpty())
                continue;
            const int at = m_variables->AddItemWithData(name, uint32_t(i), false);
            // With a channel listed twice, the first occurrence is selected.
            if (channels[i] == m_variable.m_channel && matched < 0)
                matched = at;
        }
    } else {
        for (uint16_t c = 0; c < family.GetChannelCount(); ++c) {
            const CStr name = ChannelNameText(c, m_family);
            if (name.IsEmpty())
                continue;
            const int at = m_variables->AddItemWithData(name, c, false);
            if (c == m_variable.m_channel && matched < 0)
                matched = at;
        }
    }
    if (matched < 0) {
        matched = 0;
        if (m_definition && !m_definition->GetChannels().empty())
            m_variable.m_channel = m_definition->GetChannels().front();
    }
    m_variables->SetCurSel(matched, false);
}

// Turns a combo row back into a channel number. With no row selected, or a position beyond the
// definition's list, the current channel is kept.
uint16_t CNoviceRpt1DStatSubEditor::ChannelOfEntry(int entry)
{
    if (entry < 0)
        return m_variable.m_channel;
    const uint32_t data = m_variables->GetItemData(entry);
    if (m_definition)
        return data < m_definition->GetChannels().size() ? m_definition->GetChannels()[data] : m_variable.m_channel;
    return uint16_t(data);
}

// Lists the units of the current channel in order, so a row number is also the unit choice that
// OnUnitChosen stores. A stored choice outside the list shows as the first unit.
void CNoviceRpt1DStatSubEditor::FillUnits()
{
    m_units->ResetContent();
    const uint16_t count = ChannelUnitCount(m_variable.m_channel, m_family);
    for (uint16_t u = 0; u < count; ++u)
        m_units->AddItemWithData(TextOfId(ChannelUnitTextId(m_variable.m_channel, m_family, u)), u, false);
    m_units->SetCurSel(m_variable.m_unitChoice < count ? m_variable.m_unitChoice : 0, false);
}

int CNoviceRpt1DStatSubEditor::OnVariableChosen(zEvent*)
{
    m_variable.m_channel = ChannelOfEntry(m_variables->GetCurSel());
    // A unit choice is an index into one channel's own unit list, so it cannot be carried over to
    // another channel.
    m_variable.m_unitChoice = 0;
    FillUnits();
    m_units->SetCurSel(0, false);
    return 1;
}

int CNoviceRpt1DStatSubEditor::OnUnitChosen(zEvent*)
{
    const int at = m_units->GetCurSel();
    if (at >= 0)
        m_variable.m_unitChoice = uint16_t(at);
    return 1;
}

int CNoviceRpt1DStatSubEditor::OnStatChosen(zEvent*)
{
    if (m_stats && m_selectedStat && m_stats->GetCurSel() >= 0)
        *m_selectedStat = uint16_t(m_stats->GetCurSel());
    // The window field depends on the chosen statistic, so its state is worked out again.
    EnableAll();
    return 1;
}

// The base class sets the general state first; the window field is switched off afterwards, or the
// base call could enable it again. Only statistic 6 uses the window. Without a selector nothing is
// forced here, and the one-variable dialog ties the field to a check box instead.
void CNoviceRpt1DStatSubEditor::EnableAll()
{
    CSubEditor::EnableAll();
    if (m_stats && m_selectedStat && *m_selectedStat != 6)
        m_window->Enable(false);
}

// --- the two-variable selection --------------------------------------------------------------------

CNoviceRpt2DStatSubEditor::CNoviceRpt2DStatSubEditor(uint32_t family, CMMBaseView* form,
                                                     const CScrRecordingSet* definition, CScr2DComboBoxData& pair,
                                                     uint16_t* selectedStat, bool showSelector)
    : CSubEditor(form), m_family(family), m_definition(definition), m_pair(pair), m_selectedStat(selectedStat)
{
    // Keeps the pair as it was on entry; the destructor drops this snapshot if it is still there.
    m_pair.PushSnapshot();
    m_x = new CMMComboBoxField(NScrEditors::XCombo);
    m_y = new CMMComboBoxField(NScrEditors::YCombo);
    m_xUnits = new CMMComboBoxField(NScrEditors::XUnit);
    m_yUnits = new CMMComboBoxField(NScrEditors::YUnit);
    auto* restrict = new CMMCheckField(NScrEditors::Restrict, NScrEditors::Flag(m_pair.m_restrictX));
    auto* low = new CMMNumericEditField<double>(NScrEditors::XLow, &m_pair.m_xLow, 17, 9);
    auto* high = new CMMNumericEditField<double>(NScrEditors::XHigh, &m_pair.m_xHigh, 17, 9);
    low->SetRange(-999999.999999999, 999999.999999999);
    high->SetRange(-999999.999999999, 999999.999999999);
    for (CMMField* f : std::initializer_list<CMMField*>{m_x, m_y, m_xUnits, m_yUnits, restrict, low, high})
        AddField(f);
    if (showSelector && m_selectedStat) {
        m_stats = new CMMComboBoxField(NScrEditors::StatSelector2D);
        AddField(m_stats);
    }
    // The X limits can be edited only while the restriction is checked.
    restrict->EnableWhenChecked(low);
    restrict->EnableWhenChecked(high);
    form->AttachFields();
    // Ties the low and high fields together as a range; it needs both fields to exist and is made
    // after they are attached.
    new CMMMinMaxSubEditor<double>(form, low, high, 0);
    FillChannels();
    m_x->SubscribeSelChange(this, &CNoviceRpt2DStatSubEditor::OnXChosen, NScrEditors::XCombo);
    m_y->SubscribeSelChange(this, &CNoviceRpt2DStatSubEditor::OnYChosen, NScrEditors::YCombo);
    m_xUnits->SubscribeSelChange(this, &CNoviceRpt2DStatSubEditor::OnUnitChosen, NScrEditors::XUnit);
    m_yUnits->SubscribeSelChange(this, &CNoviceRpt2DStatSubEditor::OnUnitChosen, NScrEditors::YUnit);
    if (m_stats) {
        for (int i = 0; i < CScrRpt2DStat::StatCount; ++i)
            m_stats->AddItemWithData(CStr(2123 + i), uint32_t(i), false);
        m_stats->SetCurSel(*m_selectedStat < CScrRpt2DStat::StatCount ? *m_selectedStat : 0, false);
        m_stats->SubscribeSelChange(this, &CNoviceRpt2DStatSubEditor::OnStatChosen, NScrEditors::StatSelector2D);
    }
}

// Resets the pair for a new definition. Source 1 is a time axis, which needs no channel, so X is
// valid whatever the definition holds, while Y falls back to the first listed channel in
// FillChannels.
void CNoviceRpt2DStatSubEditor::SetDefinition(const CScrRecordingSet* definition)
{
    m_definition = definition;
    m_pair.m_xSource = 1;
    m_pair.m_xChannel = 0xFFFF;
    m_pair.m_yChannel = 0xFFFF;
    m_pair.m_xUnitChoice = 0;
    m_pair.m_yUnitChoice = 0;
    FillChannels();
    if (m_stats && m_selectedStat) {
        *m_selectedStat = 0;
        m_stats->SetCurSel(0, true);
    }
}

int CNoviceRpt2DStatSubEditor::OnStatChosen(zEvent*)
{
    if (m_stats && m_selectedStat && m_stats->GetCurSel() >= 0)
        *m_selectedStat = uint16_t(m_stats->GetCurSel());
    return 1;
}

// The snapshot may have been dropped elsewhere by now, so this is tested first.
CNoviceRpt2DStatSubEditor::~CNoviceRpt2DStatSubEditor()
{
    if (m_pair.HasSnapshot())
        m_pair.DropSnapshot();
}

// Decodes a channel position, as stored for Y entries and, after subtracting 2, for X entries. A
// position outside the definition gives 0xFFFF; without a definition the position is the channel
// number.
uint16_t CNoviceRpt2DStatSubEditor::ChannelOfData(uint32_t data) const
{
    if (m_definition)
        return data < m_definition->GetChannels().size() ? m_definition->GetChannels()[data] : 0xFFFF;
    return uint16_t(data);
}

void CNoviceRpt2DStatSubEditor::FillUnits(CMMComboBoxField* combo, bool timeX, uint16_t channel, uint16_t choice)
{
    combo->ResetContent();
    // A time axis has minutes as its single unit, so the channel and the stored choice are
    // ignored.
    if (timeX) {
        combo->AddItemWithData(CStr(NScrText::Minutes), 0, false);
        combo->SetCurSel(0, false);
        return;
    }
    const uint16_t count = ChannelUnitCount(channel, m_family);
    for (uint16_t u = 0; u < count; ++u)
        combo->AddItemWithData(TextOfId(ChannelUnitTextId(channel, m_family, u)), u, false);
    combo->SetCurSel(choice < count ? choice : 0, false);
}

// Fills both channel combos from one list and selects the stored pair. X begins with two time
// entries, so its item data is the position plus 2, while Y stores the plain position: position 3
// is data 5 in X and 3 in Y. Nameless channels are left out of both. Any change to this encoding
// has to be matched in OnXChosen and OnYChosen.
void CNoviceRpt2DStatSubEditor::FillChannels()
{
    m_x->ResetContent();
    m_y->ResetContent();
    m_x->AddItemWithData(CStr(2156), 0, false);
    m_x->AddItemWithData(CStr(2157), 1, false);
    std::vector<std::pair<uint16_t, uint32_t>> entries; // channel, position
    if (m_definition) {
        const auto& channels = m_definition->GetChannels();
        for (size_t i = 0; i < channels.size(); ++i)
            entries.emplace_back(channels[i], uint32_t(i));
    } else {
        for (uint16_t c = 0; c < GetScriptFamily(m_family).GetChannelCount(); ++c)
            entries.emplace_back(c, c);
    }
    int xEntry = -1, yEntry = -1;
    for (const auto& [channel, position] : entries) {
        const CStr name = ChannelNameText(channel, m_family);
        if (name.IsEmpty())
            continue;
        const int xAt = m_x->AddItemWithData(name, 2 + position, false);
        const int yAt = m_y->AddItemWithData(name, position, false);
        // The stored X channel counts only when the source is a channel; under a time source it
        // may be left over from an earlier choice.
        if (m_pair.m_xSource >= 2 && channel == m_pair.m_xChannel && xEntry < 0)
            xEntry = xAt;
        if (channel == m_pair.m_yChannel && yEntry < 0)
            yEntry = yAt;
    }
    // The two time entries are added first, so their source numbers 0 and 1 are also their rows.
    if (m_pair.m_xSource < 2)
        xEntry = m_pair.m_xSource;
    // A stored X channel that is no longer listed falls back to the second time entry, and the
    // source is changed with it so that data and display agree.
    if (xEntry < 0) {
        m_pair.m_xSource = 1;
        xEntry = 1;
    }
    m_x->SetCurSel(xEntry, false);
    if (yEntry < 0) {
        yEntry = 0;
        // Takes the channel from the first entry really listed rather than from the front of the
        // definition, whose first channel may have been skipped as nameless.
        if (m_definition && m_y->GetCount() > 0)
            m_pair.m_yChannel = ChannelOfData(m_y->GetItemData(0));
    }
    m_y->SetCurSel(yEntry, false);
    // The units come last because they depend on the source and channels settled above.
    FillUnits(m_xUnits, m_pair.m_xSource < 2, m_pair.m_xChannel, m_pair.m_xUnitChoice);
    FillUnits(m_yUnits, false, m_pair.m_yChannel, m_pair.m_yUnitChoice);
}

int CNoviceRpt2DStatSubEditor::OnXChosen(zEvent*)
{
    const int at = m_x->GetCurSel();
    if (at < 0)
        return 1;
    const uint32_t data = m_x->GetItemData(at);
    // Data 5 means position 3 in the channel list. Data 0 or 1 is a time source and leaves
    // m_xChannel untouched.
    if (data >= 2) {
        m_pair.m_xChannel = ChannelOfData(data - 2);
        m_pair.m_xSource = 2;
    } else {
        m_pair.m_xSource = uint16_t(data);
    }
    // The old unit index belonged to the previous X choice, so the first unit is taken.
    m_pair.m_xUnitChoice = 0;
    FillUnits(m_xUnits, m_pair.m_xSource < 2, m_pair.m_xChannel, 0);
    return 1;
}

int CNoviceRpt2DStatSubEditor::OnYChosen(zEvent*)
{
    const int at = m_y->GetCurSel();
    if (at < 0)
        return 1;
    m_pair.m_yChannel = ChannelOfData(m_y->GetItemData(at));
    m_pair.m_yUnitChoice = 0;
    FillUnits(m_yUnits, false, m_pair.m_yChannel, 0);
    return 1;
}

// Serves both unit combos and tells them apart by the id in the event; without an event nothing is
// stored.
int CNoviceRpt2DStatSubEditor::OnUnitChosen(zEvent* event)
{
    if (event && event->id == NScrEditors::XUnit && m_xUnits->GetCurSel() >= 0)
        m_pair.m_xUnitChoice = uint16_t(m_xUnits->GetCurSel());
    if (event && event->id == NScrEditors::YUnit && m_yUnits->GetCurSel() >= 0)
        m_pair.m_yUnitChoice = uint16_t(m_yUnits->GetCurSel());
    return 1;
}

// --- the statistics items' dialogs ------------------------------------------------------------------

namespace NScrEditors {

// The per-statistic fields: enabled, decimals, label, limits button.
template <class Dialog>
void AddStatFields(Dialog& dlg, uint16_t* enabled, CStr* decimals, CStr* labels, int count, bool (*details)(int),
                   int labelLimit)
{
    // Binds the fields directly to the arrays, which need at least count elements and have to
    // outlive the dialog. The dialog class has to offer OnLimits, since the click is subscribed by
    // that name.
    for (int i = 0; i < count; ++i) {
        auto* check = new CMMCheckField(EnabledBase + uint32_t(i), Flag(enabled[i]));
        dlg.AddField(check);
        // A statistic without details gets just its check box.
        if (!details(i))
            continue;
        auto* dec = new CMMTextEditField(DecimalsBase + uint32_t(i), &decimals[i], 1);
        auto* label = new CMMTextEditField(LabelBase + uint32_t(i), &labels[i], labelLimit);
        auto* limits = new CMMButtonField(LimitsBase + uint32_t(i));
        dlg.AddField(dec);
        dlg.AddField(label);
        dlg.AddField(limits);
        check->EnableWhenChecked(dec);
        check->EnableWhenChecked(label);
        // The id carries the statistic's index; OnLimits gets it back by subtracting LimitsBase.
        limits->SubscribeClick(&dlg, &Dialog::OnLimits, LimitsBase + uint32_t(i));
    }
}

bool AllDetails(int) { return true; }

} // namespace NScrEditors

CScrRpt1DStatEditor::CScrRpt1DStatEditor(plat::Window* parent, CScrRpt1DStat& item, const CScrRecordingSet* definition)
    : CMessageFormDlg(parent, NScrEditorIds::OneVarTemplate), m_item(item), m_definition(definition),
      m_definitionName(definition ? definition->GetName() : CStr())
{
    // Taken before any field is bound, because the fields edit the item in place. OnCancel goes
    // back to this state and the destructor drops it in either case.
    m_item.PushSnapshot();
    AddField(new CMMStaticField(NScrEditors::DefinitionName));
    AddField(new CMMTextEditField(NScrEditors::ItemName, &m_item.m_name, 64));
    AddField(new CScrShowIfButton(m_item, this));
    NScrEditors::AddStatFields(*this, m_item.m_enabled, m_item.m_decimals, m_item.m_labels, CScrRpt1DStat::StatCount,
                               &NScrEditors::AllDetails, 16);
}

CScrRpt1DStatEditor::~CScrRpt1DStatEditor() { m_item.DropSnapshot(); }

// The variable editor is made here rather than in the constructor because it attaches to the
// form's controls, which exist once the base call has run. It is created without a statistic
// selector, since this dialog has a check box for each statistic.
bool CScrRpt1DStatEditor::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    if (plat::Window* name = GetDlgItem(int(NScrEditors::DefinitionName)))
        name->SetText(m_definitionName.Text());
    m_variable = new CNoviceRpt1DStatSubEditor(m_item.GetFamily(), this, m_definition,
                                                             m_item.m_variable, nullptr, false);
    // The window field follows the range statistic's check box.
    if (CMMField* check = FindField(NScrEditors::EnabledBase + 6))
        if (auto* box = dynamic_cast<CMMCheckField*>(check))
            if (CMMField* window = FindField(NScrEditors::Window))
                box->EnableWhenChecked(window);
    // Shows the values again now that the sub-editor's fields have joined the form.
    UpdateAllFields();
    return answer;
}

// Undoes the in-place edits before the base class closes the dialog.
void CScrRpt1DStatEditor::OnCancel()
{
    if (m_item.HasSnapshot())
        m_item.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

void CScrRpt1DStatEditor::OnOK()
{
    m_item.TrimDecimals();
    CMessageFormDlg::OnOK();
}

int CScrRpt1DStatEditor::OnLimits(zEvent* event)
{
    // Gets the statistic from the button's id: 1882 gives 2. A missing event gives -1 and is
    // rejected with the other values outside the range.
    const int i = event ? int(event->id) - int(NScrEditors::LimitsBase) : -1;
    if (i < 0 || i >= CScrRpt1DStat::StatCount)
        return 1;
    // Statistic 2 is edited with 5 decimals in a width of 8, statistic 5 as a whole number in a
    // width of 6, and the rest with 9 decimals in a width of 17.
    const int width = i == 2 ? 8 : i == 5 ? 6 : 17;
    const int precision = i == 2 ? 5 : i == 5 ? 0 : 9;
    CScrStatLimitsDlg limits(this, m_item.m_limits[i], width, precision);
    limits.Run();
    return 1;
}

// Nothing has to be restored here on Cancel, because the editor itself takes the snapshot and goes
// back to it.
bool CScrRpt1DStat::Edit(plat::Window* parent, const CScrRecordingSet* definition)
{
    CScrRpt1DStatEditor editor(parent, *this, definition);
    return editor.RunModal();
}

CScrRpt2DStatEditor::CScrRpt2DStatEditor(plat::Window* parent, CScrRpt2DStat& item, const CScrRecordingSet* definition)
    : CMessageFormDlg(parent, NScrEditorIds::TwoVarTemplate), m_item(item), m_definition(definition),
      m_definitionName(definition ? definition->GetName() : CStr())
{
    // Same scheme as the one-variable dialog: edit in place, restore on Cancel, drop in the
    // destructor.
    m_item.PushSnapshot();
    AddField(new CMMStaticField(NScrEditors::DefinitionName));
    AddField(new CMMTextEditField(NScrEditors::ItemName, &m_item.m_name, 64));
    AddField(new CScrShowIfButton(m_item, this));
    // HasDetails decides which statistics get decimals, label and limits besides their check box.
    NScrEditors::AddStatFields(*this, m_item.m_enabled, m_item.m_decimals, m_item.m_labels, CScrRpt2DStat::StatCount,
                               &CScrRpt2DStat::HasDetails, 16);
}

CScrRpt2DStatEditor::~CScrRpt2DStatEditor() { m_item.DropSnapshot(); }

bool CScrRpt2DStatEditor::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    if (plat::Window* name = GetDlgItem(int(NScrEditors::DefinitionName)))
        name->SetText(m_definitionName.Text());
    // Made after the base call so that the controls are there to attach to; no selector, as the
    // statistics have their own check boxes.
    m_pair = new CNoviceRpt2DStatSubEditor(m_item.GetFamily(), this, m_definition, m_item.m_pair,
                                                         nullptr, false);
    UpdateAllFields();
    return answer;
}

void CScrRpt2DStatEditor::OnCancel()
{
    if (m_item.HasSnapshot())
        m_item.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}

void CScrRpt2DStatEditor::OnOK()
{
    m_item.TrimDecimals();
    CMessageFormDlg::OnOK();
}

int CScrRpt2DStatEditor::OnLimits(zEvent* event)
{
    const int i = event ? int(event->id) - int(NScrEditors::LimitsBase) : -1;
    if (i < 0 || i >= CScrRpt2DStat::StatCount)
        return 1;
    // Unlike in the one-variable dialog, one number format serves all statistics here.
    CScrStatLimitsDlg limits(this, m_item.m_limits[i], 17, 9);
    limits.Run();
    return 1;
}

bool CScrRpt2DStat::Edit(plat::Window* parent, const CScrRecordingSet* definition)
{
    CScrRpt2DStatEditor editor(parent, *this, definition);
    return editor.RunModal();
}

// --- the data report's dialog -----------------------------------------------------------------------

CScrRptDataEdit::CScrRptDataEdit(plat::Window* parent, CScrRptData& report, const CScrRecordingSets* definitions)
    : CMessageFormDlg(parent, NScrEditorIds::DataTemplate), m_report(report), m_definitions(definitions)
{
    // The name is edited directly in the report, as are the item changes below; CScrRptData::Edit
    // holds the snapshot that makes Cancel work.
    AddField(new CMMTextEditField(NameId, &m_report.m_name, 64));
    m_recordings = new CMMComboBoxField(RecordingId);
    AddField(m_recordings);
    m_list = new CMMListBoxField(ItemListId);
    AddField(m_list);
    // The five buttons share OnAdd, which picks the item kind from the button's id.
    for (uint32_t id : {AddOneVarId, AddTwoVarId, AddGraphId, AddHistogramId, AddTableId}) {
        auto* button = new CMMButtonField(id);
        AddField(button);
        button->SubscribeClick(this, &CScrRptDataEdit::OnAdd, id);
    }
    auto* edit = new CMMButtonField(EditId);
    auto* del = new CMMButtonField(DeleteId);
    auto* up = new CMMButtonField(UpId);
    auto* down = new CMMButtonField(DownId);
    for (CMMButtonField* b : {edit, del, up, down})
        AddField(b);
    edit->SubscribeClick(this, &CScrRptDataEdit::OnEdit, EditId);
    del->SubscribeClick(this, &CScrRptDataEdit::OnDelete, DeleteId);
    up->SubscribeClick(this, &CScrRptDataEdit::OnMoveItem, UpId);
    down->SubscribeClick(this, &CScrRptDataEdit::OnMoveItem, DownId);
    m_recordings->SubscribeSelChange(this, &CScrRptDataEdit::OnRecordingChosen, RecordingId);
    m_list->SubscribeSelChange(this, &CScrRptDataEdit::OnListChanged, ItemListId);
    // A double click on a row does the same as the Edit button.
    m_list->SubscribeDblClick(this, &CScrRptDataEdit::OnEdit, ItemListId);
}

bool CScrRptDataEdit::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    m_recordings->ResetContent();
    // A report can name a recording that is not among the definitions. Its name is added as an
    // extra entry so that the combo can still show and keep it.
    if (!m_definitions || !m_definitions->Find(m_report.m_recordingName))
        m_recordings->AddString(m_report.m_recordingName);
    for (uint16_t i = 0; m_definitions && i < m_definitions->GetCount(); ++i)
        m_recordings->AddString(m_definitions->GetAt(i)->GetName());
    FillItemList(0);
    m_recordings->SelectString(m_report.m_recordingName, false);
    UpdateButtons();
    return answer;
}

// Looks the definition up by name at each call, so an item edited after a new recording was chosen
// gets the new definition. The result is null when there are no definitions or the name is not
// found, and the item editors are given that null.
const CScrRecordingSet* CScrRptDataEdit::CurrentDefinition() const
{
    return m_definitions ? m_definitions->Find(m_report.m_recordingName) : nullptr;
}

void CScrRptDataEdit::FillItemList(int selection)
{
    m_list->ResetContent();
    for (uint16_t i = 0; i < m_report.GetItemCount(); ++i)
        m_list->AddString(m_report.GetItemAt(i)->GetName());
    // The empty last row is where an item can be added at the end. Two items make three rows, and
    // rows 0 and 1 match the item indexes.
    m_list->AddString(CStr());
    m_list->SetCurSel(selection, false);
}

void CScrRptDataEdit::UpdateButtons()
{
    const int at = m_list->GetCurSel();
    // The empty last row has no item behind it, so Edit and Delete are off there.
    const bool onItem = at >= 0 && at < m_report.GetItemCount();
    EnableControl(EditId, onItem);
    EnableControl(DeleteId, onItem);
}

// Makes an item, lets the user edit it and inserts it before the selected row. The item joins the
// report only after OK; on Cancel the unique_ptr deletes it.
void CScrRptDataEdit::AddItem(uint16_t kind)
{
    const int at = m_list->GetCurSel();
    // Here the row may equal the item count: that is the empty last row, and adding there appends.
    if (at < 0 || at > m_report.GetItemCount())
        return;
    std::unique_ptr<CScrRptItem> item = MakeScriptReportItem(kind, m_report.GetFamily());
    if (!item || !item->Edit(this, CurrentDefinition()))
        return;
    // Read before the move, after which item is null.
    const CStr name = item->GetName();
    m_report.InsertItemAt(std::move(item), uint16_t(at));
    m_list->InsertString(at, name);
    // The selection stays on the row that was selected before, now one further down, so items
    // added in turn keep their order. With two items and empty row 2 selected, the new item
    // becomes row 2 and row 3 is selected.
    m_list->SetCurSel(at + 1, false);
    UpdateButtons();
}

void CScrRptDataEdit::EditSelected()
{
    const int at = m_list->GetCurSel();
    if (at < 0 || at >= m_report.GetItemCount())
        return;
    CScrRptItem* item = m_report.GetItemAt(uint16_t(at));
    if (!item->Edit(this, CurrentDefinition()))
        return;
    // The name may have been edited, so the rows are built again with the same one selected.
    FillItemList(at);
    UpdateButtons();
}

void CScrRptDataEdit::DeleteSelected()
{
    const int at = m_list->GetCurSel();
    if (at < 0 || at >= m_report.GetItemCount())
        return;
    m_report.RemoveItemAt(uint16_t(at));
    // The same row number now holds the following item or the empty last row, so it is still valid
    // after deleting the last item.
    FillItemList(at);
    UpdateButtons();
}

// Swaps the selected item with its neighbour; direction is -1 for up and 1 for down. Both
// positions have to be real items, so the empty last row cannot be moved or swapped with.
void CScrRptDataEdit::MoveSelected(int direction)
{
    const int at = m_list->GetCurSel();
    const int count = m_report.GetItemCount();
    const int to = at + direction;
    if (at < 0 || at >= count || to < 0 || to >= count)
        return;
    m_report.SwapItems(uint16_t(at), uint16_t(to));
    // The selection follows the moved item, so repeated clicks carry it further.
    FillItemList(to);
    UpdateButtons();
}

int CScrRptDataEdit::OnAdd(zEvent* event)
{
    switch (event ? event->id : 0) {
    case AddOneVarId: AddItem(CScrRptItem::Stat1D); break;
    case AddTwoVarId: AddItem(CScrRptItem::Stat2D); break;
    case AddGraphId: AddItem(CScrRptItem::Graph); break;
    case AddHistogramId: AddItem(CScrRptItem::Histogram); break;
    case AddTableId: AddItem(CScrRptItem::Table); break;
    default: break;
    }
    return 1;
}

int CScrRptDataEdit::OnEdit(zEvent*)
{
    EditSelected();
    return 1;
}

int CScrRptDataEdit::OnDelete(zEvent*)
{
    DeleteSelected();
    return 1;
}

int CScrRptDataEdit::OnMoveItem(zEvent* event)
{
    MoveSelected(event && event->id == UpId ? -1 : 1);
    return 1;
}

int CScrRptDataEdit::OnListChanged(zEvent*)
{
    UpdateButtons();
    return 1;
}

int CScrRptDataEdit::OnRecordingChosen(zEvent*)
{
    const int at = m_recordings->GetCurSel();
    // Only the name is stored; existing items are left alone, and CurrentDefinition uses the name
    // from now on.
    if (at >= 0)
        m_report.m_recordingName = m_recordings->GetItemText(at);
    return 1;
}

bool CScrRptData::Edit(plat::Window* parent, const CScrRecordingSets* definitions)
{
    // The dialog changes the report in place. On anything but OK the snapshot is put back, which
    // has to happen before it is dropped.
    PushSnapshot();
    CScrRptDataEdit editor(parent, *this, definitions);
    const bool ok = editor.RunModal();
    if (!ok)
        RestoreSnapshot();
    DropSnapshot();
    return ok;
}

// --- the report list ----------------------------------------------------------------------------------

CScrRptListField::CScrRptListField(uint32_t controlId, CScrRptList& list, bool trailingRow)
    : CMMCheckListBoxField(controlId), m_list(list), m_trailingRow(trailingRow)
{
}

bool CScrRptListField::Attach(CMMBaseView* view)
{
    const bool ok = CMMCheckListBoxField::Attach(view);
    if (ok) {
        // Check marks are enabled before Fill, which sets them row by row.
        EnableCheckMarks();
        SubscribeCheckToggled(this, &CScrRptListField::OnToggled, GetId());
        Fill();
    }
    return ok;
}

// Each row carries its report's index as item data. The optional empty row carries 0xFFFFFFFF,
// which is above any 16-bit index, so the test against the list's count tells it from a report.
void CScrRptListField::Fill()
{
    ResetContent();
    for (uint16_t i = 0; i < m_list.GetCount(); ++i) {
        const int at = AddItemWithData(m_list.GetAt(i)->GetName(), i, false);
        SetCheck(at, m_list.GetAt(i)->IsSelected() ? 1 : 0);
    }
    if (m_trailingRow) {
        const int at = AddItemWithData(CStr(), 0xFFFFFFFFu, false);
        SetCheck(at, 0);
    }
}

void CScrRptListField::UpdateControl()
{
    if (!IsCreated())
        return;
    // Fill clears the control, so the scroll position and selection are read first. If the list
    // has shrunk below the old selection, row 0 is selected: row 4 of a list that now has three
    // rows becomes row 0.
    const int top = GetTopIndex();
    const int selection = GetCurSel();
    Fill();
    if (top >= 0 && top < GetCount())
        SetTopIndex(top);
    SetCurSel(selection >= 0 && selection < GetCount() ? selection : 0, false);
}

// Gives the index of the selected report, or -1 when nothing or the empty row is selected. Callers
// rely on -1 to mean that no report is chosen.
int CScrRptListField::CurrentReport()
{
    const int at = GetCurSel();
    if (at < 0 || at >= GetCount())
        return -1;
    const uint32_t data = GetItemData(at);
    return data < m_list.GetCount() ? int(data) : -1;
}

int CScrRptListField::OnToggled(zEvent*)
{
    // Uses the caret row rather than the selection. The report's own flag is turned over and the
    // mark is then set from it, so the two cannot drift apart; the empty row is ignored.
    const int at = GetCaretIndex();
    if (at >= 0 && at < GetCount()) {
        const uint32_t data = GetItemData(at);
        if (data < m_list.GetCount()) {
            CScrRpt* report = m_list.GetAt(uint16_t(data));
            report->SetSelected(!report->IsSelected());
            SetCheck(at, report->IsSelected() ? 1 : 0);
            if (m_view)
                m_view->SetModified(true);
        }
    }
    return 1;
}

CScrRptListSubEdit::CScrRptListSubEdit(uint32_t family, CMMBaseView* form, CScrRptList& list)
    : CSubEditor(form), m_family(family), m_list(list)
{
    // Held as long as this editor lives, so that RestoreList can take back adding, deleting and
    // moving of reports.
    m_list.PushSnapshot();
    m_field = new CScrRptListField(ListId, m_list, true);
    AddField(m_field);
    m_field->SubscribeSelChange(this, &CScrRptListSubEdit::OnSelection, ListId);
    for (uint32_t id : {AddDataId, AddSummaryId, AddLogId, EditId, DeleteId, ClearId, UpId, DownId}) {
        // Forms may carry only some of these buttons; a missing one gets no field, which is why
        // UpdateButtons looks its fields up and tests them.
        if (!NScrEditors::HasControl(form, id))
            continue;
        auto* button = new CMMButtonField(id);
        AddField(button);
        button->SubscribeClick(this, &CScrRptListSubEdit::OnButton, id);
    }
    form->AttachFields();
    UpdateButtons();
}

CScrRptListSubEdit::~CScrRptListSubEdit() { m_list.DropSnapshot(); }

// Puts the list back as it was when the editor was made, then brings the rows and buttons in line
// with it.
void CScrRptListSubEdit::RestoreList()
{
    if (!m_list.HasSnapshot())
        return;
    m_list.RestoreSnapshot();
    m_field->UpdateControl();
    UpdateButtons();
}

// Tells whether a snapshot is held, not whether the list differs from it.
bool CScrRptListSubEdit::CanRestoreList() const { return m_list.HasSnapshot(); }

plat::Window* CScrRptListSubEdit::Window() const { return m_view ? m_view->GetWnd() : nullptr; }

void CScrRptListSubEdit::UpdateButtons()
{
    const int report = m_field->CurrentReport();
    // The index is tested first, since -1 turned into a uint16_t would ask for report 65535.
    const bool editable = report >= 0 && m_list.GetAt(uint16_t(report))->IsEditable();
    if (CMMField* edit = FindField(EditId))
        edit->Enable(editable);
    if (CMMField* del = FindField(DeleteId))
        del->Enable(report >= 0);
}

void CScrRptListSubEdit::AddReport(uint16_t kind)
{
    const int current = m_field->CurrentReport();
    // A new report goes before the selected one, or to the end when the empty row is selected.
    const uint16_t at = current >= 0 ? uint16_t(current) : m_list.GetCount();
    std::unique_ptr<CScrRpt> report = MakeScriptReport(kind, m_family);
    if (!report)
        return;
    // Kinds that cannot be edited are added at once. For the others Cancel discards the new report
    // before it reaches the list.
    if (report->IsEditable() && !report->Edit(Window(), m_list.GetRecordingContext()))
        return;
    m_list.InsertAt(std::move(report), at);
    m_field->UpdateControl();
    m_view->SetModified(true);
    UpdateButtons();
}

void CScrRptListSubEdit::EditSelected()
{
    const int current = m_field->CurrentReport();
    // Editing the empty row means adding a data report there.
    if (current < 0) {
        AddReport(CScrRpt::DataReport);
        return;
    }
    CScrRpt* report = m_list.GetAt(uint16_t(current));
    // A cancelled edit leaves the rows and the modified state alone.
    if (report->IsEditable() && report->Edit(Window(), m_list.GetRecordingContext())) {
        m_field->UpdateControl();
        m_view->SetModified(true);
    }
}

void CScrRptListSubEdit::DeleteSelected()
{
    const int current = m_field->CurrentReport();
    if (current < 0)
        return;
    m_list.RemoveAt(uint16_t(current));
    // The selection keeps its row number and so lands on the next report or on the empty last row.
    m_field->UpdateControl();
    m_view->SetModified(true);
    UpdateButtons();
}

void CScrRptListSubEdit::ClearAll()
{
    CUserMessage question;
    question.AskYesNoById(NScrEditors::ClearQuestion, Window());
    // Only the answer No stops the clearing; the list is emptied in one step.
    if (question.IsNo())
        return;
    m_list.Clear();
    m_field->UpdateControl();
    m_view->SetModified(true);
    UpdateButtons();
}

void CScrRptListSubEdit::Move(int direction)
{
    const int current = m_field->CurrentReport();
    const int to = current + direction;
    // The current index needs its own test: on the empty row it is -1, and moving down would give
    // a target of 0, which looks valid.
    if (current < 0 || to < 0 || to >= m_list.GetCount())
        return;
    m_list.SwapAt(uint16_t(current), uint16_t(to));
    m_field->UpdateControl();
    // UpdateControl brings back the old row number, so the selection is set to the moved report
    // afterwards.
    m_field->SetCurSel(to, false);
    m_view->SetModified(true);
    UpdateButtons();
}

int CScrRptListSubEdit::OnButton(zEvent* event)
{
    switch (event ? event->id : 0) {
    case AddDataId: AddReport(CScrRpt::DataReport); break;
    case AddSummaryId: AddReport(CScrRpt::SummaryReport); break;
    case AddLogId: AddReport(CScrRpt::LogReport); break;
    case EditId: EditSelected(); break;
    case DeleteId: DeleteSelected(); break;
    case ClearId: ClearAll(); break;
    case UpId: Move(-1); break;
    case DownId: Move(1); break;
    default: break;
    }
    return 1;
}

int CScrRptListSubEdit::OnSelection(zEvent*)
{
    UpdateButtons();
    return 1;
}

// --- the report options editor ------------------------------------------------------------------------

CScrReportOptEditor::CScrReportOptEditor(CScrReportOpt* options, CContainer* container)
    : CMMIEditor(NScrEditorIds::OptionsTemplate, container, options, options ? options->GetHub() : nullptr,
                 options && options->GetRoot() ? options->GetRoot()->GetFileSpec() : CFileSpec()),
      m_options(options)
{
    // Without options the page gets no fields or list editor, which is why the other methods test
    // for them.
    if (!m_options)
        return;
    auto* name = new CMMTextEditField(NameId, &m_options->m_name, 41);
    AddField(name);
    AddLockableField(name, 3);
    m_listEdit = new CScrRptListSubEdit(m_options->GetFamily(), this, m_options->GetList());
    auto* load = new CMMButtonField(LoadId);
    auto* insert = new CMMButtonField(InsertId);
    auto* save = new CMMButtonField(SaveAsId);
    AddField(load);
    AddField(insert);
    AddField(save);
    // Load and Insert change these options and so can be locked. Save As only writes them to a
    // file and stays outside the lock.
    AddLockableField(load, 4);
    AddLockableField(insert, 4);
    load->SubscribeClick(this, &CScrReportOptEditor::OnLoad, LoadId);
    insert->SubscribeClick(this, &CScrReportOptEditor::OnInsert, InsertId);
    save->SubscribeClick(this, &CScrReportOptEditor::OnSaveAs, SaveAsId);
    AttachFields();
    UpdateAllFields();
}

CScrReportOptEditor::~CScrReportOptEditor() = default;

void CScrReportOptEditor::RevertChanges()
{
    // The list has its own snapshot in the list editor, so it is restored separately after the
    // base class.
    CMMIEditor::RevertChanges();
    if (m_listEdit)
        m_listEdit->RestoreList();
}

bool CScrReportOptEditor::CanRevert() { return CMMIEditor::CanRevert() || (m_listEdit && m_listEdit->CanRestoreList()); }

// Replaces these options with a file's content. When reading fails, the file manager's last error
// is shown, or code 0 if there is no manager, and the page is not marked as modified.
bool CScrReportOptEditor::LoadFrom(const CFileSpec& file)
{
    if (!m_options || !m_options->ReadFrom(file, 3)) {
        int code = 0;
        if (CFileManager* manager = CFileManager::GetApp())
            code = manager->GetLastError();
        CUserMessage().FileErrorForSpec(code, file);
        return false;
    }
    // Other views in the container may show the same options, so they are refreshed along with
    // this page.
    if (m_container)
        m_container->UpdateAllViews();
    UpdateAllFields();
    SetModified(true);
    return true;
}

// Adds the reports of another options file to this list, before the selected report or at the end.
// A file that does not open or holds no reports gives false without a message and changes nothing.
bool CScrReportOptEditor::InsertFrom(const CFileSpec& file)
{
    if (!m_options)
        return false;
    CScrReportOpt other(m_options->GetFamily(), m_options->GetHub(), file, 3);
    if (!other.IsOpen() || other.GetList().GetCount() == 0)
        return false;
    const int current = m_listEdit->GetListField()->CurrentReport();
    // Copies are needed because the options object opened from the file is destroyed when this
    // method returns.
    m_options->GetList().InsertCopies(other.GetList(),
                                      current >= 0 ? uint16_t(current) : m_options->GetList().GetCount());
    m_listEdit->GetListField()->UpdateControl();
    SetModified(true);
    return true;
}

bool CScrReportOptEditor::SaveAs(const CFileSpec& file)
{
    if (m_options && m_options->WriteTo(file))
        return true;
    CUserMessage().ErrorById(NScrEditors::SaveFailed);
    // After a failed save the page counts as modified, since its content has not reached the file.
    SetModified(true);
    return false;
}

int CScrReportOptEditor::OnLoad(zEvent*)
{
    CFileSpec chosen;
    // Cancelling the file dialog leaves the options as they are; the same holds for Insert and
    // Save As.
    if (m_options && NScrEditors::ChooseFile(GetWnd(), false, NScrEditors::LoadTitle,
                                             GetScriptReportOptionsFilter(m_options->GetFamily()), chosen))
        LoadFrom(chosen);
    return 1;
}

int CScrReportOptEditor::OnInsert(zEvent*)
{
    CFileSpec chosen;
    if (m_options && NScrEditors::ChooseFile(GetWnd(), false, NScrEditors::InsertTitle,
                                             GetScriptReportOptionsFilter(m_options->GetFamily()), chosen))
        InsertFrom(chosen);
    return 1;
}

int CScrReportOptEditor::OnSaveAs(zEvent*)
{
    CFileSpec chosen;
    if (m_options && NScrEditors::ChooseFile(GetWnd(), true, NScrEditors::SaveTitle,
                                             GetScriptReportOptionsFilter(m_options->GetFamily()), chosen))
        SaveAs(chosen);
    return 1;
}

// Returns 0 when the dialog template cannot be measured, before any page is made. The pointer has
// to come from a CContainer pointer, because the cast from void cannot check it.
uint16_t CScrReportOpt::Edit(void* container)
{
    if (!MeasureDialogTemplate(NScrEditorIds::OptionsTemplate).ok)
        return 0;
    // The container owns its pages.
    new CScrReportOptEditor(this, static_cast<CContainer*>(container));
    return 1;
}

// --- the report selection and the simple editor's part ----------------------------------------------

CScrReportSelectDlg::CScrReportSelectDlg(plat::Window* parent, CScrRptList& list)
    : CMMFormDialog(parent, NScrEditorIds::SelectTemplate), m_field(new CScrRptListField(NScrEditors::SelectList, list, false))
{
    // The field is made without the empty row, as reports are only ticked here and not added.
    AddField(m_field);
}

bool CScrReportOpt::SelectReports(plat::Window* parent)
{
    // Ticking a row changes the report's flag at once, so Cancel has to restore the list; the
    // snapshot is dropped only after that.
    m_list.PushSnapshot();
    CScrReportSelectDlg dialog(parent, m_list);
    const bool ok = dialog.RunModal();
    if (!ok)
        m_list.RestoreSnapshot();
    m_list.DropSnapshot();
    return ok;
}

CScrReportOptNoviceSubEditor::CScrReportOptNoviceSubEditor(CScrReportOpt& options, CMMBaseView* form)
    : CSubEditor(form), m_options(options)
{
    // The file combo and the report list are both optional, depending on the form's template.
    if (NScrEditors::HasControl(form, FileComboId)) {
        const SDirectoryInfo folder = CFileSubsystem::GetDirectoryInfo(NScrEditors::ServiceFolderKind);
        auto* combo = new CFileSelectComboField(FileComboId, &folder, &m_options.m_name,
                                                GetScriptReportOptionsFilter(m_options.GetFamily()), true, CStr());
        AddField(combo);
        form->AddLockableField(combo, 3);
        combo->SubscribeSelChange(this, &CScrReportOptNoviceSubEditor::OnFileChosen, FileComboId);
    }
    if (NScrEditors::HasControl(form, CScrRptListSubEdit::ListId))
        m_listEdit = new CScrRptListSubEdit(m_options.GetFamily(), form, m_options.GetList());
    form->AttachFields();
    // Refreshed after attaching. On a form without the combo the lookup finds nothing, and the
    // cast of a null pointer is null as well.
    if (auto* combo = dynamic_cast<CFileSelectComboField*>(FindField(FileComboId)))
        combo->Refresh();
}

CScrReportOptNoviceSubEditor::~CScrReportOptNoviceSubEditor() = default;

bool CScrReportOptNoviceSubEditor::LoadFrom(const CFileSpec& file)
{
    if (!m_options.ReadFrom(file, 3)) {
        int code = 0;
        if (CFileManager* manager = CFileManager::GetApp())
            code = manager->GetLastError();
        CUserMessage().FileErrorForSpec(code, file);
        return false;
    }
    // Updating all fields also rebuilds the report list, whose field overrides UpdateControl to
    // fill itself again from the options.
    m_view->UpdateAllFields();
    m_view->SetModified(true);
    return true;
}

int CScrReportOptNoviceSubEditor::OnFileChosen(zEvent*)
{
    auto* combo = dynamic_cast<CFileSelectComboField*>(FindField(FileComboId));
    CFileSpec chosen;
    // Without a usable file from the combo the current options are kept.
    if (combo && combo->GetFile(chosen))
        LoadFrom(chosen);
    return 1;
}

CSubEditor* CScrReportOpt::CreateNoviceSubEditor(CMMBaseView* form)
{
    // Gives null when there is no form, so the caller has to be ready for that.
    return form ? new CScrReportOptNoviceSubEditor(*this, form) : nullptr;
}
