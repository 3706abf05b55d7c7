#include "app/CDefaultsCommands.h"

#include "forms/CEventServer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "foundation/CLogger.h"
#include "platform/window/Frame.h"
#include "platform/window/Window.h"
#include "services/CDefaults.h"

namespace {
constexpr int kGridDialog = 1196;
constexpr uint32_t kCommandGrid = 1031, kCommandFillHist = 1032, kCommandServiceMode = 1097;
} // namespace

CDefaultsCommands::CDefaultsCommands(CDefaults& defaults, zMenu& menu) : m_defaults(defaults), m_menu(menu)
{
    for (uint32_t id : {kCommandFillHist, kCommandGrid, kCommandServiceMode})
        menu.SubscribeMenuCommand(this, &CDefaultsCommands::OnCommand, id);
    menu.SubscribeMenuInit(this, &CDefaultsCommands::OnMenuInit);
}

CDefaultsCommands::~CDefaultsCommands()
{
    m_menu.RemoveHandler(this, &CDefaultsCommands::OnCommand, EventMenuCommand, 0);
    m_menu.RemoveHandler(this, &CDefaultsCommands::OnMenuInit, EventMenuInit, 0);
}

int CDefaultsCommands::OnCommand(zEvent* event)
{
    if (event->id == kCommandServiceMode) {
        m_defaults.ToggleServiceMode();
        return 1;
    }
    if (event->id == kCommandGrid)
        EditGridSettings(m_defaults);
    else if (event->id == kCommandFillHist)
        m_defaults.ToggleFillHist();
    if (plat::Window* main = CLogger::MainWindow())
        main->Post(CDefaults::GridChangedMessage);
    return 1;
}

int CDefaultsCommands::OnMenuInit(zEvent*)
{
    if (auto* frame = dynamic_cast<plat::MainFrame*>(CLogger::MainWindow()))
        frame->CheckMenuItem(kCommandServiceMode, m_defaults.IsServiceMode() != 0);
    return 0;
}

bool CDefaultsCommands::EditGridSettings(CDefaults& defaults)
{
    static constexpr int kSwitchControls[CDefaults::GridSwitchCount] = {1111, 1110, 1119, 1118,
                                                                       1113, 1112, 1121, 1120};
    short switches[CDefaults::GridSwitchCount];
    for (int i = 0; i < CDefaults::GridSwitchCount; ++i)
        switches[i] = defaults.GetGridSwitch(i);
    int32_t major = defaults.GetMajorStyle() ? CDefaults::Dotted : CDefaults::Solid;
    int32_t minor = defaults.GetMinorStyle() ? CDefaults::Dotted : CDefaults::Solid;
    CMessageFormDlg dlg(CLogger::MainWindow(), kGridDialog);
    for (int i = 0; i < CDefaults::GridSwitchCount; ++i)
        dlg.AddField(new CMMCheckField(uint32_t(kSwitchControls[i]), &switches[i]));
    dlg.AddField(new CMMRadioField(1114, 1115, &major));
    dlg.AddField(new CMMRadioField(1116, 1117, &minor));
    if (!dlg.RunModal())
        return false;
    for (int i = 0; i < CDefaults::GridSwitchCount; ++i)
        defaults.SetGridSwitch(i, switches[i] != 0);
    defaults.SetStyles(major, minor);
    defaults.Save();
    return true;
}
