#pragma once
// CUserMessage: the one way to log and to tell or ask the user. Kinds:
// 0 log entry, 1 note, 2 warning, 3 error, 4 yes/no, 5 yes/no/cancel,
// 6 OK/cancel. Answers: 0 yes or OK, 1 no, 2 cancel, 3 no answer yet.

#include "foundation/CStr.h"

namespace plat { class Window; }
class CFileSpec;

class CUserMessage {
public:
    enum Kind { KindLog = 0, KindNote, KindWarning, KindError, KindYesNo, KindYesNoCancel, KindOkCancel };
    enum Answer { AnswerYes = 0, AnswerNo = 1, AnswerCancel = 2, AnswerNone = 3 };

    CUserMessage() = default;

    void Log(const CStr& text);
    void Note(const CStr& text, int style = 1);
    void NoteById(int textId, int style = 1);
    void Warning(const CStr& text, int style = 1);
    void Error(const CStr& text, plat::Window* owner = nullptr);
    void ErrorById(int textId, plat::Window* owner = nullptr);
    int FileError(int code, const CStr& path);
    int FileErrorForSpec(int code, const CFileSpec& fileSpec);
    // A write of the file failed: the user is told so once, with the cause
    // (code: a system error number or a container code; none when 0),
    // unless an error was reported since the count errorsBefore
    // (ErrorsReported before the write): then the write has told it.
    void WriteFailed(const CStr& path, int code, uint64_t errorsBefore);
    static uint64_t ErrorsReported();
    int AskYesNo(const CStr& text, plat::Window* owner = nullptr);
    int AskYesNoById(int textId, plat::Window* owner = nullptr);
    int AskYesNoCancel(const CStr& text, plat::Window* owner = nullptr);
    int AskOkCancel(const CStr& text, plat::Window* owner = nullptr);
    // Operation keys of ReportSocketError.
    enum SocketOp { OpBind = 1, OpCloseSocket = 2, OpConnect = 3, OpIoctlSocket = 4, OpRecv = 6, OpSend = 7,
                    OpSendTo = 8, OpSetSockOpt = 10, OpSocket = 11, OpAsyncSelect = 13 };
    void ReportSocketError(int code, int operationKey);

    bool IsYes() const { return m_answer == AnswerYes; }
    bool IsNo() const { return m_answer == AnswerNo; }
    bool IsCancel() const { return m_answer == AnswerCancel; }
    int GetAnswer() const { return m_answer; }

    static bool IsLogging();
    static bool OpenLog();
    static void ShowLogWindow(bool show);

private:
    int Ask(CStr text, int kind, plat::Window* owner);
    int m_answer = AnswerNone;
};

// The system's text for an error code (Winsock-style socket codes and C
// run-time error numbers): text 3151 with the code and the message, or empty
// when the system has no text for the code.
CStr SystemErrorText(int code);
CStr SocketErrorText(int code);

// The socket operation names by key (0 to 14); empty for another key.
CStr SocketOperationName(int key);
