#pragma once
// The instrument system of one unit: above the unit's link and unit object
// it keeps the unit's configuration, its instrument log and the controllers
// that run work on the unit, puts the unit's pop-up menu into the main
// window's menu bar with its command handlers and menu states, and serves
// the calibration-file and unit-information-file commands. It is made on
// the unit's start-up object (it takes one of its eight places; the system
// that leaves the last place deletes the start-up object and with it the
// unit's link) and, once the unit is up, belongs to the unit's kind.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"

class CConfigIdleNotifier;
class CInstConfigBase;
class CInstLog;
class CInstrumentComBase;
class CInstrumentControllerBase;
class CProblemDiagnosticData;
class CScrCommTransport;
class zMenu;
struct zEvent;

class CInstrumentSystemBase : public CTimeOneShotEvH {
public:
    // Offsets of the unit's menu commands from its command base.
    enum CommandOffset : int32_t {
        ToggleManualOffset = 0,
        InstrumentWindowOffset = 1,
        StatusWindowOffset = 2,
        ScriptLogWindowOffset = 4,
        ScriptSamplesOffset = 6,
        PrintReportsOffset = 8,
        ShowReportsOffset = 9,
        ListSamplesOffset = 10,
        AllReadingsWindowOffset = 15,
        OpenSavedReportsOffset = 19,
        EditScheduleOffset = 20,
        EditProblemDiagnosticOffset = 21,
        LoadCalibrationOffset = 90,
        SaveCalibrationOffset = 91,
    };
    enum Text : int {
        TextUnitMenuCaption = 2016,
        TextScriptSamplesTitle = 2080,
        TextKeepCalibration = 2277,
        TextCalibrationFileTitle = 2564,
        TextInfoFileFailed = 2596,
        TextInfoHeading = 2599,
        TextInfoProgram = 2600,
        TextInfoSerial = 2601,
        TextInfoDate = 2602,
    };

    explicit CInstrumentSystemBase(CInstrumentComBase* startup = nullptr);
    ~CInstrumentSystemBase() override;
    CInstrumentSystemBase(const CInstrumentSystemBase&) = delete;
    CInstrumentSystemBase& operator=(const CInstrumentSystemBase&) = delete;

    // The schedule timer (the scheduled diagnostics re-arm it).
    void OnTimeOut() override {}
    // Inserts the unit's pop-up (menu resource, caption text 2016 with the
    // unit number) into the main window's menu bar at the position and
    // registers the toggle and calibration-file commands.
    virtual void AddToMenu(uint16_t unitNumber, int position, int menuResource);
    // Unregisters the unit's commands and deletes the bar item at the position.
    virtual void RemoveFromMenu(int position);
    // The model loads and saves its calibration data (nothing in the base).
    virtual bool LoadCalibration(const CFileSpec& file);
    // While Load calibration loads a file: where the calibration that was in
    // use is kept (empty otherwise), for the message after loading.
    const CFileSpec& KeptCalibration() const { return m_keptCalibration; }
    virtual bool SaveCalibration(const CFileSpec& file);
    // The model's own lines of the unit-information file.
    virtual void WriteUnitInformation(std::u16string& text);
    virtual void OpenSavedReports();
    virtual void UpdateMenu();

    // Stores the configuration, makes the unit's instrument log and files
    // the configuration under the kind (0 analyzer units, 1 preparation
    // units).
    void SetConfiguration(std::shared_ptr<CInstConfigBase> configuration, int kindIndex = 0);
    std::shared_ptr<CInstConfigBase> GetConfiguration() const { return m_configuration; }
    const std::shared_ptr<CInstLog>& GetInstLog() const { return m_instLog; }
    CInstrumentComBase* GetStartup() const { return m_startup; }
    // The configuration's display name; empty without a configuration.
    CStr GetUnitDisplayName() const;
    // A null controller is ignored; controllers stay until the system goes.
    void AddController(CInstrumentControllerBase* controller);
    size_t GetControllerCount() const { return m_controllers.size(); }
    CInstrumentControllerBase* GetController(size_t index) const;
    // The scheduled-diagnostics controller among the controllers, once the
    // service tests have added it (AddServiceTestController,
    // servicetests/CServiceTestController.h).
    void SetScheduleController(CInstrumentControllerBase* controller) { m_scheduleController = controller; }
    CInstrumentControllerBase* GetScheduleController() const { return m_scheduleController; }
    // The handlers of the service commands, once.
    void RegisterServiceCommands();
    bool AreServiceCommandsRegistered() const { return m_serviceCommands != 0; }

    // The unit was lost: reported (text 1989 as a warning and into the
    // unit's log) and removed from its kind, which deletes this system.
    // A second report while one runs is ignored.
    void UnitLost(bool closeWhenNoneLeft, bool report);

    // Commands of the unit's menu.
    void ToggleManualControl();
    void LoadCalibrationCommand();
    void SaveCalibrationCommand();
    // Writes the unit-information file; false (after error 2596) when it
    // could not be written.
    bool WriteUnitInformationFile();
    void EditProblemDiagnosticSettings();

    // The command of an offset for this unit (0 without a configuration).
    int32_t CommandId(int32_t offset) const;
    // The date as "yyyy-MM-dd".
    static CStr FormatDateText(const std::tm& date);
    static CStr FormatDateText();
    // The name a calibration save proposes: serial, "-", the date, ".CAL".
    static CStr ProposedCalibrationFileName(const CStr& serial, const std::tm& date);

    // Releases every controller now (a model releases them before its parts).
    void ReleaseControllers() { m_controllers.clear(); }

    // The program's file dialog for the calibration files: save or open,
    // title, the proposed file (folder, name, extension); answers false when
    // cancelled. Until the file dialog is there, no file is chosen.
    using CalibrationFileChooser =
        std::function<bool(bool save, const CStr& title, const CFileSpec& proposed, CFileSpec& chosen)>;
    static void SetCalibrationFileChooser(CalibrationFileChooser chooser);
    // The yes/no question of the calibration load (tests answer it).
    using Asker = std::function<bool(const CStr& text)>;
    static void SetAskerForTesting(Asker asker);
    // The service commands (c + 6 to c + 21) run by the script-sample and
    // diagnostic parts of the program: (system, offset, script family).
    using ServiceCommandRunner = std::function<void(CInstrumentSystemBase*, int32_t offset, int family)>;
    static void SetServiceCommandRunner(ServiceCommandRunner runner);
    static bool HasServiceCommandRunner();

private:
    int OnMenuCommand(zEvent* event);
    int OnMenuUpdate(zEvent* event);
    int OnServiceCommand(zEvent* event);
    zMenu* Menu();

    CInstrumentComBase* m_startup = nullptr;
    bool m_registered = false; // in one of the start-up object's places
    std::shared_ptr<CInstLog> m_instLog;
    std::vector<std::shared_ptr<CInstrumentControllerBase>> m_controllers;
    uint8_t m_serviceCommands = 0;
    uint8_t m_userAccounts = 0;
    CProblemDiagnosticData* m_problemDiagnostics = nullptr;
    CTimeOneShot m_scheduleTimer;
    int64_t m_createdTick = 0;
    CInstrumentControllerBase* m_scheduleController = nullptr;
    CConfigIdleNotifier* m_idleNotifier = nullptr;
    std::shared_ptr<CInstConfigBase> m_configuration;
    zMenu* m_menu = nullptr; // where the unit's handlers are registered
    bool m_inMenu = false;
    CFileSpec m_keptCalibration;
};
