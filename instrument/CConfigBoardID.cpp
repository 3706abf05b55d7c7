/*
 * Shows one identification line at a time. A pick in the combo reaches ShowLine, which fetches the
 * raw bytes from the start-up object, has LineTexts cut them into nine texts and puts these into
 * the static fields. The index is the link between the parts: kFieldIds, the texts and m_fields
 * must keep the same order. Bytes 0 to 23 are laid out alike for the unit and the boards; from
 * byte 24 on the two differ.
 */
#include "instrument/CConfigBoardID.h"

#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "foundation/Format.h"

#include <cstdio>
#include <string>
#include "instrument/CCommStartupFE.h"

namespace {

constexpr int kTextUnitKind = 2340, kTextUnitSerial = 2341, kTextBoardKind = 2342, kTextBoardSerial = 2343;
constexpr int kTextBoardEntry = 2344, kTextUnitEntry = 2345;

// Narrow text of at most count characters, up to an earlier zero byte.
CStr BoardLineChars(const uint8_t* line, int offset, int count)
{
    std::u16string text;
    // The count is tested before the byte is read, so a field that fills its full width needs no
    // zero byte and the next field is not touched.
    for (int i = 0; i < count && line[offset + i] != 0; ++i)
        text.push_back(static_cast<char16_t>(line[offset + i]));
    return CStr(text.c_str());
}

// The combo's selection shows its line at once.
class BoardLineCombo : public CMMComboBoxTypedField<int> {
public:
    BoardLineCombo(CConfigBoardID* owner, int* selection)
        : CMMComboBoxTypedField<int>(CConfigBoardID::kLineCombo, selection), m_owner(owner), m_selection(selection)
    {
    }
    int CommitChange() override
    {
        // The base class holds the same selection pointer and commits first; ShowLine then reads
        // the number through it.
        const int result = CMMComboBoxTypedField<int>::CommitChange();
        m_owner->ShowLine(*m_selection);
        return result;
    }

private:
    CConfigBoardID* m_owner;
    int* m_selection;
};

} // namespace

const uint32_t CConfigBoardID::kFieldIds[kFieldCount] = {1300, 1304, 1307, 1311, 1213, 1312, 1315, 1314, 1316};

std::array<CStr, CConfigBoardID::kFieldCount> CConfigBoardID::LineTexts(const uint8_t* line, int n)
{
    std::array<CStr, kFieldCount> texts;
    // Without a line all nine texts stay as constructed, and ShowLine still sets them, so nothing
    // of the previous line remains.
    if (!line)
        return texts;
    const bool unit = n == 0;
    texts[0] = CStr(wformat(u"%d") % int(line[0]));
    texts[1] = BoardLineChars(line, 1, 6);
    texts[2] = BoardLineChars(line, 7, 15);
    texts[3] = BoardLineChars(line, 22, 2);
    texts[4] = CStr(unit ? kTextUnitKind : kTextBoardKind);
    if (unit) {
        texts[5] = BoardLineChars(line, 24, 4);
        texts[7] = BoardLineChars(line, 28, 4);
        texts[8] = BoardLineChars(line, 32, 96);
    } else {
        // Low byte first: the bytes 78 56 34 12 (hex) show as 0x12345678. The casts keep the shift
        // by 24 unsigned.
        const uint32_t word = uint32_t(line[24]) | uint32_t(line[25]) << 8 | uint32_t(line[26]) << 16 |
                              uint32_t(line[27]) << 24;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%08lX", static_cast<unsigned long>(word));
        texts[5] = CStr::FromUtf8(buffer);
        std::snprintf(buffer, sizeof buffer, "0x%02X", unsigned(line[28]));
        texts[7] = CStr::FromUtf8(buffer);
        texts[8] = BoardLineChars(line, 29, 99);
    }
    texts[6] = CStr(unit ? kTextUnitSerial : kTextBoardSerial);
    return texts;
}

CConfigBoardID::CConfigBoardID(plat::Window* parent, const CCommStartupFE* startup)
    : CMessageFormDlg(parent, kTemplate), m_startup(startup)
{
    auto* combo = new BoardLineCombo(this, &m_selection);
    // Added in line order, the unit first, so an entry's position is the number ShowLine takes.
    combo->AddString(CStr(kTextUnitEntry));
    for (int i = 1; i < 16; ++i)
        combo->AddString(CStr(wformat(CStr(kTextBoardEntry)) % i));
    combo->SetCurSel(0, true);
    AddField(combo);
    for (int i = 0; i < kFieldCount; ++i) {
        m_fields[i] = new CMMStaticField(kFieldIds[i]);
        AddField(m_fields[i]);
    }
}

bool CConfigBoardID::OnInitDialog()
{
    const bool result = CMessageFormDlg::OnInitDialog();
    // Entry 0 was preselected in the constructor, so its line is filled in here without waiting
    // for a pick.
    ShowLine(0);
    return result;
}

void CConfigBoardID::ShowLine(int n)
{
    if (n < 0 || n > 15 || !m_startup)
        return;
    const std::array<CStr, kFieldCount> texts = LineTexts(m_startup->GetUnitTextLine(n), n);
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[i]->SetText(texts[i]);
}
