/*
 * Stores an elevator move as two words, turns it into a program command and words it for display;
 * ReadBody also converts the older record layout.
 */
#include "scripts/CScrAnlMoveElevatorStep.h"

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

bool CScrAnlMoveElevatorStep::ReadBody(std::istream& in)
{
    // Version 1 held the position in 32 bits and had no flag; such steps load with the flag set.
    if (GetStoredVersion() == 1) {
        m_position = uint16_t(NBinary::Get<uint32_t>(in));
        m_flag = 1;
    } else {
        m_position = NBinary::Get<uint16_t>(in);
        m_flag = NBinary::Get<uint16_t>(in);
    }
    return bool(in);
}

bool CScrAnlMoveElevatorStep::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_position);
    NBinary::Put<uint16_t>(out, m_flag);
    return bool(out);
}

void CScrAnlMoveElevatorStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    CScrScript7310::MoveElevator(program, m_position, m_flag ? 1 : 0);
}

const CStr& CScrAnlMoveElevatorStep::GetKindName() const
{
    static const CStr name(32568);
    return name;
}

const CStr& CScrAnlMoveElevatorStep::GetDetailText() const
{
    CStr& text = ScrDeviceGroupText();
    // Positions 0 to 2 use texts 32596 to 32598; a higher one gives an empty text.
    if (m_position <= 2)
        text = CStr(wformat(CStr(32569)) % CStr(32596 + m_position) % (m_flag ? CStr(32600) : CStr()));
    else
        text = CStr();
    return text;
}
