/*
 * Keeps a recording's name and channel flags, stores them, offers them for editing and turns them
 * into program commands. A flag's position is the channel index; m_codes translates it into the
 * code sent to the unit, and a channel marked 0xFFFF is dropped at that point. Steps share a set
 * through its name in CScrRecordingSets: Register enters it, and the Emit methods later look up
 * its index and channel count, so registration has to come first.
 */
#include "scripts/CScrAnlRecordData.h"

#include "forms/CMMBaseView.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "foundation/BinaryIO.h"
#include "foundation/CBaseFormatter.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "instrument/CScrScript7310.h"

CScrAnlRecordData::CScrAnlRecordData(uint32_t family, uint32_t channelCount, const uint16_t* codes,
                                     const CStr& defaultName)
    : m_family(family), m_defaultName(defaultName), m_name(defaultName), m_selection(channelCount, 0),
      m_channelCount(channelCount), m_codes(codes)
{
}

void CScrAnlRecordData::SetDefaults()
{
    m_name = m_defaultName;
    std::fill(m_selection.begin(), m_selection.end(), uint16_t(0));
}

bool CScrAnlRecordData::ReadBody(std::istream& in)
{
    // The record holds no flag count: as many flags are read as m_selection has entries, so
    // changing a step kind's channel count changes its record layout.
    m_name.Read(in);
    for (uint16_t& flag : m_selection)
        flag = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrAnlRecordData::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    for (uint16_t flag : m_selection)
        NBinary::Put<uint16_t>(out, flag);
    return bool(out);
}

bool CScrAnlRecordData::HasChannels() const
{
    if (m_channelCount == 0)
        return false;
    for (uint16_t flag : m_selection)
        if (flag)
            return true;
    return false;
}

CStr CScrAnlRecordData::GetChannelList() const
{
    const CScrFamily& family = GetScriptFamily(m_family);
    CStr list;
    for (uint16_t i : GetSelectedChannels()) {
        const CScrChannelDesc* channel = family.GetChannel(i);
        if (!list.IsEmpty())
            list.Append(CStr(u", "));
        list.Append(channel ? CStr(int(channel->nameId)) : CStr());
    }
    return list;
}

void CScrAnlRecordData::AddEditorFields(CMMBaseView& editor, uint32_t nameControl, uint32_t firstCheck, uint32_t n)
{
    editor.AddField(new CMMTextEditField(nameControl, &m_name, 0, NInputFlags::Printable, 0, 0));
    const uint32_t count = n == 0 ? m_channelCount : std::min(n, m_channelCount);
    // The check field gets the address of the flag itself, so m_selection must not be resized
    // while the editor is open. Skipped channels leave gaps in the control numbers: with
    // firstCheck 1042, channel 17 is on 1059 whatever came before it.
    for (uint32_t i = 0; i < count; ++i)
        if (m_codes[i] != 0xFFFF)
            editor.AddField(new CMMCheckField(firstCheck + i, reinterpret_cast<short*>(&m_selection[i])));
}

void CScrAnlRecordData::AssignSelection(const CScrAnlRecordData& other)
{
    // Family and codes stay as they are. Both sides must offer the same number of channels,
    // because SelectedCodes indexes m_selection up to m_channelCount.
    m_name = other.m_name;
    m_selection = other.m_selection;
}

std::vector<uint16_t> CScrAnlRecordData::GetSelectedChannels() const
{
    std::vector<uint16_t> channels;
    for (uint32_t i = 0; i < m_selection.size(); ++i)
        if (m_selection[i])
            channels.push_back(uint16_t(i));
    return channels;
}

void CScrAnlRecordData::Register(CScrRecordingSets& sets) const
{
    // The first step to register a name decides the set's channels; a later one with that name
    // only adds a use, and its own selection is not entered.
    if (CScrRecordingSet* set = sets.Find(m_name)) {
        set->AddUse();
        return;
    }
    if (CScrRecordingSet* set = sets.Add(m_name))
        set->GetChannels() = GetSelectedChannels();
}

void CScrAnlRecordData::Unregister(CScrRecordingSets& sets) const
{
    if (CScrRecordingSet* set = sets.Find(m_name))
        set->Release();
}

bool CScrAnlRecordData::IsConsistent(const CScrRecordingSets& sets) const
{
    return sets.IsConsistent(m_name, GetSelectedChannels());
}

std::vector<uint16_t> CScrAnlRecordData::SelectedCodes() const
{
    std::vector<uint16_t> codes;
    for (uint32_t i = 0; i < m_channelCount; ++i)
        if (m_selection[i] && m_codes[i] != 0xFFFF)
            codes.push_back(m_codes[i]);
    return codes;
}

void CScrAnlRecordData::EmitStoreRecording(CScrScriptBase& program, CScrRecordingSets& sets) const
{
    const std::vector<uint16_t> codes = SelectedCodes();
    const uint16_t index = sets.IndexOf(m_name);
    const CScrRecordingSet* set = sets.Find(m_name);
    program.DeclareRecordingSets(sets.GetCount());
    // The size comes from the registered set, the codes below from this step; a name that is not
    // registered defines size 0.
    program.DefineRecordingSet(index, set ? uint16_t(set->GetChannels().size()) : 0);
    program.StoreRecording(index, uint16_t(codes.size()), codes.data());
}

void CScrAnlRecordData::EmitStartRecording(CScrScriptBase& program, CScrRecordingSets& sets,
                                           double intervalSeconds) const
{
    const std::vector<uint16_t> codes = SelectedCodes();
    const uint16_t index = sets.IndexOf(m_name);
    const CScrRecordingSet* set = sets.Find(m_name);
    program.DeclareRecordingSets(sets.GetCount());
    program.DefineRecordingSet(index, set ? uint16_t(set->GetChannels().size()) : 0);
    // Unlike storing, a start also carries the interval, converted to milliseconds: 1.0 becomes
    // 1000.
    program.StartRecording(index, NScrUnit::SecondsToMs(intervalSeconds), uint16_t(codes.size()), codes.data());
}
