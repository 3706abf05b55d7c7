#include "calculator/shell/Session.h"

#include <filesystem>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/SessionFile.h"
#include "calculator/shell/State.h"
#include "platform/os/Files.h"
#include "platform/os/Shell.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"

namespace praxol {

namespace {

SessionSaver& Saver()
{
    static SessionSaver saver;
    return saver;
}

} // namespace

void SetSessionSaver(SessionSaver saver) { Saver() = std::move(saver); }

bool SaveSession() { return Saver() ? Saver()() : SaveSessionAs(); }

void PromptToSave(int16_t& cancel)
{
    if (PromptSaveSession == 0)
        return;
    if (TableSlotCount + PlotSlotCount == 0 || WindowList.empty() || CurrentTable + CurrentPlot == 0)
        return;
    plat::MessageBoxRequest box;
    box.text = plat::Utf8ToUtf16(Message(1940));
    box.caption = u"PRAXOL";
    box.buttons = plat::MsgButtons::YesNoCancel;
    box.icon = plat::MsgIcon::Question;
    switch (plat::ShowMessageBox(box)) {
    case plat::MsgAnswer::Yes:
        cancel = 0;
        // A save that was cancelled or failed keeps the program running.
        if (!SaveSession()) {
            DialogCancelled = -1;
            cancel = 1;
        }
        break;
    case plat::MsgAnswer::No:
        cancel = 0;
        ChosenFileName.clear();
        GeneralCode::UpdateMainCaption();
        break;
    default:
        DialogCancelled = -1;
        cancel = 1;
        break;
    }
}

std::string HelpPagePath(int topic)
{
    const std::string start = StartDir.empty() ? std::string(".") : StartDir;
    const std::string page = topic > 0 ? std::to_string(topic) : topic == 0 ? std::string("index") : std::string("using");
    return start + "/help/" + page + ".html";
}

void ShowHelpTopic(int topic) { plat::ShellOpen(HelpPagePath(topic)); }

} // namespace praxol
