#pragma once
// The diagnostic schedule of a unit (subset 1615, the only subset of its
// own file): for each frequency (monthly, weekly, daily, once) a time
// window of the day, the template scripts to run and whether to ask the
// operator first, plus the selected frequency, the day of the week and of
// the month, and one done flag per entry. The instrument system checks it
// on its one-shot timer (CScheduledDiagnosticsStart); CScrSchedDiagDlg
// edits it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/FilePath.h"
#include "instrument/CScheduledDiagnosticsStart.h"

class CInstConfigBase;
namespace plat { class Window; }

class CScrScheduleDiagnosticData : public CCoordSubset {
public:
    enum EScheduleFreq : int32_t { Monthly = 0, Weekly = 1, Daily = 2, Once = 3 };
    static constexpr int EntryCount = 4;
    static constexpr uint16_t SubsetId = 1615;
    static constexpr int TextNotOpened = 1419;
    static constexpr int TextFirstFrequency = 2800;
    // Older or damaged files: more scripts than this in one entry are not
    // believed.
    static constexpr int32_t MaxScripts = 4096;

    struct SEntry {
        int64_t start = 0;
        int64_t end = 0;
        std::vector<CFileSpec> scripts;
        uint16_t prompt = 0;
        uint16_t promptMinutes = 15;
        uint16_t done = 0;
    };

    // Without a file: the defaults only (a record in memory).
    CScrScheduleDiagnosticData(Hub* hub, std::shared_ptr<CInstConfigBase> unit);
    // Over its file; Open reads or makes it.
    CScrScheduleDiagnosticData(Hub* hub, const CFileSpec& file, std::shared_ptr<CInstConfigBase> unit);
    ~CScrScheduleDiagnosticData() override;

    // Reads the file when it exists and writes a new one otherwise; a file
    // that cannot be read or written shows note 1419 with its path and the
    // schedule keeps its defaults. False then.
    bool Open();
    // Writes the schedule to its file; a failure is shown and logged.
    bool Save();

    uint16_t GetSubsetId() const override { return SubsetId; }
    uint8_t GetVersion() const override { return 1; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Shows the schedule dialog on this schedule; true on OK.
    bool Edit(plat::Window* parent);

    // The window times of a fresh entry: 1 January 1971 00:00:00 local.
    static int64_t DefaultWindowTime();

    // The results of scheduled runs: the folder of directory kind 4 and the
    // frequency's name as a sub-folder.
    CStr GetResultFolder() const;
    CStr GetResultFolder(int index) const;
    void CreateFolders() const;

    SEntry& Entry(int index) { return m_entries[size_t(Clamp(index))]; }
    const SEntry& Entry(int index) const { return m_entries[size_t(Clamp(index))]; }
    int ScriptCount(int index) const { return int(Entry(index).scripts.size()); }
    bool IsEmpty() const;
    void ResetEntry(int index);
    void ResetOnce() { ResetEntry(Once); }
    // The due test and the done rule (see CScheduledDiagnosticsStart).
    bool IsDue(int index, int64_t now) const;
    void ClearPastDoneFlags(int64_t now);

    // The schedule as the instrument system's start reads it, and the done
    // flags it set taken back.
    SDiagSchedule ToStartSchedule() const;
    void TakeDoneFlags(const SDiagSchedule& schedule);

    int32_t m_selected = Monthly;
    uint16_t m_weekday = 0;  // 0 = Sunday
    uint16_t m_monthDay = 0; // 0 to 30 for days 1 to 31

    const std::shared_ptr<CInstConfigBase>& GetUnit() const { return m_unit; }
    uint32_t GetFamily() const;

private:
    static int Clamp(int index) { return index < 0 ? 0 : index > 3 ? 3 : index; }

    std::shared_ptr<CInstConfigBase> m_unit;
    std::array<SEntry, EntryCount> m_entries;
    CFileSpec m_file;
};
