#pragma once
// The target-pressure table of the gas-adsorption analysis conditions: the
// common pressure table with a flag of its own, its record versions and the
// report assignment of points imported from older records.
//
// Record, version 7: u16 row count, u16 reserved, the default row, the rows
// (row streams), baseFlag i16, tableFlag i16. Versions 1 to 6 carry dropped
// fields after baseFlag; versions 3 and 4 store each row followed by a byte
// that replaces its marker.

#include <cstddef>
#include <cstdint>

#include "adsorptives/CPressureTableBase.h"

class CPressureTable : public CPressureTableBase {
public:
    static constexpr uint8_t CurrentVersion = 7;
    // Offsets into the older records that the assignment routines read.
    static constexpr size_t FlagsOffset = 827;
    static constexpr size_t ModeOffset = 8334;
    static constexpr size_t PoOffset = 8524;
    static constexpr size_t PressuresOffset = 8604;
    static constexpr size_t PointFlagsOffset = 18604;

    explicit CPressureTable(const CReportListBase* reportList);
    CPressureTable(const CPressureTable& other);
    CPressureTable& operator=(const CPressureTable& other);

    void SetDefaults() override;
    // A record that does not read leaves an empty table at its defaults.
    bool Read(std::istream& in) override;
    uint32_t GetStreamSize() const override { return CPressureTableBase::GetStreamSize() + 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    // The copy from another table: tableFlag starts at 0.
    void AssignFrom(const CPressureTableBase& other) override;
    bool GetOwnFlag() const override { return HasTableFlag(); }
    // The copy with tableFlag.
    virtual void CopyAll(const CPressureTable& other);

    bool HasTableFlag() const { return m_tableFlag != 0; }
    int16_t GetTableFlag() const { return m_tableFlag; }
    void SetTableFlag(int16_t flag) { m_tableFlag = flag; }
    int16_t GetBaseFlag() const { return m_absolute; }
    void SetBaseFlag(int16_t flag) { m_absolute = flag; }
    // baseFlag := 0 when the record last read was version 1 or older.
    bool ClearBaseFlagIfVersion1();

    // Report assignment of imported points from an older record (its bytes):
    // one flag byte per row at FlagsOffset + row. Bytes beyond the record
    // assign nothing.
    void AssignReportsFromFlags(const uint8_t* record, size_t size);
    void AssignReportsFromFlags2(const uint8_t* record, size_t size);
    // From the record's pressures, Po and mode.
    void AssignReportsFromPressures(const uint8_t* record, size_t size);

    static void RegisterMeta();

private:
    void AssignFromFlags(const uint8_t* record, size_t size, const uint16_t (&ids)[6]);
    void ClearMasks();
    int IndexOf(uint16_t reportId) const;

    int16_t m_tableFlag = 0;
};
