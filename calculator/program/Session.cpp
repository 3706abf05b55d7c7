#include "calculator/program/Session.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/program/SessionFile.h"
#include "calculator/shell/State.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"

namespace praxol {

namespace {

SessionSaver& Saver()
{
    static SessionSaver saver;
    return saver;
}

// What a session is compared by: its bytes without the main window's place
// (the first five items of the options block's third line), which a move or
// resize of the window changes.
size_t SessionPrint(const std::string& bytes)
{
    std::string_view rest(bytes);
    size_t cut = 0;
    for (int line = 0; line < 2 && cut != std::string_view::npos; ++line)
        if ((cut = rest.find('\n', cut)) != std::string_view::npos)
            ++cut;
    if (cut == std::string_view::npos)
        return std::hash<std::string_view>()(rest);
    size_t end = cut;
    for (int item = 0; item < 5; ++item) {
        end = rest.find_first_not_of(" -", end);
        end = end == std::string_view::npos ? rest.size() : rest.find_first_of(" \r\n", end);
        if (end == std::string_view::npos)
            end = rest.size();
    }
    const size_t head = std::hash<std::string_view>()(rest.substr(0, cut));
    return head ^ (std::hash<std::string_view>()(rest.substr(end)) * 31);
}

std::optional<size_t>& SavedPrint()
{
    static std::optional<size_t> print;
    return print;
}

} // namespace

void MarkSessionSaved(const std::string& bytes) { SavedPrint() = SessionPrint(bytes); }

void MarkSessionSaved() { MarkSessionSaved(GeneralCode::SessionBytes()); }

void ForgetSavedSession() { SavedPrint().reset(); }

bool SessionChanged() { return !SavedPrint() || *SavedPrint() != SessionPrint(GeneralCode::SessionBytes()); }

void SetSessionSaver(SessionSaver saver) { Saver() = std::move(saver); }

bool SaveSession() { return Saver() ? Saver()() : SaveSessionAs(); }

void PromptToSave(int16_t& cancel)
{
    // Whenever work would be lost, whatever the preference: a session with
    // a window that changed since it was last saved.
    if (TableSlotCount + PlotSlotCount == 0 || WindowList.empty() || CurrentTable + CurrentPlot == 0)
        return;
    if (!SessionChanged())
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

} // namespace praxol
