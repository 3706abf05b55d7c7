#pragma once
// The display side of the program log: the message log window (made on
// first demand, lines kept until then), notes and warnings in modeless
// message windows, errors and questions in message boxes, and the log
// file with its size limit.
//
// The log window and the message windows are reached through small
// interfaces. The program's start-up (app/) sets their makers: the message
// log frame (CErrorLogFrame) in the main window and the posted message
// dialog (CMessagePost).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CLogger.h"

namespace plat { struct MessageBoxRequest; enum class MsgAnswer; }

class CLogUI : public CLogUIInterface {
public:
    // The message log window as the service drives it.
    class LogWindow {
    public:
        virtual ~LogWindow() = default;
        // Adds a line to the window's view (dropped when the view is gone).
        virtual void AddLogLine(const CStr& line) = 0;
        virtual void ShowLog(bool show) = 0;
        // False once the window itself is gone.
        virtual bool Exists() const { return true; }
    };
    // An open message window as the service lists it.
    class PostedWindow {
    public:
        virtual ~PostedWindow() = default;
        virtual CStr GetShownText() const = 0;
        // The window shows this text from now on.
        virtual void ShowText(const CStr& text) = 0;
        // The service is going: forget it and close.
        virtual void CloseForService() = 0;
    };

    // Makes the (hidden) log window; nullptr when it cannot be made.
    using LogWindowFactory = std::function<std::unique_ptr<LogWindow>()>;
    // Opens a modeless message window (template 1071 for style 1, 1072 for
    // style 0, the text in static 1007) that registers itself with
    // RegisterPostedMessage and leaves with RemovePostedMessage.
    using PostedMessageFactory = std::function<void(const CStr& text, CLogUI& service, int style)>;
    // Shows a message box and answers the button; the platform's message
    // box by default.
    using MessageBoxFunction = std::function<plat::MsgAnswer(const plat::MessageBoxRequest&)>;

    // The program's windows, set by its start-up: the message log frame in
    // the main window and the posted message dialog. The start-up ends
    // naming a maker left unset; without one (a test program that does not
    // start) the log lines wait for a window and notes stay in the log.
    static void SetProgramLogWindow(LogWindowFactory factory);
    static void SetProgramPostedMessage(PostedMessageFactory factory);
    // The setters above whose maker is not set, for the start-up's check.
    static std::vector<std::string> UnsetProgramWindows();

    // Windows of a test's own instead of the program's (null: the
    // program's again).
    static void SetLogWindowFactory(LogWindowFactory factory);
    static void SetPostedMessageFactory(PostedMessageFactory factory);
    static void SetMessageBoxFunction(MessageBoxFunction function);

    CLogUI(const CFileSpec& logFile, const CFileSpec& profileFile);
    // Closes every open message window.
    ~CLogUI() override;

    CFileSpec GetLogFileSpec() const override { return m_logFile; }
    uint64_t GetLogSizeLimit() const override { return m_sizeLimit; }
    void AddLogLine(const CStr& text) override;
    void ShowLogWindow(bool show) override;
    int ShowMessage(const CStr& text, int kind, plat::Window* owner, int style) override;
    // The first open message window showing the old text shows the new one
    // from now on; false when no window shows the old text.
    bool UpdateMessage(const CStr& oldText, const CStr& newText) override;

    // Each window is listed once.
    void RegisterPostedMessage(PostedWindow* window);
    void RemovePostedMessage(PostedWindow* window);
    bool IsPostedMessageOpen(const CStr& text) const;
    const std::vector<PostedWindow*>& GetPostedMessages() const { return m_postedMessages; }
    const std::deque<CStr>& GetPendingLines() const { return m_pendingLines; }
    bool HasLogWindow() const { return m_logWindow && m_logWindow->Exists(); }
    LogWindow* GetLogWindow() const { return HasLogWindow() ? m_logWindow.get() : nullptr; }

    static constexpr int MaxPendingLines = 100;

private:
    CFileSpec m_logFile;
    uint64_t m_sizeLimit = 400 * 1024;
    std::unique_ptr<LogWindow> m_logWindow;
    std::deque<CStr> m_pendingLines;
    std::vector<PostedWindow*> m_postedMessages;
    bool m_boxShowing = false;
};
