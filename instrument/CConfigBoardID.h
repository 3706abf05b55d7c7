#pragma once
// The board identification of a unit (template 1160): the identification
// line of the unit and of each of its 15 boards, as the unit sent them at
// start-up. It only displays.

#include <array>
#include <cstdint>

#include "forms/CMMFormDialog.h"

class CCommStartupFE;
class CMMStaticField;

class CConfigBoardID : public CMessageFormDlg {
public:
    static constexpr int kTemplate = 1160;
    static constexpr uint32_t kLineCombo = 1284;
    static constexpr int kFieldCount = 9;
    // The static fields, in the order of LineTexts.
    static const uint32_t kFieldIds[kFieldCount];

    CConfigBoardID(plat::Window* parent, const CCommStartupFE* startup);

    // The texts of the nine fields for line n (0 the unit, 1 to 15 a board).
    static std::array<CStr, kFieldCount> LineTexts(const uint8_t* line, int n);
    // Shows line n; a number outside 0 to 15 changes nothing.
    void ShowLine(int n);
    int GetSelection() const { return m_selection; }
    CMMStaticField* GetField(int i) const { return i >= 0 && i < kFieldCount ? m_fields[i] : nullptr; }
    bool OnInitDialog() override;

private:
    const CCommStartupFE* m_startup;
    int m_selection = 0;
    CMMStaticField* m_fields[kFieldCount] = {};
};
