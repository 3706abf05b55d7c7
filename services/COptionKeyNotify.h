#pragma once
// The 28 process-wide program switches, with observers that hear every set
// and clear (newest observer first), and the product option tables.
//
// Switches in use: 3 and 13 on in this program (set at start-up), 6 service
// mode, 8 user accounts in force; 1, 4, 5, 11, 12, 14 and 21 are read but
// never set here.

#include <cstdint>

class COptionKeyNotify {
public:
    static constexpr int SwitchCount = 28;
    enum : int { SwitchServiceMode = 6, SwitchUserAccounts = 8 };

    COptionKeyNotify();
    virtual ~COptionKeyNotify();
    COptionKeyNotify(const COptionKeyNotify&) = delete;
    COptionKeyNotify& operator=(const COptionKeyNotify&) = delete;

    virtual void OnOptionChanged(int option, bool on) = 0;

    // Switch numbers outside 0..27 read 0 and are ignored when set.
    static uint8_t IsOptionSet(int option);
    // Set or clear, then tell every observer, even when nothing changed.
    static void SetOption(int option);
    static void ClearOption(int option);

    // Tests: every switch off.
    static void ResetAllForTesting();

private:
    static void Notify(int option, bool on);
    COptionKeyNotify* m_next = nullptr;
};

// Registers the four product option tables with the subset-option registry
// (option keys 7168 to 7185 for every product name that produces sample
// files).
void RegisterProductOptionTables();
