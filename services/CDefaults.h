#pragma once
// The program's defaults object, one per run: the program file and folder,
// the profile accessors, the graph grid settings, the FillHist switch, the
// default file patterns of the document types and service mode with its
// 73-hour limit. Its commands and dialogs (grid settings, the service
// password) are app/'s: CDefaultsCommands binds them to the menu.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/FilePath.h"
#include "foundation/CIniFile.h"

namespace plat { class Window; }

class CDefaults {
public:
    enum EGridStyle : int32_t { Solid = 0, Dotted = 1 };
    // The eight grid switches: horizontal axes {linear major, linear minor,
    // logarithmic major, logarithmic minor}, then vertical axes alike.
    enum GridSwitch { HorzLinMajor = 0, HorzLinMinor, HorzLogMajor, HorzLogMinor, VertLinMajor, VertLinMinor,
                      VertLogMajor, VertLogMinor, GridSwitchCount };

    // Built for the running program file; when the profile file is missing
    // it shows text 1563 as an error and offers no profile accessor.
    explicit CDefaults(const CFileSpec& programFile);
    virtual ~CDefaults();
    CDefaults(const CDefaults&) = delete;
    CDefaults& operator=(const CDefaults&) = delete;

    // The defaults of the run (made by the application's CreateDefaults).
    static CDefaults* Get();
    static CDefaults* Create(const CFileSpec& programFile);
    static void Destroy();

    int32_t IsValid() const { return m_profileFound; }
    const CStr& GetProgramFolder() const { return m_programFolder; }
    const CFileSpec& GetProgramFile() const { return m_programFile; }
    // nullptr when the profile was not found.
    CIniFile* GetProfile() const { return m_profile.get(); }
    const CFileSpec& GetProfileSpec() const { return m_profileSpec; }
    int16_t IsServiceMode() const { return m_serviceMode; }

    // The default file pattern of a file type id ("*.$$$" for an unknown
    // one).
    virtual CStr GetDefaultFilePattern(uint16_t typeId) const { return GetFilePatternForType(typeId); }
    static CStr GetFilePatternForType(uint16_t typeId);
    // The pattern of a file type, as the report lists ask for it.
    static CStr GetFileMask(int fileType) { return GetFilePatternForType(uint16_t(fileType)); }
    // The program file named after the running program, with "*.SMP" as
    // extension: the default sample-file pattern.
    CFileSpec GetDefaultSampleSpec() const;
    // The default sample file: the program's name with the sample extension,
    // in the program folder.
    CFileSpec GetDefaultSamplePath() const;

    // The grid modes of a new report-graph axis (0 none, 1 solid, 2 dotted);
    // a vertical axis on side 3 never has a grid.
    struct GridModes {
        uint8_t major = 0;
        uint8_t minor = 0;
    };
    GridModes HorzGrid(bool linear) const;
    GridModes VertGrid(bool linear, bool never) const;
    // The same, set on an axis (a report graph's CRSGraphAxisData).
    template <class Axis>
    void ApplyHorzGrid(Axis& axis) const
    {
        const GridModes modes = HorzGrid(axis.m_linear);
        axis.m_majorGrid = modes.major;
        axis.m_minorGrid = modes.minor;
    }
    template <class Axis>
    void ApplyVertGrid(Axis& axis) const
    {
        const GridModes modes = VertGrid(axis.m_linear, axis.m_side == 3);
        axis.m_majorGrid = modes.major;
        axis.m_minorGrid = modes.minor;
    }

    // Writes the unit choices and the defaults' own settings.
    void Save();
    void SaveSettings() { Save(); }

    // Service mode: command 1097 and the 60000 ms tick of timer 12. Turning
    // it on asks the service password through the registered prompt.
    void ToggleServiceMode();
    using PasswordPrompt = std::function<bool(plat::Window* owner, const CStr& caption)>;
    static void SetServicePasswordPrompt(PasswordPrompt prompt);
    void CheckServiceModeExpiry();
    void OnServiceTimer() { CheckServiceModeExpiry(); }
    static constexpr int ServiceTimerId = 12;
    static constexpr int ServiceTimerMs = 60000;
    static constexpr int64_t ServiceModeSeconds = 262800;
    // Window message that tells the graphs to apply the grid again.
    static constexpr unsigned GridChangedMessage = 1324;

    uint8_t GetGridSwitch(int which) const { return which >= 0 && which < GridSwitchCount ? m_grid[which] : 0; }
    void SetGridSwitch(int which, bool on)
    {
        if (which >= 0 && which < GridSwitchCount)
            m_grid[which] = on ? 1 : 0;
    }
    int32_t GetMajorStyle() const { return m_majorStyle; }
    int32_t GetMinorStyle() const { return m_minorStyle; }
    void SetStyles(int32_t major, int32_t minor)
    {
        m_majorStyle = major;
        m_minorStyle = minor;
    }
    int16_t GetFillHist() const { return m_fillHist; }
    void ToggleFillHist() { m_fillHist = m_fillHist == 0 ? 1 : 0; }
    int16_t GetTarvexCompatable() const { return m_tarvexCompatable; }
    int64_t GetServiceStart() const { return m_serviceStart; }

    // Seconds since 1970; tests give their own clock.
    using Clock = std::function<int64_t()>;
    static void SetClockForTesting(Clock clock);

private:
    void ReadSettings();
    static int64_t Now();

    int32_t m_profileFound = 0;
    std::unique_ptr<CIniFile> m_profile;
    std::unique_ptr<CIniFile> m_secondProfile;
    CStr m_programFolder;
    CFileSpec m_programFile;
    CFileSpec m_profileSpec;
    CFileSpec m_secondProfileSpec;
    int16_t m_fillHist = 1;
    uint8_t m_grid[GridSwitchCount] = {0, 0, 0, 0, 0, 0, 0, 0};
    int32_t m_majorStyle = Solid;
    int32_t m_minorStyle = Solid;
    int16_t m_tarvexCompatable = 0;
    int16_t m_serviceMode = 0;
    int32_t m_serviceTimer = 0;
    int64_t m_serviceStart = 0;
};
