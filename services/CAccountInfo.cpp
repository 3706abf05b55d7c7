/*
 * Finds out who runs the program, derives a rights level from group membership and keeps the
 * application account's password from expiring. Logon reads the account file through the backend,
 * stores the texts and the level in the one CAccountInfo object and starts the timer; the rights
 * functions at the end just read that state. When the timer fires, the file is read again and the
 * password replaced if it is about to expire. Passwords are held in local values and wiped after
 * use, never in the object. Logon or SetAccountInfo must run first, since until then the level is
 * LevelNone.
 */
#include "services/CAccountInfo.h"

#include <string.h>
#include <sys/random.h>

#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "services/CryptoLibrary.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/os/Accounts.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/window/MessageBox.h"

namespace {
// Numbers of the message texts. Most are used as format strings, so the arguments at each use must
// fit the text; the two logon texts share one call and both take the domain and then the user.
constexpr int kTextPasswordChanged = 3670;
constexpr int kTextDeveloperLogon = 3672;
constexpr int kTextAnalystLogon = 3673;
constexpr int kTextNoRights = 3693;
constexpr int kTextPasswordRefused = 3695;
constexpr int kTextAccountFileMissing = 3696;
constexpr int kTextNoRandom = 3704;
constexpr int kTextUserEmpty = 3706;
constexpr int kTextDeveloperLevel = 3708;
constexpr int kTextAnalystLevel = 3709;
constexpr int kTextNoName = 3710;

CStr ProgramName()
{
    std::string path = plat::ProgramPath();
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Just the last extension goes: "tool.v2.bin" becomes "tool.v2". A dot in first place is kept,
    // so ".tool" does not become an empty name.
    auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return CStr::FromUtf8(name);
}

// Overwrites a secret before the text lets it go.
void Wipe(CStr& text)
{
    // The cast reaches the text's own characters; clearing a copy would leave the secret in
    // memory. explicit_bzero is used because the compiler may not drop it, as it may a plain
    // memset before a release.
    std::u16string& t = const_cast<std::u16string&>(text.Text());
    explicit_bzero(t.data(), t.size() * sizeof(char16_t));
    text = CStr();
}
} // namespace

CStr CAccountBackend::MakePassword()
{
    // Printable ASCII without blank and quote characters; bytes at or above
    // the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789!#%+-.:=?@^_~";
    constexpr unsigned size = sizeof alphabet - 1;
    // The alphabet has 70 characters, so the limit is 256 - 46 = 210 and each character stands for
    // exactly three byte values. Changing the alphabet adjusts both constants.
    constexpr unsigned limit = 256 - 256 % size;
    std::u16string out;
    unsigned char bytes[64];
    while (out.size() < size_t(PasswordLength)) {
        // A short read counts as a failure too. The characters gathered so far are wiped and the
        // empty result tells CheckPasswordAge to leave the account alone.
        if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
            explicit_bzero(out.data(), out.size() * sizeof(char16_t));
            return CStr();
        }
        for (unsigned char b : bytes)
            if (b < limit && out.size() < size_t(PasswordLength))
                out += char16_t(alphabet[b % size]);
    }
    explicit_bzero(bytes, sizeof bytes);
    return CStr(out);
}

namespace {
// The buffer sizes of the six values read back (characters).
constexpr size_t kAccountBufferSizes[6] = {513, 256, 31, 100, 100, 260};
} // namespace

std::string CSystemAccountBackend::AccountFilePath() { return plat::ProgramFolder() + "auinfo.sec"; }

bool CSystemAccountBackend::AccountFileExists()
{
    return plat::FileExists(AccountFilePath()) && !plat::IsFolder(AccountFilePath());
}

bool CSystemAccountBackend::ReadAccountFile(SAccountFileValues* values)
{
    if (!values || !AccountFileExists())
        return false;
    std::vector<std::u16string> buffers;
    for (size_t size : kAccountBufferSizes)
        buffers.emplace_back(size, u'\0');
    // The pointers are taken after all buffers are in place, because a growing vector moves its
    // elements.
    char16_t* pointers[6];
    for (size_t i = 0; i < 6; ++i)
        pointers[i] = buffers[i].data();
    const std::u16string path = CStr::FromUtf8(AccountFilePath()).Text();
    int32_t error = 0;
    CryptoLibrary library;
    library.Load();
    library.Decrypt(path.c_str(), &pointers[0], &pointers[1], &pointers[2], &pointers[3], &pointers[4],
                    &pointers[5], &error);
    library.Free();
    // The values are filled in after success alone; on an error the caller's structure stays as it
    // was. The buffers start zeroed, so each text ends at its first zero.
    if (error == 0) {
        CStr* targets[6] = {&values->applicationUser, &values->password, &values->applicationDomain,
                            &values->developerGroup, &values->analystGroup, &values->repositoryFolder};
        for (size_t i = 0; i < 6; ++i)
            *targets[i] = CStr(buffers[i].c_str());
    }
    // The password buffer is wiped over its whole width.
    std::fill(buffers[1].begin(), buffers[1].end(), u'\0');
    return error == 0;
}

bool CSystemAccountBackend::WriteAccountFile(const SAccountFileValues& values)
{
    const std::u16string path = CStr::FromUtf8(AccountFilePath()).Text();
    int32_t error = 0;
    CryptoLibrary library;
    library.Load();
    // The path comes last here but first in Decrypt. Success needs both a non-zero result and an
    // error of 0.
    const int32_t written = library.Encrypt(values.applicationUser.c_str(), values.password.c_str(),
                                            values.applicationDomain.c_str(), values.developerGroup.c_str(),
                                            values.analystGroup.c_str(), values.repositoryFolder.c_str(),
                                            path.c_str(), &error);
    library.Free();
    return written != 0 && error == 0;
}

CStr CSystemAccountBackend::LoggedInUser() { return CStr::FromUtf8(plat::ProcessOwnerName()); }
CStr CSystemAccountBackend::LoggedInDomain() { return CStr::FromUtf8(plat::HostName()); }

std::vector<CStr> CSystemAccountBackend::GroupMembers(const CStr& group)
{
    std::vector<CStr> out;
    for (const std::string& m : plat::GroupMembers(group.ToUtf8()))
        out.push_back(CStr::FromUtf8(m));
    return out;
}

// --- CAccountInfo --------------------------------------------------------------

CAccountInfo::CAccountInfo() : m_programName(ProgramName()) { m_dailyTimer.SetHandler(this); }

CAccountInfo::~CAccountInfo()
{
    // The timer holds a plain pointer to this object, so it is stopped and detached before the
    // members go.
    m_dailyTimer.Stop();
    m_dailyTimer.SetHandler(nullptr);
}

CAccountInfo& CAccountInfo::Get()
{
    static CAccountInfo info;
    return info;
}

void CAccountInfo::SetBackend(std::unique_ptr<CAccountBackend> backend) { m_backend = std::move(backend); }

CAccountBackend& CAccountInfo::Backend()
{
    // The system backend is created on first use. That is why a null given to SetBackend restores
    // it, and why replacing the backend ends any reference obtained here.
    if (!m_backend)
        m_backend = std::make_unique<CSystemAccountBackend>();
    return *m_backend;
}

bool CAccountInfo::IsMember(const CStr& group) const
{
    // An empty group name, as after a missing account file, grants nothing. The cast below is
    // needed because Backend may have to create the backend.
    if (group.IsEmpty() || m_loggedInUser.IsEmpty())
        return false;
    auto* self = const_cast<CAccountInfo*>(this);
    for (const CStr& member : self->Backend().GroupMembers(group))
        if (member.Text() == m_loggedInUser.Text()) // exact: case counts
            return true;
    return false;
}

void CAccountInfo::SetAccountInfo(const CStr& loggedInUser, const CStr& loggedInDomain, const CStr& applicationUser,
                                  const CStr& applicationDomain, const CStr& developerGroup, const CStr& analystGroup,
                                  const CStr& repositoryFolder)
{
    m_loggedInUser = loggedInUser;
    m_loggedInDomain = loggedInDomain;
    m_applicationUser = applicationUser;
    m_applicationDomain = applicationDomain;
    m_developerGroup = developerGroup;
    m_analystGroup = analystGroup;
    m_repositoryFolder = repositoryFolder;
    // The user must be stored before this, since IsMember compares against m_loggedInUser.
    // Membership in exactly one group gives a level; a user in both groups gets LevelNone, just
    // like a user in neither.
    const bool d = IsMember(m_developerGroup);
    const bool a = IsMember(m_analystGroup);
    m_level = (d && !a) ? LevelDeveloper : (a && !d) ? LevelAnalyst : LevelNone;
    m_dailyTimer.Start(DailyCheckMs);
}

bool CAccountInfo::Logon()
{
    CAccountBackend& backend = Backend();
    SAccountFileValues file;
    // The result is not needed: without a readable file the group names stay empty, the level
    // becomes LevelNone and the logon is refused below.
    if (backend.AccountFileExists())
        backend.ReadAccountFile(&file);
    CStr folder = file.repositoryFolder;
    // An empty folder falls back to the program folder, from the defaults when they exist, else
    // from the platform.
    if (folder.IsEmpty()) {
        if (CDefaults* d = CDefaults::Get())
            folder = d->GetProgramFolder();
        else
            folder = CStr::FromUtf8(plat::ProgramFolder());
    }
    SetAccountInfo(backend.LoggedInUser(), backend.LoggedInDomain(), file.applicationUser, file.applicationDomain,
                   file.developerGroup, file.analystGroup, folder);
    Wipe(file.password);
    // The log is opened before the level is judged, so that a refusal as well as a logon can go to
    // it; ShowAccountMessage chooses its output by whether logging is on.
    CUserMessage::OpenLog();
    if (m_level == LevelNone) {
        ShowAccountMessage(CStr(wformat(CStr(kTextNoRights)) % m_loggedInUser));
        return false;
    }
    CUserMessage().Log(CStr(wformat(CStr(m_level == LevelDeveloper ? kTextDeveloperLogon : kTextAnalystLogon)) %
                            m_loggedInDomain % m_loggedInUser));
    return true;
}

void CAccountInfo::CheckLoggedInUser()
{
    if (m_loggedInUser.IsEmpty() || m_loggedInDomain.IsEmpty())
        ShowAccountMessage(CStr(kTextUserEmpty));
}

bool CAccountInfo::CheckPasswordAge(const CStr& user, const CStr& oldPassword, const CStr& domain)
{
    CAccountBackend& backend = Backend();
    std::optional<int64_t> left = backend.PasswordExpiresIn(domain, user);
    // An unknown expiry means no change, which is the system backend's answer each time. The
    // margin is two days plus one second, so exactly 172800 seconds left still leads to a change,
    // while 172801 does not.
    if (!left || *left >= PasswordChangeMargin)
        return false;
    CStr fresh = backend.MakePassword();
    if (fresh.IsEmpty()) {
        ShowAccountMessage(CStr(kTextNoRandom));
        return false;
    }
    // The new password is stored, and read back, before the account changes:
    // a password that only the account knows would lock the program out.
    SAccountFileValues values{user, fresh, domain, m_developerGroup, m_analystGroup, m_repositoryFolder};
    SAccountFileValues check;
    // The steps run in this order and stop at the first failure. Both password and user must match
    // what was written, otherwise the account is not touched.
    bool stored = backend.WriteAccountFile(values) && backend.ReadAccountFile(&check) &&
                  check.password.Text() == fresh.Text() && check.applicationUser.Text() == user.Text();
    Wipe(check.password);
    if (!stored || !backend.ChangePassword(domain, user, oldPassword, fresh)) {
        // Reached with stored true when the account refused the change: the file already holds the
        // new password, so the old one is written back to match the account again.
        if (stored) {
            values.password = oldPassword; // the account keeps the old one
            backend.WriteAccountFile(values);
        }
        Wipe(values.password);
        Wipe(fresh);
        ShowAccountMessage(CStr(wformat(CStr(kTextPasswordRefused)) % user));
        return false;
    }
    Wipe(values.password);
    Wipe(fresh);
    ShowAccountMessage(CStr(wformat(CStr(kTextPasswordChanged)) % user));
    return true;
}

void CAccountInfo::OnTimeOut()
{
    CAccountBackend& backend = Backend();
    if (!backend.AccountFileExists()) {
        ShowAccountMessage(CStr(wformat(CStr(kTextAccountFileMissing)) % m_applicationUser));
        return;
    }
    SAccountFileValues file;
    // The old password comes from the file each time because the object does not keep it. If the
    // file cannot be read, nothing is changed.
    if (backend.ReadAccountFile(&file))
        CheckPasswordAge(m_applicationUser, file.password, m_applicationDomain);
    Wipe(file.password);
}

void CAccountInfo::ResetForTesting()
{
    m_dailyTimer.Stop();
    m_loggedInUser = m_loggedInDomain = m_applicationUser = m_applicationDomain = CStr();
    m_developerGroup = m_analystGroup = m_repositoryFolder = CStr();
    m_level = LevelNone;
    // The next call of Backend creates the system backend again. The program name is kept, as it
    // does not depend on the logon.
    m_backend.reset();
}

// --- rights --------------------------------------------------------------------

bool IsFullRightsUser()
{
    // Without the option the level is not looked at, so everyone has full rights even before a
    // logon. The other functions here go by the level alone.
    return !COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) ||
           CAccountInfo::Get().GetLevel() == CAccountInfo::LevelDeveloper;
}

bool IsAnalystUser() { return CAccountInfo::Get().GetLevel() == CAccountInfo::LevelAnalyst; }
bool IsDeveloperUser() { return CAccountInfo::Get().GetLevel() == CAccountInfo::LevelDeveloper; }

bool MayChangeSubset(uint16_t subsetId)
{
    // Subset 300 is open to every level; any other needs the developer level.
    return CAccountInfo::Get().GetLevel() == CAccountInfo::LevelDeveloper || subsetId == 300;
}

CStr GetRepositoryFolder() { return CAccountInfo::Get().GetRepositoryFolder(); }

CStr GetUserLevelText()
{
    const CAccountInfo& info = CAccountInfo::Get();
    switch (info.GetLevel()) {
    case CAccountInfo::LevelDeveloper: return CStr(wformat(CStr(kTextDeveloperLevel)) % info.GetLoggedInUser());
    case CAccountInfo::LevelAnalyst: return CStr(wformat(CStr(kTextAnalystLevel)) % info.GetLoggedInUser());
    // Without a level the bare user name is shown, or a fixed text when there is no name either.
    default: return info.GetLoggedInUser().IsEmpty() ? CStr(kTextNoName) : info.GetLoggedInUser();
    }
}

void ShowAccountMessage(const CStr& text)
{
    // Messages can come before the log is open or without an application object; then a box
    // appears, with an empty caption if there is no application to name.
    if (CUserMessage::IsLogging()) {
        CUserMessage().Error(text);
        return;
    }
    plat::MessageBoxRequest box;
    box.text = text.Text();
    box.caption = CStr::FromUtf8(plat::Application::Instance() ? plat::Application::Instance()->Name() : "").Text();
    box.buttons = plat::MsgButtons::Ok;
    box.icon = plat::MsgIcon::Exclamation;
    plat::ShowMessageBox(box);
}
