#pragma once
// One open container file of numbered subsets. Holders of the same file in
// the process share one object (the file manager hands it out); subsets
// read and write their blocks through it; the directory and the free list
// decide where blocks go.

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/CDirectory.h"
#include "files/CFAttrSubset.h"
#include "files/CSeqFileSegment.h"
#include "files/SFileHeader.h"
#include "foundation/FilePath.h"
#include "foundation/Hub.h"
#include "platform/os/FileStamp.h"

namespace plat {
class ReplacementFile;
}

// While one lives, the errors of container files are kept (each file's
// last error) but not told to the user: the caller tells them once, in its
// own way (a folder listing in the file's row, Open in one message).
class CQuietFileErrors {
public:
    CQuietFileErrors();
    ~CQuietFileErrors();
    CQuietFileErrors(const CQuietFileErrors&) = delete;
    CQuietFileErrors& operator=(const CQuietFileErrors&) = delete;
    static bool Active();
};

// Whether a file holds text rather than a container: its first bytes have
// no zero byte, or it starts with a byte-order mark.
bool IsTextFile(const CFileSpec& file);

class CSubsetFileErrorNotifyInterface {
public:
    virtual ~CSubsetFileErrorNotifyInterface() = default;
    virtual void OnFileError(int code) = 0;
};

// A layer between every container and its file, for tests: it decides how
// many bytes of each write reach the file, as a full disk or a machine that
// stops would. A write let through only in part fails with ENOSPC. It
// stands in for the system when the writes are to be put on disk: Sync
// answers whether they are (false fails the sync as the system would, EIO).
class CContainerWriteLayer {
public:
    virtual ~CContainerWriteLayer() = default;
    virtual size_t Allow(uint64_t position, size_t count) = 0;
    virtual bool Sync() { return true; }
};

class CSubsetFile : public CBaseMMI, public CSubsetFileErrorNotifyInterface {
public:
    // Codes of the last error besides the system's error numbers.
    enum Error {
        ErrNoFile = 2, ErrReadOnly = 13, ErrNotFound = 1001, ErrPosition = 1002, ErrBlockHeader = 1003,
        ErrRefused = 1004, ErrHeader = 1005, ErrWriteLength = 1006, ErrDirectoryFull = 1007,
        ErrCopySegments = 1009,
        // A run of another program holds the file (its lock): nothing is written.
        ErrHeldByRun = 1010,
        // The file changed on disk since it was read here, and the user
        // kept that change: nothing is written.
        ErrChangedOnDisk = 1011
    };
    // Modes: 1 and 3 read-only, 2 create when missing, others read-write.
    CSubsetFile(Hub* hub, const CFileSpec& fileSpec, const HubKey& key, int mode);
    ~CSubsetFile() override;

    void OnNotify(const HubKey&, intptr_t) override {}
    int OnRequest(const HubKey&, CBaseRequest*) override { return 2; }
    void OnFileError(int code) override;

    uint16_t ReadSubset(CFileMMI* object, bool ask);
    uint16_t ReadSubsetDirect(CFileMMI* object);
    int WriteSubset(CFileMMI* object);
    void DeleteSubset(uint16_t id);
    void DeleteAllSubsets();
    void DropDataSubsets() { DeleteAllSubsets(); }
    std::set<uint16_t> GetSubsetIds() const;
    void ListSubsetIds(std::set<uint16_t>& ids) const { ids = GetSubsetIds(); }
    uint32_t GetSubsetLength(uint16_t id) const;
    void SetSegmentThreshold(uint16_t id);

    void AddHolder() { ++m_shareCount; }
    uint16_t Release();
    bool RewindStream();
    bool ReopenReadWrite();

    bool HasAttribute(const FileAttrValue& value) const;
    bool HasAttributeText(uint16_t id) const;
    CStr GetAttributeText(uint16_t id) const;
    int SetAttributeText(uint16_t id, const CStr& text);
    int SetAttributeValue(const FileAttrValue& value);
    void SetStatusAttribute(uint16_t status);
    // Writes the attribute subset of a file that is on disk and writable;
    // a file never saved is not created by it. Answers 0 in every case.
    int CommitAttributes();
    // The mode of the holder's registration under the file key; false when
    // the holder is not registered under it.
    bool SetHolderMode(CBaseMMI* holder, int32_t mode);

    // Segments.
    CSeqFileSegmentPtr OpenReadSegment(CBaseMMI* owner, uint16_t id, bool check);
    CSeqFileSegmentPtr OpenWriteSegment(CBaseMMI* owner, uint16_t base);
    int CopySegmentsTo(CBaseMMI* owner, CSubsetFile* target);
    uint32_t UpdateSegmentLength(uint16_t id, uint64_t end);

    const CFileSpec& GetFileSpec() const { return m_spec; }
    // The path of the file on disk this object reads and writes.
    const std::string& GetNativePath() const { return m_nativePath; }
    // The path a file opened to read (found without regard to case) or to
    // write (the exact name) stands on.
    static std::string NativePathFor(const CFileSpec& fileSpec, bool reading);
    const HubKey& GetFileKey() const { return m_key; }
    void SetFileKey(const HubKey& key) { m_key = key; }
    bool IsReadOnly() const { return m_readOnly != 0; }
    bool IsOpen() const { return m_open != 0; }
    bool IsOnDisk() const { return m_stream != nullptr; }
    int GetLastError() const { return m_lastError; }
    // Whether the user was told of an error of this file (OnFileError).
    bool IsErrorTold() const { return m_errorTold; }
    void SetLastError(int code) { m_lastError = code; }
    uint16_t GetShareCount() const { return m_shareCount; }
    const SFileHeader& GetHeader() const { return m_header; }
    CDirectory* GetDirectory() const { return m_directory.get(); }
    CFAttrSubset* GetAttributes() const { return m_attributes.get(); }
    // The old signature and layout for files that must stay readable by
    // older programs; only before the file reaches the disk.
    void UseOldLayout();
    // Puts a deleted subset back as it was, while the deletion has not yet
    // reached the disk; false when there is nothing to put back.
    bool UndoDelete(uint16_t id);
    // True while a deletion waits for the next directory write.
    bool IsDirectoryChanged() const { return m_directoryChanged; }

    // One save: from BeginSave to its EndSave every write of subsets,
    // deletions included, reaches the file with one switch of its header,
    // made when the outermost EndSave is told the save went well. A save
    // that fails, or stops on the way, leaves the file as it was before
    // (in memory as on disk). Saves nest; EndSave answers whether the
    // outermost save reached the file (an inner one: whether it went well
    // so far).
    void BeginSave();
    bool EndSave(bool ok);
    bool IsSaving() const { return m_saveDepth > 0; }
    // A container written as the stand-in of another file, which it is to
    // replace: it goes by that file's name (GetFileSpec, messages) while it
    // writes its own, and keeps its attributes out of the folder's cache.
    void SetStandIn(const CFileSpec& target)
    {
        m_standIn = true;
        m_spec = target;
    }

    // Whether the file at the path is no longer the file this object read
    // and wrote last: another file stands there (renamed over it, made anew
    // or gone), or it was written since (its size, time or header differ).
    bool IsChangedOnDisk() const;
    // For a file the program saves on its own, without the user asking (a
    // unit's state file): a change on disk by someone else is asked about
    // once, not at every save. Yes writes over it and takes the file as it
    // now is; No keeps it for the rest of the session, later saves write
    // nothing to it without a question, and the log says so once.
    void AskChangeOnDiskOnce() { m_askChangeOnce = true; }

    // The write layer of every container in the process (tests only);
    // null for none.
    static void SetWriteLayer(CContainerWriteLayer* layer);

private:
    friend class CSeqFileSegment;

    bool CreateOnDisk();
    // Whether a run of another program (on this computer or another) holds
    // the file on disk: then nothing is written to it, and the user is told
    // once a save.
    bool RefusedForRun();
    // Whether the file changed on disk since this object read it and the
    // user keeps that change (asked once a save, No the default): then
    // nothing is written. Yes writes over it; a file that another took the
    // place of is replaced by this object's own, whole.
    bool RefusedForChange();
    bool RefusedWrite() { return RefusedForRun() || RefusedForChange(); }
    // Notes what the file on disk is after this object read or wrote it.
    void Restamp();
    int WriteSubsetNow(CFileMMI* object);
    // Puts the container back as it was when the outermost save began.
    void RollBackSave();
    // Puts every write so far on disk. The header's switch to a new
    // directory must not reach the disk before the blocks it names, nor the
    // reuse of the blocks it lets go before the switch itself; a failure is
    // reported.
    bool SyncData();
    // A file this container created whose first save failed is removed:
    // the container is as it was before it reached the disk.
    void RemoveFailedFirstSave();
    // A place for n bytes that no block of the file on disk uses: from the
    // free list, else at the end of the data. `writerMoved` tells that the
    // open writer segment was moved to make room.
    uint32_t TakePlace(uint32_t n, bool* writerMoved = nullptr);
    // Finds the directory when the header's directory pointer was cut in
    // the middle of its write: a directory block whose pointer bytes, with
    // those of another, make up what the header holds.
    bool RecoverDirectory();
    // Opens the path unbuffered: every write reaches the file at once, and
    // a block is read with one call.
    static std::unique_ptr<std::fstream> OpenStream(const std::string& path, std::ios::openmode mode);
    // Writes the directory to a place that the file on disk does not use
    // and then switches the header to it: until the header is written the
    // file holds its earlier state whole. The blocks released since the
    // last switch become free only then. A held file's replacement is put
    // in place after the switch.
    bool WriteDirectory();
    bool WriteDirectoryNow();
    // A file held by this program (plat::FileHold, a unit's state file) is
    // not written in place: the first write after a switch copies it to a
    // replacement beside it, which takes every write up to the next switch
    // and then the file's place (with the hold). A reader of the file, and
    // the next start after a kill or a power cut, meets the file as one
    // switch or the next left it, never a file being written. False (with
    // the error told) when no replacement could be made.
    bool BeginReplacement();
    bool PutReplacementInPlace();
    // The file the stream reads and writes: the replacement while one is
    // written, else the file itself.
    const std::string& StreamPath() const;
    // `block` holds 18 header bytes and then the body of length `length`;
    // the header is filled in and the whole block written at `offset`.
    bool WriteBlockAt(uint32_t offset, uint16_t id, std::string& block, uint32_t length);
    // Writes bytes at a position; on failure the error number is reported
    // (or only left in errno when `report` is false).
    bool WriteAt(uint64_t pos, const char* data, size_t n, bool report = true);
    bool WriteAtNow(uint64_t pos, const char* data, size_t n, bool report);
    uint32_t AllocateAtEnd(uint32_t n, bool* writerMoved = nullptr);
    uint32_t StartOfData() const;
    bool WriteHeader();
    void WriteFreeHeader(uint32_t offset, int32_t length);
    uint64_t FileSize() const { return m_stream ? m_fileSize : 0; }
    void CloseSegments(int code);
    CSeqFileSegmentPtr NewSegment(bool writer, CBaseMMI* owner, uint16_t id, bool check);
    void MoveSegments(uint16_t id, uint32_t offset, uint32_t length);
    bool SegmentRead(uint64_t pos, void* buffer, uint32_t count, uint32_t& got);
    bool SegmentWrite(uint64_t pos, const void* buffer, uint32_t count, int64_t& before, int64_t& after);

    int16_t m_readOnly = 0;
    uint16_t m_shareCount = 0;
    CFileSpec m_spec;
    std::string m_nativePath;  // the file on disk (for reading, its name matched without regard to case)
    HubKey m_key;
    std::unique_ptr<std::fstream> m_stream;
    std::unique_ptr<plat::ReplacementFile> m_replacement;
    // The file as this object last read or wrote it: its stamp and header.
    std::optional<plat::FileStamp> m_stamp;
    std::string m_diskHeader;
    // The header of the replacement as its copy and its writes left it (the
    // file's header once the replacement takes its place).
    std::string m_replacementHeader;
    // The next write goes to a replacement that takes the path's place
    // (the file there is another's, which the user chose to write over).
    bool m_replaceOnWrite = false;
    bool m_changeAsked = false;
    bool m_askChangeOnce = false;
    // The user kept a change on disk of a file asked about once.
    bool m_changeKept = false;
    uint64_t m_fileSize = 0;       // kept in step with every write
    // Where the stream stands after the last block read, so that reading
    // the block that follows needs no positioning; kUnknown after any
    // other use of the stream.
    static constexpr uint64_t kUnknown = ~uint64_t(0);
    uint64_t m_readAt = kUnknown;
    uint32_t m_streamUses = 0;
    void ForgetReadPosition()
    {
        m_readAt = kUnknown;
        ++m_streamUses;
    }
    // Blocks that the directory on disk still lists (or the directory's
    // own old block) but memory has released: free once the next
    // directory switch is on disk, never used before.
    struct SReleased {
        uint32_t offset;
        uint32_t size;
        int32_t freeHeader;  // length for its "FREE  " header, -1 for none
        SDirEntry entry;     // a deleted subset's entry (id 0 otherwise)
    };
    std::vector<SReleased> m_released;
    bool m_directoryChanged = false;
    // Created on disk by this container and not yet saved once.
    bool m_firstSave = false;
    std::string m_directoryBytes;  // the directory's block as it is written
    std::string m_blockBytes;      // the block being written
    int16_t m_open = 0;
    int32_t m_lastError = 0;
    bool m_errorTold = false;
    SFileHeader m_header;
    std::unique_ptr<CFAttrSubset> m_attributes;
    std::unique_ptr<CDirectory> m_directory;
    std::vector<CSeqFileSegment*> m_segments;  // newest first
    uint16_t m_writerId = 0;
    // The open save: its depth, whether a write in it failed, whether the
    // directory waits for its switch, and the state it began with.
    bool m_standIn = false;
    int m_saveDepth = 0;
    bool m_saveFailed = false;
    bool m_saveChanged = false;
    bool m_saveAttributes = false;
    struct SSaveStart {
        CDirectoryData directory;
        std::vector<SReleased> released;
        bool directoryChanged = false;
        bool onDisk = false;
        bool firstSave = false;
    };
    std::unique_ptr<SSaveStart> m_saveStart;
};

// A save of a container for the lifetime of the object (BeginSave); unless
// End is called with the outcome, the save is abandoned.
class CContainerSave {
public:
    explicit CContainerSave(CSubsetFile* file) : m_file(file)
    {
        if (m_file)
            m_file->BeginSave();
    }
    ~CContainerSave() { End(false); }
    CContainerSave(const CContainerSave&) = delete;
    CContainerSave& operator=(const CContainerSave&) = delete;
    // The outcome of the writes: the answer of EndSave.
    bool End(bool ok)
    {
        CSubsetFile* file = m_file;
        m_file = nullptr;
        return file ? file->EndSave(ok) : ok;
    }

private:
    CSubsetFile* m_file;
};
