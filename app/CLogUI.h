#pragma once
// The message log window service: keeps the lines of the message log window
// (pending until the window exists), shows messages by kind (posted modeless
// message windows for notes and warnings, modal message boxes for errors and
// questions) and knows the log file and its size limit.
//
// The log window and the posted message window are forms; until the form
// framework provides them, they are reached through replaceable factories.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CLogger.h"

namespace plat { struct MessageBoxRequest; enum class MsgAnswer; }

class CLogUI : public CLogUIInterface {
public:
    // The log window as the service drives it.
    class LogWindow {
    public:
        virtual ~LogWindow() = default;
        virtual int GetLineCount() const = 0;
        virtual void DeleteLine(int index) = 0;
        virtual void AppendLine(const CStr& line) = 0;
        virtual void SelectLine(int index) = 0;
        virtual void Show(bool show) = 0;
    };
    // Makes the (hidden) log window: a frame titled with text 2560 holding
    // the log view of template 1070; nullptr when it cannot be made.
    using LogWindowFactory = std::function<std::unique_ptr<LogWindow>()>;
    // Opens a posted modeless message window (template 1071 for style 1,
    // 1072 for style 0, the text in static 1007); the window registers
    // itself with RegisterPostedMessage and leaves with ClosePostedMessage.
    using PostedMessageFactory = std::function<void(const CStr& text, CLogUI& service, int style)>;
    // Shows a message box and answers the button; the platform's message
    // box by default.
    using MessageBoxFunction = std::function<plat::MsgAnswer(const plat::MessageBoxRequest&)>;
    // The main window's state: whether it is minimised, and restoring it.
    struct MainWindowHooks {
        std::function<bool()> isMinimised;
        std::function<void()> restore;
    };

    static void SetLogWindowFactory(LogWindowFactory factory);
    static void SetPostedMessageFactory(PostedMessageFactory factory);
    static void SetMessageBoxFunction(MessageBoxFunction function);
    static void SetMainWindowHooks(MainWindowHooks hooks);

    CLogUI(const CFileSpec& logFile, const CFileSpec& profileFile);
    ~CLogUI() override;

    CFileSpec GetLogFileSpec() const override { return m_logFile; }
    uint64_t GetSizeLimit() const override { return m_sizeLimit; }
    void AddLine(const CStr& text) override;
    void ShowLogWindow(bool show) override;
    int ShowMessage(const CStr& text, int kind, plat::Window* owner, int style) override;
    void SetPostedMessageText(const CStr& oldText, const CStr& newText) override { UpdateMessage(oldText, newText); }
    // The open message window showing the old text shows the new one from
    // now on; false when no window shows the old text.
    bool UpdateMessage(const CStr& oldText, const CStr& newText);

    void RegisterPostedMessage(const CStr& text);
    void ClosePostedMessage(const CStr& text);
    bool IsPostedMessageOpen(const CStr& text) const;
    const std::deque<CStr>& GetPendingLines() const { return m_pendingLines; }
    bool HasLogWindow() const { return m_logWindow != nullptr; }

    static constexpr int MaxLines = 100;

private:
    CFileSpec m_logFile;
    uint64_t m_sizeLimit = 400 * 1024;
    std::unique_ptr<LogWindow> m_logWindow;
    std::deque<CStr> m_pendingLines;
    std::vector<CStr> m_postedMessages;
    bool m_boxShowing = false;
};
