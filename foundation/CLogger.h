#pragma once
// The program's one logger: every user message becomes a line of the log
// file (UTF-16LE with a byte-order mark, beside the program, extension
// "LOG") and of the message log window, and is then shown by the window
// service. Before Open, messages are queued and questions answered
// automatically.

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

namespace plat { class Window; }

// What the logger uses of the message log window service.
class CLogUIInterface {
public:
    virtual ~CLogUIInterface() = default;
    virtual CFileSpec GetLogFileSpec() const = 0;
    virtual uint64_t GetLogSizeLimit() const = 0;
    virtual void AddLogLine(const CStr& text) = 0;
    virtual void ShowLogWindow(bool show) = 0;
    virtual int ShowMessage(const CStr& text, int kind, plat::Window* owner, int style) = 0;
    // An open message window showing the old text shows the new one from
    // now on; false when no window shows the old text.
    virtual bool UpdateMessage(const CStr& oldText, const CStr& newText) = 0;

    // The owner that stands for the desktop window (no main window).
    static plat::Window* Desktop();
};

class CLogger {
public:
    struct QueuedMessage {
        CStr text;
        int kind = 0;
    };

    CLogger();
    ~CLogger();
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    // The process-wide logger.
    static CLogger& Get();

    bool Open();
    int Report(const CStr& text, int kind, plat::Window* owner, int style);
    void WriteLine(const CStr& text);
    int OpenFile();
    void CloseFile();

    bool IsLogging() const { return m_logging; }
    bool HasWindowService() const { return m_windowService != nullptr; }
    CLogUIInterface* GetWindowService() const { return m_windowService.get(); }
    const std::vector<QueuedMessage>& GetQueue() const { return m_queue; }
    // How many errors were reported so far.
    uint64_t GetErrorCount() const { return m_errorCount; }
    // A full disk is told once for each file system: true when one was told
    // for the file system of this path (a full-disk code, ENOSPC or EDQUOT)
    // and no room was made there since; otherwise this one is noted as told.
    bool IsFullDiskToldBefore(int code, const std::string& path);

    // Seams. The window service is made by the application's factory (the
    // message log window service of the shell); the main window is asked
    // through the provider.
    using WindowServiceFactory =
        std::function<std::unique_ptr<CLogUIInterface>(const CFileSpec& log, const CFileSpec& profile)>;
    static void SetWindowServiceFactory(WindowServiceFactory factory);
    using MainWindowProvider = std::function<plat::Window*()>;
    static void SetMainWindowProvider(MainWindowProvider provider);
    static plat::Window* MainWindow();

    // Tests: back to the early state (queue emptied, no window service).
    void Reset();
    // Tests: how a converted or cut copy is put in place of the log (by
    // default plat::ReplaceFile); null goes back to the default.
    using FileReplacer = std::function<bool(const std::string& from, const std::string& to)>;
    static void SetFileReplacerForTesting(FileReplacer replacer);

    static constexpr uint64_t CutMargin = 50000;

private:
    bool WriteUnits(std::fstream& stream, std::u16string_view units);
    int ConvertNarrowLog(const std::string& path);
    int CutLog(const std::string& path, uint64_t size, uint64_t limit);
    int Reopen(const std::string& path);
    // Puts the copy in place of the log; the log stays as it was when that
    // fails, and the copy is removed.
    static bool PutInPlace(const std::string& temp, const std::string& path);

    std::fstream m_stream;
    bool m_logging = false;
    std::unique_ptr<CLogUIInterface> m_windowService;
    std::vector<QueuedMessage> m_queue;
    uint64_t m_errorCount = 0;
    // The file systems (devices) a full disk was told for, with the bytes
    // free there then.
    std::map<uint64_t, uint64_t> m_fullDisksTold;
};
