#pragma once
// The defaults' commands on the application's menu: 1031 the grid settings
// dialog (template 1196), 1032 the FillHist switch, 1097 service mode, and
// the check mark of 1097 when the menu opens.

class CDefaults;
class zMenu;
struct zEvent;

class CDefaultsCommands {
public:
    CDefaultsCommands(CDefaults& defaults, zMenu& menu);
    ~CDefaultsCommands();
    CDefaultsCommands(const CDefaultsCommands&) = delete;
    CDefaultsCommands& operator=(const CDefaultsCommands&) = delete;

    // Command 1031: the grid settings dialog; true on OK (the settings are
    // saved).
    static bool EditGridSettings(CDefaults& defaults);

private:
    int OnCommand(zEvent* event);
    int OnMenuInit(zEvent* event);

    CDefaults& m_defaults;
    zMenu& m_menu;
};
