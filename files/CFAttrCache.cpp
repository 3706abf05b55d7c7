/*
 * Lists the files of one folder with their attributes without opening files that have not changed,
 * by keeping the attributes in an SQLite database outside the folder. m_entries is the working
 * copy: Load fills it from the database, Refresh brings it in line with the files on disk, and
 * ListFiles runs both before it filters the entries into rows. WriteEntry replaces what is stored
 * for a file in one transaction. The connection is opened for an operation and closed after it,
 * and WriteEntry expects its caller to have opened it. When the folder or the database cannot be
 * used, m_usable is 0 and listings and updates do nothing.
 */
#include "files/CFAttrCache.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "files/CSubsetFile.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"

namespace {
constexpr int kTextManyReReads = 1395;
constexpr int kTextCacheDatabase = 2492;
// Step waits 100 ms before each retry, so a locked database can hold the calling thread for about
// 50 seconds.
constexpr int kBusyRetries = 500;

const char* const kCreateAttributes =
    "CREATE TABLE Attributes (FileName VARCHAR NOT NULL, AttributeID INTEGER, Value VARCHAR,   PRIMARY "
    "KEY(FileName, AttributeID))";
const char* const kCreateLastModified =
    "CREATE TABLE LastModified (FileName VARCHAR NOT NULL, TimeStamp INTEGER,  PRIMARY KEY(FileName, TimeStamp))";
// What the file was when its row was written, finer than its last-write
// second: a file changed or put in its place within that second is read
// again after a restart too. A database of an older version gets the table
// at its next use; one without it only lacks the finer check.
const char* const kCreateFileStamps =
    "CREATE TABLE FileStamps (FileName VARCHAR NOT NULL PRIMARY KEY, Device INTEGER, Inode INTEGER, Size INTEGER, "
    "ModifiedNs INTEGER)";

// One function shared by all caches. While it is empty, Refresh asks the user through CUserMessage
// instead.
CFAttrCache::ReReadQuestion& ReReadQuestionHook()
{
    static CFAttrCache::ReReadQuestion question;
    return question;
}

// Apostrophes are kept as asterisks in the database.
std::u16string StoredNameOf(const CStr& name)
{
    std::u16string t = name.Text();
    for (char16_t& c : t)
        if (c == u'\'')
            c = u'*';
    return t;
}

// Reverses StoredNameOf: "it's" is stored as "it*s" and comes back as "it's". A null column gives
// an empty name.
CStr NameFromStored(const char16_t* stored)
{
    std::u16string t = stored ? stored : u"";
    for (char16_t& c : t)
        if (c == u'*')
            c = u'\'';
    return CStr(t);
}

} // namespace

// One file per folder, named by a hash of the folder's full path (FNV-1a,
// 64 bits), so that listing a folder writes nothing into it.
std::string CFAttrCache::DatabasePathOf(const CStr& folder)
{
    // Resolving links and relative parts gives different spellings of one folder the same
    // database. When that fails, the path is hashed as it was given.
    std::error_code ec;
    std::string path = std::filesystem::weakly_canonical(folder.ToUtf8(), ec).string();
    if (ec || path.empty())
        path = folder.ToUtf8();
    // "/data/" and "/data" must hash alike; the size check keeps the root "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, the extension and the terminator take 21 characters.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.db3", static_cast<unsigned long long>(hash));
    std::string base = plat::UserCacheFolder();
    if (base.empty())
        base = plat::TempFolder();
    return base + CacheSubfolder + name;
}

namespace {

// A real asterisk in a name would come back from the database as an apostrophe and point to
// another file, so such names are kept out of the cache.
bool NameHoldsAsterisk(const CStr& name) { return name.Text().find(u'*') != std::u16string::npos; }

// Changes a to z alone; accented and other letters still differ by case.
std::u16string UpperName(const std::u16string& name)
{
    std::u16string t = name;
    for (char16_t& c : t)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return t;
}

// A prepared statement that finalises itself.
struct CacheStatement {
    sqlite3_stmt* statement = nullptr;
    ~CacheStatement()
    {
        if (statement)
            sqlite3_finalize(statement);
    }
};
} // namespace

CFAttrCache::CFAttrCache(CFileManager& manager, const CFileSpec& fspec, const std::vector<FileAttrValue>& families)
    : m_manager(manager), m_folder(fspec.GetFolderPath()), m_families(families)
{
    // The path is set even if the folder turns out to be missing, but no database is created in
    // that case.
    m_database = CFileSpec(CStr::FromUtf8(DatabasePathOf(m_folder)));
    if (!CFileSpec(m_folder).FolderExists() && !plat::IsFolder(m_folder.ToUtf8())) {
        m_usable = 0;
        return;
    }
    std::error_code ec;
    // SQLite does not create missing folders. A failure here needs no check of its own, because
    // opening the database then fails in CheckTables.
    std::filesystem::create_directories(std::filesystem::path(m_database.GetNativePath()).parent_path(), ec);
    if (!CheckTables()) {
        // The connection is closed before the file is removed. This object stays unusable; a later
        // one starts with a new database.
        CloseDatabase();
        m_usable = 0;
        plat::RemoveFile(m_database.GetNativePath()); // replaced on the next use
        return;
    }
    // The connection the check opened reads the stored rows.
    m_usable = Load() == 0 ? 1 : 0;
    // Load closes the connection itself on its normal path; this covers the paths that return
    // earlier.
    CloseDatabase();
}

CFAttrCache::~CFAttrCache() { CloseDatabase(); }

// Takes effect for all caches of the process, not just one; an empty function brings the user's
// question back.
void CFAttrCache::SetReReadQuestionForTesting(ReReadQuestion question) { ReReadQuestionHook() = std::move(question); }

bool CFAttrCache::SameFolder(const CFileSpec& fspec) const { return fspec.GetFolderPath() == m_folder; }

CFileSpec CFAttrCache::FileInFolder(const CStr& name) const
{
    CFileSpec fspec;
    fspec.SetFolder(m_folder);
    fspec.SetFileName(name);
    return fspec;
}

bool CFAttrCache::OpenDatabase()
{
    CloseDatabase();
    ++m_databaseOpens;
    const std::u16string path = m_database.GetFullPath().Text();
    // SQLite usually hands out a handle even when opening fails. It carries the error text and
    // still has to be closed, so the message is read before CloseDatabase.
    if (sqlite3_open16(path.c_str(), &m_db) != SQLITE_OK) {
        const char16_t* message = m_db ? static_cast<const char16_t*>(sqlite3_errmsg16(m_db)) : u"";
        CUserMessage().Note(CStr(wformat(CStr(kTextCacheDatabase)) % m_database.GetFullPath() % CStr(message)));
        CloseDatabase();
        return false;
    }
    // Both settings trade protection against a power failure for speed, which suits data that can
    // be read from the files again. Their results are ignored because the cache works without
    // them.
    sqlite3_exec(m_db, "PRAGMA journal_mode = TRUNCATE", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return true;
}

void CFAttrCache::CloseDatabase()
{
    // A statement still alive in the caller (finalised when it leaves its
    // scope) would make a plain close fail and keep the connection open for
    // good; this close completes once the last statement is finalised.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Row and done are successes of a step, not errors. The text comes from the connection's latest
// call, so Check has to follow directly on the call it judges.
bool CFAttrCache::Check(int result)
{
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return true;
    const char16_t* message = m_db ? static_cast<const char16_t*>(sqlite3_errmsg16(m_db)) : u"";
    CUserMessage().Log(CStr(wformat(CStr(kTextCacheDatabase)) % m_database.GetFullPath() % CStr(message)));
    return false;
}

// Returns the plain SQLite result, so that a caller can tell a row from the end. Other programs or
// windows may hold the lock; the statement is reset and run again until it gets through or the
// retries are used up.
int CFAttrCache::Step(sqlite3_stmt* statement)
{
    if (!m_db || !statement)
        return SQLITE_ERROR;
    int result = sqlite3_step(statement);
    for (int tries = 0; result == SQLITE_BUSY && tries < kBusyRetries; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_reset(statement);
        result = sqlite3_step(statement);
    }
    return result;
}

// Runs a single statement and steps it once, which is enough for the table creation and
// transaction commands used here.
bool CFAttrCache::Exec(const char* sql)
{
    if (!m_db)
        return false;
    CacheStatement s;
    if (!Check(sqlite3_prepare_v2(m_db, sql, -1, &s.statement, nullptr)))
        return false;
    return Check(Step(s.statement));
}

bool CFAttrCache::TableExists(const char* table)
{
    CacheStatement s;
    if (!m_db
        || sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master where type='table' AND name=?", -1, &s.statement,
                              nullptr) != SQLITE_OK)
        return false;
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the name must outlive the
    // statement. The callers pass literals.
    sqlite3_bind_text(s.statement, 1, table, -1, SQLITE_STATIC);
    return Step(s.statement) == SQLITE_ROW;
}

bool CFAttrCache::CheckTables()
{
    if (!OpenDatabase())
        return false;
    // Attributes and LastModified are required and are created when absent. FileStamps is
    // optional: without it m_stampsTable is false and the stamp methods do nothing.
    const bool attributes = TableExists("Attributes");
    const bool modified = TableExists("LastModified");
    if (!attributes && !Exec(kCreateAttributes))
        return false;
    if (!modified && !Exec(kCreateLastModified))
        return false;
    m_stampsTable = TableExists("FileStamps") || (Exec(kCreateFileStamps) && TableExists("FileStamps"));
    // A file that is no database fails the check above as well.
    // Left open for the stored rows to be read.
    return TableExists("Attributes") && TableExists("LastModified");
}

// The statement takes the name as its one parameter, already in stored form with asterisks.
// Deleting no rows counts as success.
bool CFAttrCache::DeleteRowsOf(const char* sql, const CStr& storedName)
{
    CacheStatement s;
    if (!Check(sqlite3_prepare_v2(m_db, sql, -1, &s.statement, nullptr)))
        return false;
    const std::u16string name = storedName.Text();
    // The length is in bytes, two for each UTF-16 unit.
    Check(sqlite3_bind_text16(s.statement, 1, name.c_str(), int(name.size() * 2), SQLITE_TRANSIENT));
    return Check(Step(s.statement));
}

// The folder's last write time to the nanosecond: a file made or deleted
// within the same second still counts as a change.
int64_t CFAttrCache::FolderTime() const
{
    // Gives 0 for a missing folder or an unreadable time. Load takes 0 as "not loaded yet" and
    // reads the database again.
    const CFileSpec folder(m_folder);
    return folder.FolderExists() ? plat::LastWriteTimeNs(folder.GetFolderPath().ToUtf8()).value_or(0) : 0;
}

int CFAttrCache::Load()
{
    // Taken before the rows are read, so a file added or deleted meanwhile makes the folder time
    // differ at the next Load. Writing into an existing file usually leaves the folder's time
    // alone, which is why Refresh checks the files themselves.
    const int64_t folderTime = FolderTime();
    if (m_folderTime != 0 && folderTime == m_folderTime)
        return 0;
    // What this program saw of each file when it read its attributes stays
    // with the rows read again as they were.
    std::map<std::u16string, FileAttrEntry> seen;
    seen.swap(m_entries);
    if (!m_db && !OpenDatabase())
        return 5;
    CacheStatement s;
    // The order keeps the rows of a file together, as the loop below needs. A file with rows in
    // just one of the two tables does not appear in the join.
    if (!Check(sqlite3_prepare16_v2(m_db,
                                    u"SELECT Attributes.FileName, Attributes.AttributeID, Attributes.Value, "
                                    u"LastModified.TimeStamp FROM Attributes, LastModified WHERE Attributes.FileName = "
                                    u"LastModified.FileName ORDER BY Attributes.FileName;",
                                    -1, &s.statement, nullptr))) {
        CloseDatabase();
        return 5;
    }
    std::vector<CStr> gone;
    FileAttrEntry building;
    bool haveEntry = false, exists = false;
    // Closes the group being built. For rows a, a, b it stores a when b begins, and the call after
    // the loop stores b; the very first call finds nothing to store.
    auto finish = [&] {
        if (!haveEntry)
            return;
        if (exists)
            m_entries[building.fileName.Text()] = building;
        else
            gone.push_back(building.fileName);
    };
    while (Step(s.statement) == SQLITE_ROW) {
        const CStr name =
            NameFromStored(static_cast<const char16_t*>(sqlite3_column_text16(s.statement, 0)));
        const int id = sqlite3_column_int(s.statement, 1);
        // Skipped before grouping, so a file whose sole row has this id gets no entry.
        if (id == 5)
            continue;
        if (!haveEntry || !(name == building.fileName)) {
            finish();
            building = FileAttrEntry();
            building.fileName = name;
            haveEntry = true;
            // The disk is asked once per file rather than once per attribute row.
            exists = FileInFolder(name).FileExists();
            building.lastWriteTime = exists ? int64_t(sqlite3_column_int(s.statement, 3)) : 0;
        }
        const auto* value = static_cast<const char16_t*>(sqlite3_column_text16(s.statement, 2));
        building.attributes.m_table.SetText(uint16_t(id), CStr(value ? value : u""));
    }
    finish();
    // Needs m_entries filled, since it attaches stamps to existing entries, and the connection
    // still open.
    LoadStamps();
    // Each deleted file has its own transaction, so a failure affects that file alone and is tried
    // again at a later load. Its LastModified row stays, but the join hides it and WriteEntry
    // replaces it if the file returns.
    for (const CStr& name : gone) {
        if (!Exec("BEGIN TRANSACTION"))
            continue;
        const bool deleted =
            DeleteRowsOf("DELETE FROM Attributes WHERE FileName = ?", CStr(StoredNameOf(name)));
        if (deleted && m_stampsTable)
            DeleteRowsOf("DELETE FROM FileStamps WHERE FileName = ?", CStr(StoredNameOf(name)));
        Exec(deleted ? "COMMIT" : "ROLLBACK");
    }
    CloseDatabase();
    // A stamp from the database wins. Otherwise the earlier one is kept if the write time is still
    // the same; with another time it would describe different contents.
    for (auto& [key, entry] : m_entries)
        if (const auto before = seen.find(key);
            !entry.stamp && before != seen.end() && before->second.lastWriteTime == entry.lastWriteTime)
            entry.stamp = before->second.stamp;
    // The rows just read stand until the folder changes; each listing's
    // refresh still compares every file's time with them.
    m_folderTime = folderTime;
    return 0;
}

// A failure here is not passed on: entries without a stamp are compared by write time in seconds.
void CFAttrCache::LoadStamps()
{
    if (!m_stampsTable)
        return;
    CacheStatement s;
    if (!Check(sqlite3_prepare_v2(m_db, "SELECT FileName, Device, Inode, Size, ModifiedNs FROM FileStamps", -1,
                                  &s.statement, nullptr)))
        return;
    while (Step(s.statement) == SQLITE_ROW) {
        const CStr name = NameFromStored(static_cast<const char16_t*>(sqlite3_column_text16(s.statement, 0)));
        auto it = m_entries.find(name.Text());
        if (it == m_entries.end())
            continue;
        plat::FileStamp stamp;
        // Device, inode and size are unsigned but SQLite integers are signed; the casts here and
        // in WriteStamp carry the value through unchanged.
        stamp.device = uint64_t(sqlite3_column_int64(s.statement, 1));
        stamp.inode = uint64_t(sqlite3_column_int64(s.statement, 2));
        stamp.size = uint64_t(sqlite3_column_int64(s.statement, 3));
        stamp.modifiedNs = sqlite3_column_int64(s.statement, 4);
        // (a stamp of another second than the row's is of another write)
        int64_t second = stamp.modifiedNs / 1'000'000'000;
        // Division rounds towards zero, but times before 1970 must round down: -1.5 s gives -1
        // with a remainder and is corrected to -2.
        if (stamp.modifiedNs < 0 && stamp.modifiedNs % 1'000'000'000 != 0)
            --second;
        if (second == it->second.lastWriteTime)
            it->second.stamp = stamp;
    }
}

// Runs inside the transaction of WriteEntry and takes the name in stored form. A missing table
// counts as success, so that it does not roll back the attributes.
bool CFAttrCache::WriteStamp(const std::u16string& storedName, const std::optional<plat::FileStamp>& stamp)
{
    if (!m_stampsTable)
        return true;
    if (!DeleteRowsOf("DELETE FROM FileStamps WHERE FileName = ?", CStr(storedName)))
        return false;
    // The old stamp is already deleted, so none remains that describes an earlier state of the
    // file.
    if (!stamp)
        return true;
    CacheStatement insert;
    if (!Check(sqlite3_prepare_v2(m_db,
                                  "INSERT INTO FileStamps (FileName, Device, Inode, Size, ModifiedNs) VALUES (?, ?, ?, ?, ?)",
                                  -1, &insert.statement, nullptr)))
        return false;
    Check(sqlite3_bind_text16(insert.statement, 1, storedName.c_str(), int(storedName.size() * 2), SQLITE_TRANSIENT));
    Check(sqlite3_bind_int64(insert.statement, 2, sqlite3_int64(stamp->device)));
    Check(sqlite3_bind_int64(insert.statement, 3, sqlite3_int64(stamp->inode)));
    Check(sqlite3_bind_int64(insert.statement, 4, sqlite3_int64(stamp->size)));
    Check(sqlite3_bind_int64(insert.statement, 5, stamp->modifiedNs));
    return Check(Step(insert.statement));
}

// The caller must have the database open. False means nothing was stored and m_entries was not
// touched by this method.
bool CFAttrCache::WriteEntry(const FileAttrEntry& entry)
{
    if (!m_db || NameHoldsAsterisk(entry.fileName))
        return false;
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here in Step
    // and not halfway through the changes.
    if (!Exec("BEGIN IMMEDIATE TRANSACTION"))
        return false;
    const CStr stored(StoredNameOf(entry.fileName));
    const std::u16string name = stored.Text();
    if (!DeleteRowsOf("DELETE FROM Attributes WHERE FileName = ?", stored)) {
        Exec("ROLLBACK");
        return false;
    }
    {
        // The inner scope finalises the insert statement before the transaction is committed.
        CacheStatement insert;
        if (!Check(sqlite3_prepare_v2(m_db, "INSERT INTO Attributes (FileName, AttributeID , Value) VALUES (?, ?, ?)",
                                      -1, &insert.statement, nullptr))) {
            Exec("ROLLBACK");
            return false;
        }
        Check(sqlite3_bind_text16(insert.statement, 1, name.c_str(), int(name.size() * 2), SQLITE_TRANSIENT));
        const CFAttrTable& table = entry.attributes.m_table;
        // The name stays bound across the rounds, since a reset keeps bindings; the id and the
        // text are bound anew for each attribute.
        for (uint16_t i = 0; i < table.Count(); ++i) {
            const std::u16string text = table.TextAt(i).Text();
            Check(sqlite3_bind_int(insert.statement, 2, table.IdAt(i)));
            Check(sqlite3_bind_text16(insert.statement, 3, text.c_str(), int(text.size() * 2), SQLITE_TRANSIENT));
            if (!Check(Step(insert.statement))) {
                Exec("ROLLBACK");
                return false;
            }
            // A statement that has been stepped must be reset before new values can be bound.
            Check(sqlite3_reset(insert.statement));
        }
    }
    // The time is part of this table's primary key, so an insert alone would leave the old row
    // beside the new one, and the join in Load would return each attribute twice.
    bool ok = DeleteRowsOf("DELETE FROM LastModified where FileName=?", stored);
    if (ok) {
        CacheStatement insert;
        ok = Check(sqlite3_prepare_v2(m_db, "INSERT INTO LastModified (FileName, TimeStamp) VALUES (?, ?)", -1,
                                      &insert.statement, nullptr));
        if (ok) {
            Check(sqlite3_bind_text16(insert.statement, 1, name.c_str(), int(name.size() * 2), SQLITE_TRANSIENT));
            Check(sqlite3_bind_int64(insert.statement, 2, FileInFolder(entry.fileName).GetLastWriteTime()));
            ok = Check(Step(insert.statement));
        }
    }
    // Part of the same transaction, so attributes, time and stamp change together or not at all.
    ok = ok && WriteStamp(name, entry.stamp);
    if (!ok || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    // Done after the commit, so a failed write does not put its values into memory.
    m_entries[entry.fileName.Text()] = entry;
    return true;
}

// Compares the files on disk with m_entries, reads again those that differ and drops those that
// are gone. m_lastReReads counts the files it tried to open.
void CFAttrCache::Refresh()
{
    m_lastReReads = 0;
    // The database is opened only when a row has to change: listing a
    // folder whose files are as stored reads nothing from it.
    auto open = [this] { return m_db || OpenDatabase(); };
    int sinceQuestion = 0;
    bool waitCursor = false;
    for (const std::string& entryName : plat::ListFolder(m_folder.ToUtf8())) {
        const CStr name = CStr::FromUtf8(entryName);
        // A database (with its journal) that older versions kept in the
        // folder and the old cache file are no data.
        if (name == CStr(DatabaseName) || name == CStr(u"ZELDIR.DB3-journal") || name == CStr(u"CACHE.ZEL")
            || NameHoldsAsterisk(name))
            continue;
        const CFileSpec file = FileInFolder(name);
        if (plat::IsFolder(file.GetNativePath()) || !file.FileExists())
            continue;
        const int64_t time = file.GetLastWriteTime();
        const std::optional<plat::FileStamp> stamp = plat::StampOf(file.GetNativePath());
        auto it = m_entries.find(name.Text());
        // An entry without a stamp is judged by its write time alone. With one, a file replaced
        // within the same second is noticed too.
        if (it != m_entries.end() && it->second.lastWriteTime == time && (!it->second.stamp || it->second.stamp == stamp))
            continue;
        // A file that could not be read is not tried again until its write time changes.
        if (auto bad = m_unreadable.find(name.Text()); bad != m_unreadable.end() && bad->second.lastWriteTime == time)
            continue;
        if (!open())
            return;
        // Asked each time another ReReadsBeforeQuestion files have been tried. A refusal ends the
        // reading but not the method: the remaining files keep their former entries, and deleted
        // files are still removed below.
        if (sinceQuestion >= ReReadsBeforeQuestion) {
            const bool goOn = ReReadQuestionHook() ? ReReadQuestionHook()()
                                                   : CUserMessage().AskYesNoById(kTextManyReReads) == CUserMessage::AnswerYes;
            if (!goOn)
                break;
            sinceQuestion = 0;
        }
        ++sinceQuestion;
        ++m_lastReReads;
        // The manager's last error may stem from an earlier call, so code 13 with an opened file
        // counts as a refusal only if it was not already there.
        const int32_t errorBefore = m_manager.GetLastError();
        // A file that is no container or is damaged is named in its row
        // (GetListingError), not in a message at every listing.
        CSubsetFile* opened = nullptr;
        {
            CQuietFileErrors quiet;
            // A read-only file is listed as any other (and opens for reading).
            opened = m_manager.OpenFile(nullptr, file, 512, 0, 3);
        }
        const int32_t error = m_manager.GetLastError();
        const bool readOnlyRefusal = error == 13 && errorBefore != 13;
        // An opened file has to be released even when it is not used. After error 13 nothing is
        // recorded, so the file is tried again at the next listing; other errors are remembered
        // with the write time, with ErrHeader in place of a code that is not positive.
        if (!opened || readOnlyRefusal) {
            if (opened)
                m_manager.ReleaseFile(nullptr, opened);
            else if (error != 13) {
                m_unreadable[name.Text()] = {time, error > 0 ? error : int(CSubsetFile::ErrHeader)};
                // What the file held before is not what it holds now.
                m_entries.erase(name.Text());
            }
            continue;
        }
        m_unreadable.erase(name.Text());
        // Shown from the first file that is actually read, and once, to match the single
        // EndWaitCursor after the loop.
        if (!waitCursor) {
            plat::Application::BeginWaitCursor();
            waitCursor = true;
        }
        FileAttrEntry entry;
        entry.fileName = name;
        // Time and stamp were taken before the file was opened, so a change made while it was
        // being read shows as a difference at the next refresh.
        entry.lastWriteTime = time;
        entry.stamp = stamp;
        // A file without attributes gets an entry with an empty table, which keeps it from being
        // opened again while it is unchanged.
        if (CFAttrSubset* attributes = opened->GetAttributes())
            entry.attributes.m_table.AssignTable(attributes->Table());
        m_manager.ReleaseFile(nullptr, opened);
        // Stored in memory first, so the file is listed even if writing to the database fails.
        m_entries[name.Text()] = entry;
        WriteEntry(entry);
    }
    if (waitCursor)
        plat::Application::EndWaitCursor();
    // Files deleted since the cache was read leave the list at once.
    std::vector<CStr> gone;
    // Names are collected first because erasing from the map inside this loop would invalidate its
    // iterator.
    for (const auto& [key, entry] : m_entries)
        if (!FileInFolder(entry.fileName).FileExists())
            gone.push_back(entry.fileName);
    if (!gone.empty() && !open())
        return;
    for (const CStr& name : gone) {
        m_entries.erase(name.Text());
        if (!Exec("BEGIN TRANSACTION"))
            continue;
        const bool deleted =
            DeleteRowsOf("DELETE FROM Attributes WHERE FileName = ?", CStr(StoredNameOf(name)));
        Exec(deleted ? "COMMIT" : "ROLLBACK");
    }
    CloseDatabase();
    // Taken last: m_entries now matches the folder, so the next Load can skip the database unless
    // the folder changes again.
    m_folderTime = FolderTime();
}

// Gives 0 for a file of another folder, one without a recorded error, or one written since the
// error was recorded.
int CFAttrCache::GetListingError(const CFileSpec& fspec)
{
    if (!SameFolder(fspec))
        return 0;
    const auto it = m_unreadable.find(fspec.GetFileName().Text());
    return it == m_unreadable.end() || it->second.lastWriteTime != fspec.GetLastWriteTime() ? 0 : it->second.error;
}

// Returns 0 on success, 1 when the folder is missing and 5 when the cache cannot be used; in the
// last two cases out keeps its former contents.
int CFAttrCache::ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>& include,
                           const std::vector<FileAttrValue>& exclude)
{
    if (!plat::IsFolder(m_folder.ToUtf8()))
        return 1;
    Load();
    if (!m_usable)
        return 5;
    Refresh();
    out.clear();
    std::u16string lastListed;
    bool listedAny = false;
    for (const auto& [key, entry] : m_entries) {
        const CFAttrTable& table = entry.attributes.m_table;
        // Exclusion comes first and outweighs both include and the families.
        if (!exclude.empty() && !table.MatchesNone(exclude, false))
            continue;
        // Matching either list is enough. An empty list matches nothing here, so with include and
        // the families both empty no file is listed.
        const bool included = (!include.empty() && !table.MatchesNone(include, true))
            || (!m_families.empty() && !table.MatchesNone(m_families, true));
        if (!included)
            continue;
        const std::u16string upper = UpperName(entry.fileName.Text());
        // Names differing just in the case of a to z count as one when they follow each other:
        // after "A.X", an "a.x" is dropped. The comparison is with the last listed row, not with
        // all of them.
        if (listedAny && upper == lastListed)
            continue;
        listedAny = true;
        lastListed = upper;
        FileListRow row;
        row.fileName = entry.fileName;
        row.description = table.GetText(4);
        row.typeName = table.GetText(0);
        row.attribute9 = table.GetText(9);
        row.kindShown = table.GetText(12);
        row.lastWriteTime = entry.lastWriteTime;
        const std::string status = table.GetText(3).ToUtf8();
        char* end = nullptr;
        const long value = std::strtol(status.c_str(), &end, 10);
        // The whole text must be a number: "12" gives 12, while "12x" and an empty text give 0.
        row.status = !status.empty() && end && *end == 0 ? uint16_t(value) : 0;
        out.push_back(row);
    }
    return 0;
}

// Looks up by file name without comparing the folder, as do the lookups below; callers must pass a
// file of this folder. An unknown file gives an empty list.
std::vector<FileAttrValue> CFAttrCache::GetAttributes(const CFileSpec& fspec) const
{
    auto it = m_entries.find(fspec.GetFileName().Text());
    return it == m_entries.end() ? std::vector<FileAttrValue>() : it->second.attributes.m_table.GetValues();
}

// Unlike GetAttributes, leaves values untouched when the file is unknown, so the caller can fill
// in defaults beforehand.
void CFAttrCache::GetFileAttributes(const CFileSpec& fspec, std::vector<FileAttrValue>& values)
{
    auto it = m_entries.find(fspec.GetFileName().Text());
    if (it != m_entries.end())
        values = it->second.attributes.m_table.GetValues();
}

CStr CFAttrCache::GetAttributeText(const CFileSpec& fspec, uint16_t id) const
{
    if (!fspec.FileExists())
        return CStr(); // files kept by full path are the main frame's own
    auto it = m_entries.find(fspec.GetFileName().Text());
    return it == m_entries.end() ? CStr() : it->second.attributes.m_table.GetText(id);
}

// The write time the cached attributes belong to, not the present time on disk; 0 for an unknown
// file.
int64_t CFAttrCache::GetFileTime(const CFileSpec& fspec) const
{
    auto it = m_entries.find(fspec.GetFileName().Text());
    return it == m_entries.end() ? 0 : it->second.lastWriteTime;
}

void CFAttrCache::SetAttributes(const CFileSpec& fspec, const std::vector<FileAttrValue>& values)
{
    if (!m_usable || NameHoldsAsterisk(fspec.GetFileName()))
        return;
    if (!OpenDatabase())
        return;
    const CStr name = fspec.GetFileName();
    FileAttrEntry entry;
    auto it = m_entries.find(name.Text());
    // Works on a copy, so m_entries keeps the former values if WriteEntry fails. The time and
    // stamp of a known file are carried over with it.
    if (it != m_entries.end())
        entry = it->second;
    else
        entry.fileName = name;
    entry.attributes.m_table.SetValues(values);
    WriteEntry(entry);
    CloseDatabase();
}

bool CFAttrCache::SetFileAttribute(const CFileSpec& fspec, const FileAttrValue& value)
{
    if (!m_usable)
        return false;
    SetAttribute(fspec, value);
    // True tells that the cache is usable, not that the value reached the database.
    return true;
}

// Takes over attributes the caller already has, together with the matching write time, so the next
// Refresh finds the file unchanged and need not open it.
void CFAttrCache::UpdateFile(const CFileSpec& fspec, const CFAttrTable& table, int64_t lastWriteTime)
{
    if (!m_usable || NameHoldsAsterisk(fspec.GetFileName()))
        return;
    if (!OpenDatabase())
        return;
    const CStr name = fspec.GetFileName();
    FileAttrEntry entry;
    auto it = m_entries.find(name.Text());
    if (it != m_entries.end())
        entry = it->second;
    entry.fileName = name;
    entry.attributes.m_table.AssignTable(table);
    entry.lastWriteTime = lastWriteTime;
    entry.stamp = plat::StampOf(fspec.GetNativePath());
    // A new file enters memory even if the write below fails; a known one is replaced in memory by
    // WriteEntry after its commit.
    if (it == m_entries.end())
        m_entries[name.Text()] = entry;
    WriteEntry(entry);
    CloseDatabase();
}
