/*
 * Implements the steps that close a repeat, recording or do-if block, and the do-if start with its
 * condition. The end steps just emit the matching end call, while the start describes its
 * condition from the m_showIf values and the text numbers in m_dialog. The 7310 subclass adds the
 * reading of older stored versions and the command that opens the block.
 */
#include "scripts/CScrAnlDoIfStart.h"

#include "scripts/CScrStepEditors.h"
#include "foundation/BinaryIO.h"
#include "instrument/CScrScript7310.h"

// --- block ends -------------------------------------------------------------------------

void CScrAnlRepeatStop::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&) { program.EndRepeat(); }

const CStr& CScrAnlRepeatStop::GetKindName() const
{
    static const CStr name(2652);
    return name;
}

void CScrAnlRecordStop::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    program.EndRecording();
}

const CStr& CScrAnlRecordStop::GetKindName() const
{
    static const CStr name(2653);
    return name;
}

void CScrAnlDoIfStop::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&) { program.EndDoIf(); }

const CStr& CScrAnlDoIfStop::GetKindName() const
{
    static const CStr name(2654);
    return name;
}

std::unique_ptr<CScrAnlStep> MakeRepeatStop(uint16_t kind) { return std::make_unique<CScrAnlRepeatStop>(kind); }
std::unique_ptr<CScrAnlStep> MakeRecordStop(uint16_t kind) { return std::make_unique<CScrAnlRecordStop>(kind); }
std::unique_ptr<CScrAnlStep> MakeDoIfStop(uint16_t kind) { return std::make_unique<CScrAnlDoIfStop>(kind); }

// --- do-if start ----------------------------------------------------------------------------

CScrAnlDoIfStart::CScrAnlDoIfStart(uint32_t family, uint16_t kind, uint16_t endKind, const SDialog& dialog)
    : CScrShowIfBase(family), m_kind(kind), m_endKind(endKind), m_dialog(dialog)
{
}

// Keeps do-if blocks from nesting by counting the blocks still open before index. With a start at
// 2 and its end at 5, positions 3 to 5 are refused, while 2 and 6 are accepted.
bool CScrAnlDoIfStart::CanInsertAt(uint16_t count, CScrAnlStep* const* steps, uint16_t index) const
{
    int open = 0;
    for (uint16_t i = 0; i < index && i < count; ++i) {
        if (steps[i]->IsDoIfStart())
            ++open;
        else if (steps[i]->IsDoIfStop())
            --open;
    }
    return open == 0;
}

const CStr& CScrAnlDoIfStart::GetKindName() const
{
    static const CStr name(3085);
    return name;
}

const CStr& CScrAnlDoIfStart::GetDescription() const
{
    // One buffer serves all do-if starts, so the returned text lasts only until the next call, on
    // whichever step; copy it to keep it.
    static CStr text;
    if (m_showIf.GetAlwaysFlag()) {
        text = CStr(3089);
        return text;
    }
    text = CStr(3085);
    const std::vector<int32_t>& values = m_showIf.GetConditionValues();
    for (uint32_t i = 0; i < values.size(); ++i)
        if (values[i] != CScrShowIfData::NotTested) {
            // Only the first tested input is named here; GetDetailText lists them all. On the
            // 7310, input 2 with value 1 gives texts 32627 and 3087.
            text.Append(CStr(u" ")).Append(CStr(int(m_dialog.textBase + i))).Append(CStr(u" "));
            text.Append(CStr(int(3086 + values[i])));
            break;
        }
    return text;
}

const CStr& CScrAnlDoIfStart::GetDetailText() const
{
    static CStr text;
    if (m_showIf.GetAlwaysFlag()) {
        text = CStr(3089);
        return text;
    }
    text = CStr(3085);
    const std::vector<int32_t>& values = m_showIf.GetConditionValues();
    bool first = true;
    for (uint32_t i = 0; i < values.size(); ++i) {
        if (values[i] == CScrShowIfData::NotTested)
            continue;
        text.Append(CStr(first ? u" - " : u", "));
        first = false;
        text.Append(CStr(int(m_dialog.textBase + i))).Append(CStr(u":")).Append(CStr(int(3086 + values[i])));
    }
    return text;
}

bool CScrAnlDoIfStart::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrDoIfEditor editor(parent, *this, mayChange);
    return editor.Run();
}

// --- the 7310 do-if -----------------------------------------------------------------------------

CScrAnlDoIfStart7310::CScrAnlDoIfStart7310() : CScrAnlDoIfStart(0, 14, 15, SDialog{32625, 32053, 1000, 1002})
{
    SetDefaults();
}

bool CScrAnlDoIfStart7310::ReadBody(std::istream& in)
{
    using namespace NBinary;
    const uint8_t v = GetStoredVersion();
    std::vector<int32_t>& values = m_showIf.GetConditionValues();
    if (v >= 4)
        return CScrAnlDoIfStart::ReadBody(in);
    if (v == 2 || v == 3) {
        // Versions 2 and 3 put a byte and a word before the values; both are read just to move
        // past them.
        Get<uint8_t>(in);
        Get<uint16_t>(in);
        std::fill(values.begin(), values.end(), int32_t(CScrShowIfData::NotTested));
        for (size_t i = 0; i < 4 && i < values.size(); ++i)
            values[i] = Get<int16_t>(in);
        // Input 1 is dropped for version 2, as for version 1 below, but its stored word must still
        // be read to keep the stream in place.
        if (v == 2 && values.size() > 1)
            values[1] = CScrShowIfData::NotTested;
        return bool(in);
    }
    // Version 1: four stored values, the always flag clear.
    for (size_t i = 0; i < 4; ++i) {
        // Each of the four words is read even if there are fewer values. Stored 0 and 1 keep their
        // meaning, and anything else becomes NotTested.
        const int16_t stored = Get<int16_t>(in);
        if (i < values.size())
            values[i] = stored == 0 ? 0 : stored == 1 ? 1 : int32_t(CScrShowIfData::NotTested);
    }
    m_showIf.GetAlwaysFlag() = 0;
    if (values.size() > 1)
        values[1] = CScrShowIfData::NotTested;
    return bool(in);
}

void CScrAnlDoIfStart7310::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    // The size matches the four condition inputs that this family's stored versions 1 to 3 also
    // hold.
    uint16_t codes[4];
    GetConditionCodes(codes, 4);
    CScrScript7310::BeginDoIfInputs(program, codes);
}
