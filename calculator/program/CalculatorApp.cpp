#include "calculator/program/CalculatorApp.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "calculator/diagrams/DiagramsDialog.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/PlotCommands.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/Help.h"
#include "calculator/program/Session.h"
#include "calculator/program/SessionFile.h"
#include "calculator/program/OptionsDialogs.h"
#include "calculator/shell/State.h"
#include "calculator/shell/SubstanceLink.h"
#include "calculator/shell/UnitsScreen.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/SubstanceCommands.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/tables/TableCommands.h"
#include "calculator/tables/PlotLink.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "platform/window/MenuShortcuts.h"

namespace praxol {

namespace {

constexpr int kTwipsPerPixel = 15;

// Whether the user's locale writes the decimal comma.
int16_t LocaleUsesDecimalComma()
{
    double v = 0;
    const bool commaReads = plat::ParseLocaleNumber(u"1.560.560,50", v);
    const bool periodReads = plat::ParseLocaleNumber(u"1,560,560.50", v);
    return commaReads || !periodReads ? 1 : 0;
}

// The command line without the program's own options ("--screenshot x").
std::string CommandLine()
{
    plat::Application* app = plat::Application::Instance();
    if (!app)
        return {};
    std::string line;
    const auto& args = app->Arguments();
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k].rfind("--", 0) == 0) {
            ++k;  // and its value
            continue;
        }
        line += (line.empty() ? "" : " ") + args[k];
    }
    return line;
}

bool AnyFluidFiles(const std::string& start)
{
    const auto fluids = plat::FindNameNoCase(start, "Fluids");
    if (!fluids)
        return false;
    const std::string folder = start + "/" + *fluids;
    for (const char* name : {"mixparam.dat", "R134a.fld", "NF3.fld", "air.ppf"})
        if (plat::FindNameNoCase(folder, name))
            return true;
    return false;
}

// The links by which the lower calculator folders call the code above them.
void SetCalculatorLinks()
{
    SubstanceLink::Set({&PropertyCode::PrepareSubstance, &PropertyCode::UseCurrentSubstance,
                        &GeneralCode::BuildFluidCatalogue});
    PlotLink::Set({[](int slot) -> TaggedChild* { return PlotWindow(slot); }, &Graphics::CloseSessionPlots});
}

} // namespace

void BuildStartupState()
{
    SetCalculatorLinks();
    ResetState();
    ForgetSavedSession();
    DecimalComma = LocaleUsesDecimalComma();
    GeneralCode::InitUnitConstants();
    PropertyCode::BuildPropertyNames();
    PropertyCode::BuildUnitNames();
    GeneralCode::LayoutPropertyChoices();
    GeneralCode::SetFactoryDefaults();
    GeneralCode::ApplyUnits();
    // Without a preference file the set-up speaks from now on.
    ShowSetupMessages = 1;
}

// The main frame: its commands and its close, and the window the shell
// procedures place, caption and enable.
struct CalculatorFrame : plat::MainFrame {
    bool OnClose() override
    {
        // A running calculation is cancelled first; the window closes once it has stopped.
        if (CalcRun::Active()) {
            if (AskYesNo(Message(TableText::CancelRunning))) {
                CancelRequested = 1;
                CalcRun::AfterRun([this] { PostCommand(MenuId::FileExit); });
            }
            return false;
        }
        int16_t cancel = 0;
        PromptToSave(cancel);
        return cancel == 0;
    }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        switch (id) {
        case MenuId::FileExit:
            if (OnClose()) {
                std::error_code ec;
                std::filesystem::current_path(StartDir, ec);
                if (plat::Application* app = plat::Application::Instance())
                    app->Quit(0);
            }
            return true;
        case MenuId::OptionsSaveCurrentOptions:
            GeneralCode::SaveCurrentOptions();
            return true;
        case MenuId::OptionsRetrieveOptions:
            GeneralCode::RetrieveOptions();
            return true;
        case MenuId::HelpFirstTimeUsers:
            ShowHelpTopic(805);
            return true;
        case MenuId::HelpHelpIndex:
            ShowHelpTopic(0);
            return true;
        case MenuId::HelpUsingHelp:
            ShowHelpTopic(-1);
            return true;
        case MenuId::HelpAbout:
            if (AboutWindow* banner = TheBanner())
                banner->Show();
            return true;
        case MenuId::Cautions:
            ShowHelpTopic(804);
            return true;
        case MenuId::WindowTile:
        case MenuId::WindowCascade:
            // The open plots are drawn again for their new sizes, once.
            ArrangingWindows = 1;
            if (id == MenuId::WindowTile)
                Tile();
            else
                Cascade();
            WindowArrangement = id == MenuId::WindowTile ? 1 : 0;
            RedrawOpenPlots();
            ArrangingWindows = 0;
            return true;
        default:
            // The Edit menu's commands act on the window in front, never
            // on a table or plot behind it (a shortcut may come before the
            // menu has followed the windows).
            if (!ActsOnFrontWindow(id))
                return true;
            if (MainWindowPlacement::RunCommand(id))
                return true;
            return plat::MainFrame::OnCommand(id, code, ctrl);
        }
    }
    static bool ActsOnFrontWindow(int id)
    {
        using namespace MenuId;
        const double front = PropertyCode::ActiveWindowTag();
        switch (id) {
        case EditCopyAllTableData: case EditCopyTableData: case EditPaste: case EditReadData:
        case EditSelectAll: case EditInsertRow: case EditDeleteRow:
            return front >= 0;
        case EditCopyPlot: case EditSavePlotData:
            return front <= 0;
        default:
            return true;
        }
    }
    // A menu of the bar opens: its entries follow the window in front.
    void OnInitMenu(plat::MenuRef bar) override
    {
        GeneralCode::SetFrontWindow(static_cast<int>(PropertyCode::ActiveWindowTag()));
        plat::MainFrame::OnInitMenu(bar);
    }
    // The status line as far as the window shows it: a long list of
    // components gives way to what follows it, again at each new width.
    void ShowStatus(const std::string& text)
    {
        statusText = text;
        constexpr int kMargins = 32;  // the bar's own margins and its size grip
        const int room = GetClientRect().Width() - kMargins;
        SetStatusLine(plat::Utf8ToUtf16(GeneralCode::FitStatusLine(
            text, room, [this](const std::string& t) { return StatusLineTextWidth(plat::Utf8ToUtf16(t)); })));
    }
    void OnSize(int cx, int cy) override
    {
        plat::MainFrame::OnSize(cx, cy);
        if (!statusText.empty())
            ShowStatus(statusText);
    }
    std::string statusText;
    // A click on the status line opens the information of the current fluid.
    void OnStatusLineClick() override { OnCommand(MenuId::SubstanceFluidInformation, plat::Notify::Clicked, nullptr); }
    void OnWindowListEntry(int index, int) override { MainWindowPlacement::RunWindowEntryCommand(index); }
    // A table's tag is its slot, a plot's its slot negated, as the list's entries.
    int ActiveWindowListTag() const override
    {
        return static_cast<int>(std::lround(std::clamp(PropertyCode::ActiveWindowTag(), -32768.0, 32767.0)));
    }
};

struct CalculatorApp::Window : MainWindowPlacement {
    CalculatorFrame frame;
    AboutWindow banner;
    void GetPlace(float& left, float& top, float& height, float& width, int16_t& state) const override
    {
        const plat::Rect r = frame.GetScreenRect();
        left = static_cast<float>(r.left * kTwipsPerPixel);
        top = static_cast<float>(r.top * kTwipsPerPixel);
        height = static_cast<float>(r.Height() * kTwipsPerPixel);
        width = static_cast<float>(r.Width() * kTwipsPerPixel);
        state = MainWindowState;
    }
    // The place comes from a file: any numbers, made a place on the screen.
    void SetPlace(float left, float top, float height, float width) override
    {
        const auto px = [](float twips) {
            return static_cast<int>(std::clamp(std::isfinite(twips) ? twips : 0.0F, -1.0e8F, 1.0e8F)) /
                   kTwipsPerPixel;
        };
        const int l = px(left), t = px(top);
        frame.Move(plat::PlaceOnScreen({l, t, l + std::max(200, px(width)), t + std::max(150, px(height))}));
    }
    void SetState(int16_t state) override
    {
        if (state == 2)
            frame.ShowMaximized();
        else if (state == 1)
            frame.ShowMinimized();
        else if (frame.IsMaximized() || frame.IsMinimized())
            frame.ShowNormal();
    }
    void Arrange(int16_t arrangement) override
    {
        if (arrangement == 1)
            frame.Tile();
        else
            frame.Cascade();
    }
    void SetCaption(const std::string& text) override { frame.SetText(plat::Utf8ToUtf16(text)); }
    void SetStatus(const std::string& text) override { frame.ShowStatus(text); }
    void SetWindowList(const std::vector<WindowListEntry>& entries, bool separatorShown) override
    {
        std::vector<plat::MainFrame::ListEntry> list;
        for (const WindowListEntry& e : entries)
            list.push_back({plat::Utf8ToUtf16(e.caption), e.tag, e.visible});
        frame.SetWindowList(MenuId::FileCloseWindow, list, separatorShown);
    }
    void SetMenuItem(int id, bool enabled, bool shown) override
    {
        frame.EnableMenuItem(id, enabled);
        frame.ShowMenuItem(id, shown);
    }
};

CalculatorApp::CalculatorApp() = default;

CalculatorApp::~CalculatorApp()
{
    if (m_window)
        ReleaseOptionsDialogs();
    if (m_window && TheBanner() == &m_window->banner)
        SetBanner(nullptr);
    if (m_window && TableFrame() == &m_window->frame) {
        ResetPlotWindows();
        ResetTables();
        SetTableFrame(nullptr);
    }
    if (MainWindowPlacement::Current() == m_window.get())
        MainWindowPlacement::Register(nullptr);
}

plat::MainFrame* CalculatorApp::Frame() const { return m_window ? &m_window->frame : nullptr; }

bool CalculatorApp::Start()
{
    if (m_libraryModule.empty())
        FluidLibrary::Get().UseModule();
    else
        FluidLibrary::Get().UseModule(m_libraryModule);
    // The preference file named on the command line, else "defaults.prf".
    const std::string commandLine = m_commandLineSet ? m_commandLine : CommandLine();
    // The start folder is the program folder, made current.
    std::string start = m_startFolder.empty() ? plat::ProgramFolder() : m_startFolder;
    while (start.size() > 1 && start.back() == '/')
        start.pop_back();
    std::error_code ec;
    std::filesystem::current_path(start, ec);
    if (!AnyFluidFiles(start)) {
        ShowNote(Message(1930) + start);
        return false;
    }
    BuildStartupState();
    ShowSetupMessages = 0;
    StartDir = start;
    PreferenceFile = commandLine.empty() ? "defaults.prf" : commandLine;
    const std::string preferencePath = plat::ResolvePathNoCase(
        PreferenceFile.find('/') == std::string::npos ? start + "/" + PreferenceFile : PreferenceFile);
    GeneralCode::RemoveLeftTemporariesAtStart(preferencePath);

    m_window = std::make_unique<Window>();
    if (!m_window->frame.Create(u"praxol", 100))
        return false;
    // Ctrl+V, Ctrl+C, Ctrl+P ... as the menus show them.
    plat::UseMenuShortcuts(m_window->frame);
    // The program's picture (the banner's) is its icon, also of the table
    // and plot windows and the dialogs.
    if (const auto* icon = plat::res::Image(BannerIds::Banner))
        m_window->frame.SetFrameIcon(*icon);
    if (plat::Application* app = plat::Application::Instance()) {
        // A log-out or a kill (SIGTERM) ends the program in order, without
        // questions: a running calculation is cancelled and waited for, then
        // the loop ends with exit code 0.
        app->SetTerminationHandler([app] {
            CancelRequested = 1;
            CalcRun::AfterRun([app] {
                std::error_code ignored;
                std::filesystem::current_path(StartDir, ignored);
                app->Quit(0);
            });
        });
    }
    MainWindowPlacement::Register(m_window.get());
    SetTableFrame(&m_window->frame);
    RegisterTableCommands();
    RegisterTableFileCommands();
    RegisterSubstanceCommands();
    RegisterSessionCommands();
    RegisterOptionsCommands();
    RegisterPlotCommands();
    RegisterDiagramCommands();
    // The window's place from the preference file's third line.
    {
        bool opened = false;
        CalcFileReader in = CalcFileReader::FromFile(preferencePath, &opened, CalcFileReader::kMaxPreferenceBytes);
        std::string skip;
        float place[4] = {-50, -50, 7780, 10340};
        int16_t state = 2;
        if (opened && in.ReadLine(skip) && in.ReadLine(skip)) {
            for (float& v : place) {
                double d = 0;
                if (in.ReadNumber(d))
                    v = static_cast<float>(std::clamp(d, -1.0e30, 1.0e30));
            }
            in.ReadInt(state);
        }
        if (state != 2)
            m_window->SetPlace(place[0], place[1], place[2], place[3]);
        MainWindowState = state;
    }
    GeneralCode::ReadStartPrefs();
    m_window->frame.Show();
    m_window->SetState(MainWindowState);
    // The banner stays up, its buttons disabled, while the program loads.
    SetBanner(&m_window->banner);
    m_window->banner.SetOwner(&m_window->frame);
    m_window->banner.Show();
    m_window->banner.EnableButtons(false);
    GeneralCode::KeepResponsive();
    CurrentTable = 0;
    GeneralCode::BuildFluidCatalogue(0);
    GeneralCode::LoadPreferenceFile(preferencePath, true);
    if (FluidSetIndex != 0)
        GeneralCode::BuildFluidCatalogue(0);
    ShowSetupMessages = 1;
    m_window->banner.EnableButtons(true);
    if (HideBanner == 0)
        m_window->banner.FocusContinue();
    else
        m_window->banner.Hide();
    GeneralCode::UpdateMainCaption();
    GeneralCode::UpdateMenus();
    if (Aga8Mode)
        GeneralCode::ShowAga8Notice();
    if (PRAllCalcs || PRSatPressures)
        ShowNote(Message(1931));
    return true;
}

} // namespace praxol
