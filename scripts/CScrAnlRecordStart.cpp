/*
 * Implements the two recording steps, one that records at an interval and one that stores a single
 * set of values, on top of a shared channel selection. Most of the work is in reading: the stored
 * version decides the text width, the number of flags and which channel each flag belongs to,
 * while writing uses just the newest layout. When a program is built, both steps leave the
 * commands to their selection. The editor fields point straight at the step's members, so an edit
 * changes the step object it was opened on.
 */
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/BinaryIO.h"
#include "foundation/CBaseFormatter.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrStepEditors.h"

namespace NScrRecordingChannels {
// Channel i records unit code i, except channels 2, 3 and 4 (codes 3, 4, 2).
constexpr uint16_t kRecordStartCodes[19] = {0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
// The same order as above with channel 19 added; channels 17 to 19 are the ones that have a prompt
// text in the store step.
constexpr uint16_t kStoreCodes[20] = {0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// The first channel check box of the editors.
constexpr uint32_t kFirstCheck = 1042;

// Reads the flags of an old record whose stored channels skipped positions
// 3, 7, 12 and 16 of today's list.
void ReadSkippingFlags(std::istream& in, std::vector<uint16_t>& selection, uint32_t stored)
{
    std::fill(selection.begin(), selection.end(), uint16_t(0));
    uint32_t c = 0;
    for (uint32_t k = 0; k < stored; ++k) {
        // A single test is enough because no two skipped positions are adjacent. With 9 stored
        // flags, the targets are channels 0, 1, 2, 4, 5, 6, 8, 9 and 10.
        if (c == 3 || c == 7 || c == 12 || c == 16)
            ++c;
        const uint16_t flag = NBinary::Get<uint16_t>(in);
        // A flag beyond today's list has already been read, so the stream position stays right
        // even though the value is dropped.
        if (c < selection.size())
            selection[c] = flag ? 1 : 0;
        ++c;
    }
}

// Reads n flags of a record whose channel order is today's; channel 2 ends
// unselected.
void ReadFlagsDroppingChannel2(std::istream& in, std::vector<uint16_t>& selection, uint32_t stored)
{
    std::fill(selection.begin(), selection.end(), uint16_t(0));
    for (uint32_t i = 0; i < stored; ++i) {
        const uint16_t flag = NBinary::Get<uint16_t>(in);
        // The flag of channel 2 is consumed but not kept; without reading it, every later flag
        // would land one channel too low.
        if (i < selection.size() && i != 2)
            selection[i] = flag ? 1 : 0;
    }
}
} // namespace NScrRecordingChannels

using namespace NScrRecordingChannels;

// --- record start ------------------------------------------------------------------------

CScrAnlRecordStart::CScrAnlRecordStart() : CScrAnlRecordingStep(19, kRecordStartCodes, CStr(u"Continuous"))
{
    SetDefaults();
}

void CScrAnlRecordStart::SetDefaults()
{
    m_selection.SetDefaults();
    m_interval = 1.0;
}

bool CScrAnlRecordStart::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    if (v >= 8) {
        if (!m_selection.Read(in))
            return false;
        m_interval = NBinary::GetDouble(in);
        return bool(in);
    }
    // Older records have another order: name, interval, then flags, where the current one has the
    // whole selection before the interval. Names before version 7 are narrow text.
    if (v < 7)
        m_selection.m_name.ReadNarrow(in, 64);
    else
        m_selection.m_name.Read(in);
    m_interval = NBinary::GetDouble(in);
    // Indexed by version, which is below 8 here. Version 1 has 9 flags, version 5 has 16, and
    // versions 6 and 7 have one for each of the 19 channels.
    static constexpr uint32_t storedCounts[8] = {0, 9, 12, 13, 15, 16, 19, 19};
    if (v >= 6)
        ReadFlagsDroppingChannel2(in, m_selection.m_selection, storedCounts[v]);
    else
        ReadSkippingFlags(in, m_selection.m_selection, storedCounts[v]);
    return bool(in);
}

bool CScrAnlRecordStart::WriteBody(std::ostream& out) const
{
    m_selection.Write(out);
    NBinary::PutDouble(out, m_interval);
    return bool(out);
}

std::unique_ptr<CScrAnlStep> CScrAnlRecordStart::MakeBlockEnd() const { return MakeRecordStop(4); }

bool CScrAnlRecordStart::CanInsertAt(uint16_t count, CScrAnlStep* const* steps, uint16_t index) const
{
    // Counts the recordings still open before the insert position, so that recordings do not nest.
    // With start, stop, start in the list, index 2 gives 0 and is allowed, while index 3 gives 1
    // and is refused.
    int open = 0;
    for (uint16_t i = 0; i < index && i < count; ++i) {
        if (steps[i]->IsRecordStart())
            ++open;
        else if (steps[i]->IsRecordStop())
            --open;
    }
    return open == 0;
}

void CScrAnlRecordStart::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets& sets)
{
    m_selection.EmitStartRecording(program, sets, m_interval);
}

const CStr& CScrAnlRecordStart::GetKindName() const
{
    static const CStr name(32619);
    return name;
}

const CStr& CScrAnlRecordStart::GetDescription() const
{
    // The text is built in a string this step does not own and which the other description and
    // detail getters here also fill, so copy the result before asking for another.
    CStr& text = ScrWaitGroupText();
    text = CStr(wformat(CStr(32620)) % m_selection.m_name % m_interval);
    return text;
}

const CStr& CScrAnlRecordStart::GetDetailText() const
{
    CStr& text = ScrWaitGroupText();
    text = CStr(wformat(CStr(32553)) % m_selection.m_name % m_interval);
    text.Append(m_selection.GetChannelList());
    return text;
}

void CScrAnlRecordStart::AddOwnFields(CMMFormDialog& dialog)
{
    m_selection.AddEditorFields(dialog, 1040, kFirstCheck, 0);
    auto* interval = new CMMNumericEditField<double>(1041, &m_interval, 7, 2);
    // The lower limit keeps the interval above zero; 0.01 seconds is sent as 10 milliseconds.
    interval->SetRange(0.01, 999.99);
    dialog.AddField(interval);
}

void CScrAnlRecordStart::CopyOwnValues(const CScrAnlRecordingStep& from)
{
    // The cast is unchecked: the caller must pass a step of the same kind. Only the interval is
    // copied here, not the selection.
    m_interval = static_cast<const CScrAnlRecordStart&>(from).m_interval;
}

// --- store recording --------------------------------------------------------------------------

CScrAnlStoreRecording::CScrAnlStoreRecording() : CScrAnlRecordingStep(20, kStoreCodes, CStr(u"Store"))
{
    SetDefaults();
}

void CScrAnlStoreRecording::SetDefaults()
{
    m_selection.SetDefaults();
    for (CStr& name : m_channelNames)
        name = CStr(32578);
}

uint32_t CScrAnlStoreRecording::GetStreamSize() const
{
    // Has to match what WriteBody puts out, plus one byte; a field added there must be counted
    // here too.
    uint32_t size = 1 + m_selection.GetStreamSize();
    for (const CStr& name : m_channelNames)
        size += uint32_t(name.GetStreamSize());
    return size;
}

bool CScrAnlStoreRecording::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    if (v >= 6) {
        if (!m_selection.Read(in))
            return false;
        for (CStr& name : m_channelNames)
            name.Read(in);
        return bool(in);
    }
    if (v < 5)
        m_selection.m_name.ReadNarrow(in, 64);
    else
        m_selection.m_name.Read(in);
    // Indexed by version, below 6 here: 12 flags in version 1, 13 in version 2, 18 in version 3
    // and 20 in versions 4 and 5.
    static constexpr uint32_t storedCounts[6] = {0, 12, 13, 18, 20, 20};
    const uint32_t n = storedCounts[v];
    std::vector<uint16_t>& selection = m_selection.m_selection;
    if (v >= 4) {
        ReadFlagsDroppingChannel2(in, selection, n);
    } else {
        std::fill(selection.begin(), selection.end(), uint16_t(0));
        uint32_t c = 0;
        for (uint32_t j = 0; j < n; ++j) {
            if (c == 3 || c == 7 || c == 12 || c == 16)
                ++c;
            const uint16_t flag = NBinary::Get<uint16_t>(in);
            // Only version 3 has enough flags to get here. Flags 15 and 16 go to channels 17 and
            // 18, and c is left alone, so flag 17 still goes to channel 19.
            if (j == 15 || j == 16) {
                selection[j == 15 ? 17 : 18] = flag ? 1 : 0;
                continue;
            }
            if (c < selection.size())
                selection[c] = flag ? 1 : 0;
            ++c;
        }
    }
    // Versions 1 and 2 hold no channel names, so the names the step already has stay. Versions 3
    // and 4 hold them as narrow text, version 5 in the current form.
    if (v >= 3)
        for (CStr& name : m_channelNames) {
            if (v == 5)
                name.Read(in);
            else
                name.ReadNarrow(in, 128);
        }
    return bool(in);
}

bool CScrAnlStoreRecording::WriteBody(std::ostream& out) const
{
    m_selection.Write(out);
    for (const CStr& name : m_channelNames)
        name.Write(out);
    return bool(out);
}

void CScrAnlStoreRecording::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets& sets)
{
    m_selection.EmitStoreRecording(program, sets);
}

const CStr& CScrAnlStoreRecording::GetKindName() const
{
    static const CStr name(32556);
    return name;
}

const CStr& CScrAnlStoreRecording::GetDescription() const
{
    CStr& text = ScrWaitGroupText();
    text = CStr(wformat(CStr(32557)) % m_selection.m_name);
    return text;
}

const CStr& CScrAnlStoreRecording::GetDetailText() const
{
    CStr& text = ScrWaitGroupText();
    text = CStr(wformat(CStr(32558)) % m_selection.m_name);
    text.Append(m_selection.GetChannelList()).Append(CStr(u"."));
    return text;
}

const CStr& CScrAnlStoreRecording::GetDataPromptText(uint16_t parameter) const
{
    // The parameter is a channel index: 17 gives the first name and 19 the third. Any other
    // channel gives the empty text.
    if (parameter >= 17 && parameter <= 19)
        return m_channelNames[parameter - 17];
    return GetScrEmptyText();
}

void CScrAnlStoreRecording::AddOwnFields(CMMFormDialog& dialog)
{
    // The check fields must be added first, since the loop below looks them up in the dialog to
    // tie each name to its channel.
    m_selection.AddEditorFields(dialog, 1040, kFirstCheck, 0);
    for (int i = 0; i < 3; ++i) {
        auto* name = new CMMTextEditField(uint32_t(1062 + 2 * i), &m_channelNames[i], 128, 0x10020,
                                          uint32_t(1063 + 2 * i), 0);
        // Channels 17 to 19 have their checks on controls 1059 to 1061, and the names go on 1062,
        // 1064 and 1066. If a check is not found, the name field is still added, just without the
        // tie.
        if (auto* check = dynamic_cast<CMMCheckField*>(dialog.FindField(kFirstCheck + 17 + i)))
            check->EnableWhenChecked(name);
        dialog.AddField(name);
    }
}

void CScrAnlStoreRecording::CopyOwnValues(const CScrAnlRecordingStep& from)
{
    // As in the record start step, the argument must be of this kind, and the selection is not
    // copied here.
    const auto& other = static_cast<const CScrAnlStoreRecording&>(from);
    for (int i = 0; i < 3; ++i)
        m_channelNames[i] = other.m_channelNames[i];
}

bool CScrAnlRecordingStep::EditRecording(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew)
{
    // The editor works on this step by reference and lives only for this call; its result is
    // handed back unchanged.
    CScrRecordingEditor editor(parent, *this, mayChange, sets, isNew);
    return editor.Run();
}
