#pragma once
// User accounts: the person who runs the program, and their rights, which
// follow from membership in two system groups: a developer group (level 1,
// full rights) and an analyst group (level 0, restricted). Level 2 means no
// rights. The service is in force only with program switch 8, which the
// application sets when it uses accounts; otherwise everyone has full
// rights.
//
// Who the user is and which groups exist is asked of a backend: on Linux
// the process owner and the system's groups. The account file keeps the
// group names, the repository folder and the application account with its
// password; the backend stores and reads it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"

// The values of the account file, in their stored order.
struct SAccountFileValues {
    CStr applicationUser;
    CStr password;
    CStr applicationDomain;
    CStr developerGroup;
    CStr analystGroup;
    CStr repositoryFolder;
};

class CAccountBackend {
public:
    virtual ~CAccountBackend() = default;
    // The user who runs the program and that user's domain (the machine).
    virtual CStr LoggedInUser() = 0;
    virtual CStr LoggedInDomain() = 0;
    // The user names of a group (empty for an unknown group).
    virtual std::vector<CStr> GroupMembers(const CStr& group) = 0;
    // The account file; false when it is missing or cannot be read/written.
    virtual bool AccountFileExists() = 0;
    virtual bool ReadAccountFile(SAccountFileValues* values) = 0;
    virtual bool WriteAccountFile(const SAccountFileValues& values) = 0;
    // Seconds until the account's password expires; empty when unknown.
    virtual std::optional<int64_t> PasswordExpiresIn(const CStr& domain, const CStr& user) = 0;
    virtual bool ChangePassword(const CStr& domain, const CStr& user, const CStr& oldPassword,
                                const CStr& newPassword) = 0;
    // A new password: printable, PasswordLength characters, from a
    // cryptographic random source; empty when no random bytes are to be had.
    virtual CStr MakePassword();
    static constexpr int PasswordLength = 20;
};

// The system's backend: process owner, host name, system groups; the
// account file "auinfo.sec" in the program folder, written and read by the
// cipher library; passwords of an application account do not expire on
// this platform.
class CSystemAccountBackend : public CAccountBackend {
public:
    CStr LoggedInUser() override;
    CStr LoggedInDomain() override;
    std::vector<CStr> GroupMembers(const CStr& group) override;
    bool AccountFileExists() override;
    bool ReadAccountFile(SAccountFileValues* values) override;
    bool WriteAccountFile(const SAccountFileValues& values) override;
    // "auinfo.sec" beside the program.
    static std::string AccountFilePath();
    std::optional<int64_t> PasswordExpiresIn(const CStr&, const CStr&) override { return std::nullopt; }
    bool ChangePassword(const CStr&, const CStr&, const CStr&, const CStr&) override { return false; }
};

class CAccountInfo : public CTimeOneShotEvH {
public:
    enum : int { LevelAnalyst = 0, LevelDeveloper = 1, LevelNone = 2 };
    static constexpr int DailyCheckMs = 86400000;
    static constexpr int64_t PasswordChangeMargin = 172801; // seconds

    CAccountInfo();
    ~CAccountInfo() override;

    // The one account object of the process.
    static CAccountInfo& Get();

    // The backend (the system's unless a test sets its own; null restores it).
    void SetBackend(std::unique_ptr<CAccountBackend> backend);
    CAccountBackend& Backend();

    // Start-up logon: who runs the program and with which rights. False
    // (after text 3693) when the user has no rights; start-up then ends.
    bool Logon();
    // After a successful logon: text 3706 when the user or domain is empty.
    void CheckLoggedInUser();
    // Stores the seven texts, evaluates the level and (re)starts the daily
    // password check.
    void SetAccountInfo(const CStr& loggedInUser, const CStr& loggedInDomain, const CStr& applicationUser,
                        const CStr& applicationDomain, const CStr& developerGroup, const CStr& analystGroup,
                        const CStr& repositoryFolder);
    // The daily check: replaces the application account's password when it
    // expires within two days. Answers whether the password was changed.
    bool CheckPasswordAge(const CStr& user, const CStr& oldPassword, const CStr& domain);
    void OnTimeOut() override;

    int GetLevel() const { return m_level; }
    const CStr& GetLoggedInUser() const { return m_loggedInUser; }
    const CStr& GetLoggedInDomain() const { return m_loggedInDomain; }
    const CStr& GetRepositoryFolder() const { return m_repositoryFolder; }
    const CStr& GetDeveloperGroup() const { return m_developerGroup; }
    const CStr& GetAnalystGroup() const { return m_analystGroup; }
    bool IsDailyCheckRunning() const { return m_dailyTimer.IsRunning(); }

    // Tests: back to the state of static initialisation.
    void ResetForTesting();

private:
    bool IsMember(const CStr& group) const;

    CStr m_loggedInUser;
    CStr m_loggedInDomain;
    CStr m_applicationUser;
    CStr m_applicationDomain;
    CStr m_developerGroup;
    CStr m_analystGroup;
    CStr m_repositoryFolder;
    CStr m_programName;
    int m_level = LevelNone;
    CTimeOneShot m_dailyTimer;
    std::unique_ptr<CAccountBackend> m_backend;
};

// Rights of the current user.
bool IsFullRightsUser();
bool IsAnalystUser();
bool IsDeveloperUser();
bool MayChangeSubset(uint16_t subsetId);
CStr GetRepositoryFolder();
CStr GetUserLevelText();
// Shows a message of the account service: an error once the log is open,
// else a warning box over the desktop.
void ShowAccountMessage(const CStr& text);
