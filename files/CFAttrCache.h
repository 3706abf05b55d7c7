#pragma once
// The attribute cache of one data folder: the attributes of its container
// files kept in a database of the user's cache folder
// ("$XDG_CACHE_HOME/palisor/folders/<hash of the folder's path>.db3", see
// CacheSubfolder) and in memory, refreshed
// only for files whose last-write time changed. The database is open only
// during one operation, and only when a row is read or changed: listing a
// folder whose files are as stored does not open it.
//
// Tables: Attributes (FileName, AttributeID, Value), LastModified
// (FileName, TimeStamp) and FileStamps (FileName, Device, Inode, Size,
// ModifiedNs); each apostrophe of a file name is stored as an
// asterisk. Names that hold an asterisk themselves are never cached (they
// would read back as another name).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/CFAttrSubset.h"
#include "files/CFileManager.h"
#include "files/FileListRow.h"
#include "foundation/FilePath.h"
#include "platform/os/FileStamp.h"

struct sqlite3;
struct sqlite3_stmt;

struct FileAttrEntry {
    CStr fileName;
    int64_t lastWriteTime = 0;
    // The file as its attributes were read (kept with the rows): another
    // file put in its place or a write within the same second makes it read
    // again.
    std::optional<plat::FileStamp> stamp;
    CFAttrGroup attributes;
};

class CFAttrCache : public CFolderAttrCacheBase {
public:
    // The name older versions gave the database inside the folder: such a
    // file is never listed.
    static constexpr const char16_t* DatabaseName = u"ZELDIR.DB3";
    // Where the databases of all folders lie, under the user's cache folder.
    static constexpr const char* CacheSubfolder = "palisor/folders/";
    // The database file that keeps a folder's attributes.
    static std::string DatabasePathOf(const CStr& folder);
    static constexpr int ReReadsBeforeQuestion = 100;

    CFAttrCache(CFileManager& manager, const CFileSpec& fspec, const std::vector<FileAttrValue>& families);
    ~CFAttrCache() override;

    bool SameFolder(const CFileSpec& fspec) const;
    // 1 when the folder does not exist, 5 when the database cannot be used,
    // else 0 after a refresh and listing.
    int ListFiles(std::vector<FileListRow>& out, const std::vector<FileAttrValue>& include,
                  const std::vector<FileAttrValue>& exclude) override;
    std::vector<FileAttrValue> GetAttributes(const CFileSpec& fspec) const;
    CStr GetAttributeText(const CFileSpec& fspec, uint16_t id) const;
    int64_t GetFileTime(const CFileSpec& fspec) const;
    void SetAttributes(const CFileSpec& fspec, const std::vector<FileAttrValue>& values);
    void SetAttribute(const CFileSpec& fspec, const FileAttrValue& value) { SetAttributes(fspec, {value}); }
    void UpdateFile(const CFileSpec& fspec, const CFAttrTable& table, int64_t lastWriteTime) override;

    // CFolderAttrCacheBase
    const CStr& GetFolder() const override { return m_folder; }
    bool IsValid() const override { return m_usable != 0; }
    void GetFileAttributes(const CFileSpec& fspec, std::vector<FileAttrValue>& values) override;
    CStr GetFileAttribute(const CFileSpec& fspec, uint16_t id) override { return GetAttributeText(fspec, id); }
    int64_t GetCachedFileTime(const CFileSpec& fspec) override { return GetFileTime(fspec); }
    bool SetFileAttribute(const CFileSpec& fspec, const FileAttrValue& value) override;
    int GetListingError(const CFileSpec& fspec) override;

    const CFileSpec& GetDatabaseSpec() const { return m_database; }
    size_t EntryCount() const { return m_entries.size(); }
    // How many files the last refresh re-read.
    int LastReReadCount() const { return m_lastReReads; }
    // How many times this cache has opened its database.
    int DatabaseOpens() const { return m_databaseOpens; }

    // The question after 100 re-read files (text 1395): true goes on. Tests
    // answer it themselves.
    using ReReadQuestion = std::function<bool()>;
    static void SetReReadQuestionForTesting(ReReadQuestion question);

private:
    bool OpenDatabase();
    void CloseDatabase();
    bool TableExists(const char* table);
    bool CheckTables();
    int Load();
    void Refresh();
    bool WriteEntry(const FileAttrEntry& entry);
    // The stamps stored with the rows, given to the entries of their second.
    void LoadStamps();
    bool WriteStamp(const std::u16string& storedName, const std::optional<plat::FileStamp>& stamp);
    int Step(sqlite3_stmt* statement);
    bool Exec(const char* sql);
    bool Check(int result);
    bool DeleteRowsOf(const char* sql, const CStr& storedName);
    CFileSpec FileInFolder(const CStr& name) const;
    int64_t FolderTime() const;

    CFileManager& m_manager;
    CFileSpec m_database;
    CStr m_folder;
    std::map<std::u16string, FileAttrEntry> m_entries;
    // Files a refresh could not read, with their last-write time and the
    // error: read again only once they change.
    struct Unreadable {
        int64_t lastWriteTime = 0;
        int error = 0;
    };
    std::map<std::u16string, Unreadable> m_unreadable;
    int64_t m_folderTime = 0;  // nanoseconds
    uint8_t m_usable = 1;
    // Whether the database holds the stamps' table (found or made when the
    // tables were checked).
    bool m_stampsTable = false;
    sqlite3* m_db = nullptr;
    std::vector<FileAttrValue> m_families;
    int m_lastReReads = 0;
    int m_databaseOpens = 0;
};
