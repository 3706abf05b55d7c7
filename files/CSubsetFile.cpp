#include "files/CSubsetFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "files/CFileManager.h"
#include "files/ContainerBlock.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/QuestionDefault.h"
#include "platform/os/FileHold.h"
#include "platform/os/Files.h"
#include "platform/os/RunLock.h"

using namespace NContainer;

namespace {
constexpr int kTextVoteAnswer = 1394;
constexpr int kTextWriteLength = 1396;
constexpr int kTextNothingWritten = 1399;
constexpr int kTextHeldByRun = 2648;
constexpr int kTextChangedOnDisk = 2736;
constexpr int kTextChangeKept = 2738;

std::ios::openmode ReadWriteMode() { return std::ios::in | std::ios::out | std::ios::binary; }

// The object's record appended to `bytes` (which may already hold the
// room for a block header).
bool Serialize(const CDataContainer& object, std::string& bytes)
{
    NContainer::CStringSinkBuf sink(bytes);
    std::ostream out(&sink);
    return object.Write(out) && bool(out);
}

CContainerWriteLayer* g_writeLayer = nullptr;

// The 32 bytes of a header as they are written.
std::string HeaderBytes(const SFileHeader& header)
{
    std::string bytes;
    NContainer::CStringSinkBuf sink(bytes);
    std::ostream out(&sink);
    header.Write(out);
    return bytes;
}

// The directory pointer of a header (offset and length) as its 8 bytes.
std::array<unsigned char, 8> PointerBytes(uint32_t offset, uint32_t length)
{
    std::array<unsigned char, 8> p{};
    for (int i = 0; i < 4; ++i) {
        p[size_t(i)] = uint8_t(offset >> (8 * i));
        p[size_t(4 + i)] = uint8_t(length >> (8 * i));
    }
    return p;
}
} // namespace

std::string CSubsetFile::NativePathFor(const CFileSpec& fileSpec, bool reading)
{
    const std::string path = fileSpec.GetNativePath();
    return reading && !path.empty() ? plat::ResolvePathNoCase(path) : path;
}

void CSubsetFile::SetWriteLayer(CContainerWriteLayer* layer) { g_writeLayer = layer; }

std::unique_ptr<std::fstream> CSubsetFile::OpenStream(const std::string& path, std::ios::openmode mode)
{
    auto stream = std::make_unique<std::fstream>();
    stream->rdbuf()->pubsetbuf(nullptr, 0);
    stream->open(path, mode);
    return stream;
}

CSubsetFile::CSubsetFile(Hub* hub, const CFileSpec& fileSpec, const HubKey& key, int mode)
    : CBaseMMI(hub), m_spec(fileSpec), m_key(key)
{
    bool readOnly = mode == 1 || mode == 3;
    std::error_code ec;
    // A file to read is found without regard to case; one to write is the
    // exact name given, never another file whose name differs in case.
    m_nativePath = NativePathFor(fileSpec, readOnly);
    const std::string& path = m_nativePath;
    // An empty file to be created over holds no container: it is taken as
    // missing (a replacement's temporary is made empty first).
    const bool emptyToCreate = mode == 2 && std::filesystem::is_regular_file(path, ec)
        && std::filesystem::file_size(path, ec) == 0 && !ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec) && !emptyToCreate) {
        errno = 0;
        auto stream = OpenStream(path, readOnly ? (std::ios::in | std::ios::binary) : ReadWriteMode());
        if (!stream->is_open()) {
            OnFileError(errno ? errno : EACCES);
            return;
        }
        m_readOnly = readOnly ? 1 : 0;
        SFileHeader header;
        char headerBytes[kFileHeaderSize];
        stream->seekg(0);
        bool headerRead = bool(stream->read(headerBytes, sizeof headerBytes));
        CMemoryBuf headerBuf(headerBytes, headerRead ? sizeof headerBytes : 0);
        std::istream headerIn(&headerBuf);
        if (!headerRead || !header.Read(headerIn) || !header.IsValid()) {
            m_lastError = ErrHeader;
            return;
        }
        m_header = header;
        m_diskHeader.assign(headerBytes, sizeof headerBytes);
        m_fileSize = StreamSize(*stream);
        m_stream = std::move(stream);
        Restamp();
        m_directory = std::make_unique<CDirectory>(hub, header.IsOldLayout());
        int code = ReadBlock(*m_stream, FileSize(), kDirectoryId, m_header.dirOffset, uint32_t(m_header.dirLength),
                             m_directory.get());
        ForgetReadPosition();
        bool valid = code == 0
            && m_directory->Validate(FileSize(), m_header.dirOffset, uint32_t(m_header.dirLength));
        if (!valid && RecoverDirectory())
            valid = true;
        if (!valid) {
            m_directory->m_valid = 0;
            OnFileError(code ? code : int(ErrBlockHeader));
        } else {
            m_directory->m_valid = 1;
            m_lastError = 0;
        }
        m_open = m_directory->m_valid;
        if (m_open) {
            m_attributes = std::make_unique<CFAttrSubset>(hub);
            m_attributes->m_valid = int16_t(ReadSubsetDirect(m_attributes.get()));
        } else {
            m_stream.reset();
            m_directory.reset();
        }
        return;
    }
    if (mode == 2 && !path.empty() && fileSpec.FolderExists()) {
        m_header.dirOffset = 0xFFFFFFFFu;
        m_header.dirLength = 0;
        m_directory = std::make_unique<CDirectory>(hub);
        m_directory->SetDefaults();
        m_attributes = std::make_unique<CFAttrSubset>(hub);
        m_attributes->m_valid = int16_t(ReadSubsetDirect(m_attributes.get()));
        m_open = 1;
        return;
    }
    OnFileError(ErrNoFile);
}

CSubsetFile::~CSubsetFile()
{
    CloseSegments(CSeqFileSegment::CodeContainerGone);
    m_stream.reset();
    // A replacement not put in place goes: the file keeps what its last
    // switch put in it.
    m_replacement.reset();
    m_attributes.reset();
    m_directory.reset();
}

namespace {
int g_quietFileErrors = 0;
}

CQuietFileErrors::CQuietFileErrors() { ++g_quietFileErrors; }
CQuietFileErrors::~CQuietFileErrors() { --g_quietFileErrors; }
bool CQuietFileErrors::Active() { return g_quietFileErrors > 0; }

bool IsTextFile(const CFileSpec& file)
{
    std::ifstream in(file.GetNativePath(), std::ios::binary);
    char bytes[512];
    in.read(bytes, sizeof bytes);
    const size_t n = size_t(in.gcount());
    if (n == 0)
        return false;
    const std::string_view head(bytes, n);
    if (head.starts_with("\xEF\xBB\xBF") || head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        return true;
    return head.find('\0') == std::string_view::npos;
}

void CSubsetFile::OnFileError(int code)
{
    m_lastError = code;
    if (!CQuietFileErrors::Active()) {
        m_errorTold = true;
        CUserMessage().FileErrorForSpec(code, m_spec);
    }
}

void CSubsetFile::UseOldLayout()
{
    if (!m_stream)
        m_header.SetOldSignature();
}

bool CSubsetFile::RewindStream()
{
    if (!m_stream)
        return false;
    ForgetReadPosition();
    m_stream->flush();
    m_stream->clear();
    m_stream->seekg(0);
    m_stream->seekp(0);
    return m_stream->good();
}

bool CSubsetFile::ReopenReadWrite()
{
    if (!m_stream)
        return false;
    ForgetReadPosition();
    m_stream->flush();
    m_stream->close();
    // The same stream object opens the file again, unbuffered as before.
    m_stream->clear();
    m_stream->rdbuf()->pubsetbuf(nullptr, 0);
    m_stream->open(StreamPath(), ReadWriteMode());
    m_fileSize = m_stream->is_open() ? StreamSize(*m_stream) : 0;
    return m_stream->good();
}

uint16_t CSubsetFile::ReadSubsetDirect(CFileMMI* object)
{
    if (!object)
        return 0;
    uint16_t id = object->GetSubsetId();
    int code = 0;
    if (!m_stream)
        code = ErrNotFound;
    else {
        uint32_t offset, length;
        if (id == kDirectoryId) {
            offset = m_header.dirOffset;
            length = uint32_t(m_header.dirLength);
        } else {
            SDirEntry e = m_directory && m_directory.get() != object ? m_directory->Find(id) : SDirEntry{};
            offset = e.offset;
            length = e.length;
            if (e.id == 0)
                code = ErrNotFound;
        }
        if (!code) {
            bool positioned = m_readAt == offset;
            ForgetReadPosition();
            uint32_t uses = m_streamUses;
            code = ReadBlock(*m_stream, FileSize(), id, offset, length, object, nullptr, positioned);
            // The object's own reading may have used the stream meanwhile.
            if (code == 0 && uses == m_streamUses)
                m_readAt = uint64_t(offset) + kBlockHeaderSize + length;
        }
    }
    m_lastError = code;
    if (code != 0 && code != ErrNotFound)
        OnFileError(code);
    if (code == 0)
        return 1;
    if (id != kDirectoryId && id != kDocumentId)
        if (auto* manager = dynamic_cast<CFileManager*>(m_hub))
            return manager->ReadSubsetFromDefaultFile(object, id);
    return 0;
}

uint16_t CSubsetFile::ReadSubset(CFileMMI* object, bool ask)
{
    if (!object)
        return 0;
    if (!ask || m_shareCount < 2 || !m_hub)
        return ReadSubsetDirect(object);
    HubKey key = m_hub->FindKey(object->GetSubsetId(), m_spec.GetFullPath());
    if (key.IsNull())
        return ReadSubsetDirect(object);
    CDataRequest request;
    int answer = m_hub->Vote(object, key, &request);
    switch (answer) {
    case 0:
        OnFileError(ErrRefused);
        return 0;
    case 1:
        return request.HasStream() && object->Read(request.GetStream()) ? 1 : 0;
    case 2:
        return ReadSubsetDirect(object);
    default:
        CUserMessage().ErrorById(kTextVoteAnswer);
        return 0;
    }
}

bool CSubsetFile::CreateOnDisk()
{
    errno = 0;
    auto stream = OpenStream(m_nativePath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!stream->is_open()) {
        OnFileError(errno ? errno : EACCES);
        return false;
    }
    m_stream = std::move(stream);
    m_stamp.reset();
    m_replaceOnWrite = false;
    m_fileSize = 0;
    ForgetReadPosition();
    m_firstSave = true;
    m_header.created = Now();
    m_header.dirOffset = 0xFFFFFFFFu;
    m_header.dirLength = 0;
    // Released blocks of a file that was never on disk are simply free.
    for (const SReleased& r : m_released)
        m_directory->FreeList().Add(r.offset, r.size);
    m_released.clear();
    // The new file is a whole (empty) container at once, also in a save:
    // a save that stops leaves a file that holds nothing.
    const int depth = m_saveDepth;
    m_saveDepth = 0;
    bool ok = WriteHeader() && WriteDirectory();
    m_saveDepth = depth;
    m_stream->close();
    m_stream = OpenStream(m_nativePath, ReadWriteMode());
    if (!ok || !m_stream->is_open()) {
        RemoveFailedFirstSave();
        return false;
    }
    // The new file's entry in its folder.
    const auto slash = m_nativePath.rfind('/');
    plat::SyncFolder(slash == std::string::npos ? std::string(".") : m_nativePath.substr(0, slash + 1));
    return true;
}

void CSubsetFile::RemoveFailedFirstSave()
{
    // Nothing that was asked to be saved is in the file: a file that does
    // not open is not left where the user asked to save.
    m_stream.reset();
    m_replacement.reset();
    plat::RemoveFile(m_nativePath);
    m_fileSize = 0;
    ForgetReadPosition();
    m_firstSave = false;
    m_released.clear();
    m_directoryChanged = false;
    m_header.dirOffset = 0xFFFFFFFFu;
    m_header.dirLength = 0;
    m_directory->SetDefaults();
}

bool CSubsetFile::RecoverDirectory()
{
    // The header is written whole, after the directory block it names; a
    // write cut inside its pointer leaves the first bytes of the new
    // pointer and the last ones of the old. Both blocks are whole (the old
    // one is released only after the switch), so either gives a file in
    // one piece; the old one is taken, as the write was not finished.
    uint64_t size = FileSize();
    if (!m_stream || size < kFileHeaderSize + kBlockHeaderSize || size > (uint64_t(1) << 31))
        return false;
    std::string bytes(size_t(size), '\0');
    ForgetReadPosition();
    m_stream->clear();
    m_stream->seekg(0);
    m_stream->read(bytes.data(), std::streamsize(bytes.size()));
    bool read = bool(*m_stream);
    m_stream->clear();
    if (!read)
        return false;
    struct SCandidate {
        uint32_t offset;
        uint32_t length;
        std::array<unsigned char, 8> pointer;
    };
    std::vector<SCandidate> found;
    for (size_t at = bytes.find("SUBSET", kFileHeaderSize); at != std::string::npos && at + kBlockHeaderSize <= size;
         at = bytes.find("SUBSET", at + 1)) {
        SBlockHeader h;
        h.Parse(bytes.data() + at);
        if (h.id != int16_t(kDirectoryId) || h.length <= 0 || at + kBlockHeaderSize + uint64_t(h.length) > size)
            continue;
        found.push_back({uint32_t(at), uint32_t(h.length), PointerBytes(uint32_t(at), uint32_t(h.length))});
    }
    const auto held = PointerBytes(m_header.dirOffset, uint32_t(m_header.dirLength));
    auto tryBlock = [&](const SCandidate& c) {
        auto dir = std::make_unique<CDirectory>(m_hub, m_header.IsOldLayout());
        if (ReadBlock(*m_stream, size, kDirectoryId, c.offset, c.length, dir.get()) != 0
            || !dir->Validate(size, c.offset, c.length))
            return false;
        dir->m_threshold = m_directory->m_threshold;
        m_directory = std::move(dir);
        m_header.dirOffset = c.offset;
        m_header.dirLength = int32_t(c.length);
        return true;
    };
    for (const SCandidate& newer : found)
        for (const SCandidate& older : found) {
            if (newer.offset == older.offset)
                continue;
            for (size_t k = 1; k < held.size(); ++k)
                if (std::equal(held.begin(), held.begin() + long(k), newer.pointer.begin())
                    && std::equal(held.begin() + long(k), held.end(), older.pointer.begin() + long(k))) {
                    if (tryBlock(older) || tryBlock(newer))
                        return true;
                    break;
                }
        }
    return false;
}

bool CSubsetFile::WriteAt(uint64_t pos, const char* data, size_t n, bool report)
{
    errno = 0;
    if (!BeginReplacement()) {
        const int code = errno ? errno : EIO;
        if (report)
            OnFileError(code);
        else
            errno = code;
        return false;
    }
    // A file a run of this program holds: the run learns that this write is
    // no other program's.
    const bool ok =
        plat::RunLock::WriteHereKeepsMarks(m_nativePath, [&] { return WriteAtNow(pos, data, n, report); });
    if (ok && !m_replacement)
        Restamp();
    return ok;
}

bool CSubsetFile::WriteAtNow(uint64_t pos, const char* data, size_t n, bool report)
{
    ForgetReadPosition();
    m_stream->clear();
    errno = 0;
    size_t allowed = g_writeLayer ? std::min(n, g_writeLayer->Allow(pos, n)) : n;
    m_stream->seekp(std::streamoff(pos));
    if (*m_stream)
        m_stream->write(data, std::streamsize(allowed));
    if (*m_stream && allowed == n) {
        m_fileSize = std::max<uint64_t>(m_fileSize, pos + n);
        return true;
    }
    int code = errno ? errno : (allowed < n ? ENOSPC : EIO);
    m_stream->clear();
    m_fileSize = StreamSize(*m_stream);  // part of it may have been written
    if (report)
        OnFileError(code);
    else
        errno = code;
    return false;
}

// A write layer stands in for the disk: it decides whether the writes are on
// it, as it decides how much of each reaches the file.
bool CSubsetFile::SyncData()
{
    m_stream->flush();
    errno = 0;
    if (g_writeLayer ? !g_writeLayer->Sync() : !plat::SyncFile(StreamPath())) {
        OnFileError(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool CSubsetFile::WriteHeader()
{
    const std::string bytes = HeaderBytes(m_header);
    if (!WriteAt(0, bytes.data(), bytes.size()))
        return false;
    (m_replacement ? m_replacementHeader : m_diskHeader) = bytes;
    return true;
}

void CSubsetFile::WriteFreeHeader(uint32_t offset, int32_t length)
{
    // Only ever written over space that no block of the file on disk uses:
    // a failure loses nothing and is not reported.
    char bytes[kBlockHeaderSize];
    SBlockHeader{true, 1, length}.Put(bytes);
    if (!WriteAt(offset, bytes, sizeof bytes, false))
        m_stream->clear();
}

uint32_t CSubsetFile::StartOfData() const
{
    if (m_header.dirLength > 0 && m_header.dirOffset != 0xFFFFFFFFu)
        return m_header.dirOffset + kBlockHeaderSize + uint32_t(m_header.dirLength);
    return kFileHeaderSize;
}

bool CSubsetFile::WriteBlockAt(uint32_t offset, uint16_t id, std::string& block, uint32_t length)
{
    m_header.modified = Now();
    SBlockHeader{false, int16_t(id), int32_t(length)}.Put(block.data());
    // A stream that fails is an error of the system, reported with its
    // number; the length was checked before anything was written.
    return WriteAt(offset, block.data(), block.size());
}

uint32_t CSubsetFile::TakePlace(uint32_t n, bool* writerMoved)
{
    // The free list holds only space that the file on disk does not use;
    // released blocks join it when the directory that lets them go is on
    // disk.
    if (uint32_t place = m_directory->FreeList().Take(n))
        return place;
    return AllocateAtEnd(n, writerMoved);
}

uint32_t CSubsetFile::AllocateAtEnd(uint32_t n, bool* writerMoved)
{
    // The end of the data of the file on disk as well as of memory: a
    // released block stays in use until the next directory switch.
    uint64_t end = m_directory->EndOfData(StartOfData());
    for (const SReleased& r : m_released)
        end = std::max<uint64_t>(end, uint64_t(r.offset) + r.size);
    if (end > 0xFFFFFFFFull - n)
        return 0;
    if (m_writerId != 0) {
        // The writer segment stays the last block. It is copied on beyond
        // the end and the new block goes between; its old block is kept
        // until a directory that names the copy is on disk.
        SDirEntry e = m_directory->Find(m_writerId);
        uint32_t d = (n & ~0xFFFFu) + 131072u;
        end = std::max<uint64_t>(end, uint64_t(e.offset) + e.length);
        uint64_t copyAt = end + d;
        if (copyAt + e.length > 0xFFFFFFFFull)
            return 0;
        std::string block(e.length, '\0');
        ForgetReadPosition();
        m_stream->clear();
        m_stream->seekg(e.offset);
        m_stream->read(block.data(), std::streamsize(block.size()));
        bool read = bool(*m_stream);
        m_stream->clear();
        if (!read || !WriteAt(copyAt, block.data(), block.size()))
            return 0;
        m_released.push_back({e.offset, e.length, int32_t(e.length), SDirEntry{}});
        m_directory->Set(m_writerId, uint32_t(copyAt), e.length);
        MoveSegments(m_writerId, uint32_t(copyAt), e.length);
        if (d - n > kBlockHeaderSize) {
            WriteFreeHeader(uint32_t(end) + n, int32_t(d - n));
            m_directory->FreeList().Add(uint32_t(end) + n, d - n);
        }
        if (writerMoved)
            *writerMoved = true;
        return uint32_t(end);
    }
    m_directory->FreeList().DropFrom(uint32_t(end));
    return uint32_t(end);
}

const std::string& CSubsetFile::StreamPath() const
{
    return m_replacement ? m_replacement->Path() : m_nativePath;
}

bool CSubsetFile::BeginReplacement()
{
    if (m_replacement || !m_stream || m_standIn
        || (!m_replaceOnWrite && !plat::FileHold::IsHeldHere(m_nativePath)))
        return true;
    auto replacement = std::make_unique<plat::ReplacementFile>(m_nativePath);
    if (!replacement->IsReady())
        return false;
    // The file as the last switch left it, byte for byte: every place that
    // the directory, the free list and the open segments name stays.
    m_replacementHeader.clear();
    {
        std::ofstream out(replacement->Path(), std::ios::binary | std::ios::trunc);
        ForgetReadPosition();
        m_stream->flush();
        m_stream->clear();
        m_stream->seekg(0);
        std::string buffer(65536, '\0');
        uint64_t left = m_fileSize;
        while (left > 0 && out) {
            const size_t n = size_t(std::min<uint64_t>(left, buffer.size()));
            if (!m_stream->read(buffer.data(), std::streamsize(n))) {
                errno = EIO;
                break;
            }
            errno = 0;
            out.write(buffer.data(), std::streamsize(n));
            if (left == m_fileSize)
                m_replacementHeader.assign(buffer.data(), std::min<size_t>(n, kFileHeaderSize));
            left -= n;
        }
        m_stream->clear();
        out.flush();
        if (left > 0 || !out) {
            if (errno == 0)
                errno = ENOSPC;
            return false;
        }
    }
    auto stream = OpenStream(replacement->Path(), ReadWriteMode());
    if (!stream->is_open())
        return false;
    m_stream = std::move(stream);
    m_replacement = std::move(replacement);
    return true;
}

bool CSubsetFile::PutReplacementInPlace()
{
    if (!m_replacement)
        return true;
    m_stream->flush();
    errno = 0;
    if (!plat::FileHold::PutInPlace(*m_replacement, m_nativePath)) {
        // The replacement stays what the stream writes; the next switch
        // tries again.
        OnFileError(errno ? errno : EIO);
        return false;
    }
    m_replacement.reset();
    m_replaceOnWrite = false;
    // What the replacement's header holds: the header in memory may be newer
    // (a block written after it takes the time of its write).
    m_diskHeader = m_replacementHeader;
    Restamp();
    return true;
}

bool CSubsetFile::WriteDirectory()
{
    if (!WriteDirectoryNow())
        return false;
    return m_saveDepth > 0 || PutReplacementInPlace();
}

bool CSubsetFile::WriteDirectoryNow()
{
    if (m_saveDepth > 0) {
        // The switch waits for the end of the save.
        m_saveChanged = true;
        return true;
    }
    if (RefusedWrite())
        return false;
    CDirectory& dir = *m_directory;
    CFreeList& usable = dir.FreeList();
    bool exists = m_header.dirLength > 0 && m_header.dirOffset != 0xFFFFFFFFu;
    uint32_t oldOffset = m_header.dirOffset;
    uint32_t oldLength = exists ? uint32_t(m_header.dirLength) : 0;
    std::string& bytes = m_directoryBytes;
    if (m_firstSave) {
        // Nothing of the file was saved yet (a failure removes it): the
        // released blocks are free at once and the directory keeps its
        // place while its length stays.
        for (const SReleased& r : m_released)
            usable.Add(r.offset, r.size);
        m_released.clear();
        if (exists && dir.GetStreamSize() == oldLength) {
            bytes.assign(kBlockHeaderSize, '\0');
            std::string body;
            dir.Serialize(body);
            bytes += body;
            bool ok = body.size() == oldLength && WriteBlockAt(oldOffset, kDirectoryId, bytes, oldLength);
            if (body.size() != oldLength)
                m_lastError = ErrWriteLength;
            dir.m_valid = ok ? 1 : 0;
            m_directoryChanged = m_directoryChanged && !ok;
            return ok;
        }
    }
    // The free list as the new directory lists it: the free areas, the
    // blocks released since the last switch and the old directory block.
    auto listed = [&](uint16_t capacity) {
        CFreeList l = usable;
        for (const SReleased& r : m_released)
            l.Add(r.offset, r.size);
        if (exists)
            l.Add(oldOffset, kBlockHeaderSize + oldLength);
        l.RaiseCapacity(capacity);
        return l;
    };
    uint16_t capacity = usable.Capacity();
    uint32_t place = 0, length = 0;
    CFreeList written;
    // Taking the place can split an area or (moving the writer segment)
    // add one; the directory is then sized anew.
    for (int attempt = 0;; ++attempt) {
        written = listed(capacity);
        capacity = written.Capacity();
        length = dir.GetStreamSize() - usable.GetStreamSize() + written.GetStreamSize();
        place = TakePlace(kBlockHeaderSize + length);
        if (place == 0) {
            dir.m_valid = 0;
            if (!m_lastError)
                m_lastError = ENOSPC;
            return false;
        }
        written = listed(capacity);
        if (written.Capacity() == capacity)
            break;
        usable.Add(place, kBlockHeaderSize + length);
        capacity = written.Capacity();
        if (attempt > 8) {
            dir.m_valid = 0;
            m_lastError = ErrWriteLength;
            return false;
        }
    }
    std::string body;
    std::swap(usable, written);
    dir.Serialize(body);
    std::swap(usable, written);
    if (body.size() != length) {
        usable.Add(place, kBlockHeaderSize + length);
        m_lastError = ErrWriteLength;
        dir.m_valid = 0;
        return false;
    }
    bytes.assign(kBlockHeaderSize, '\0');
    bytes += body;
    // The new blocks and the directory are on disk before the header names
    // them.
    if (!WriteBlockAt(place, kDirectoryId, bytes, length) || !SyncData()) {
        usable.Add(place, kBlockHeaderSize + length);
        dir.m_valid = 0;
        return false;
    }
    // The switch: until the header names the new block the file holds its
    // earlier state. It is on disk before the blocks it lets go are reused
    // (their free marks below are the first such write).
    SFileHeader old = m_header;
    m_header.dirOffset = place;
    m_header.dirLength = int32_t(length);
    if (!WriteHeader() || !SyncData()) {
        // The header on disk may name either block: both stay in use.
        m_header = old;
        m_released.push_back({place, kBlockHeaderSize + length, -1, SDirEntry{}});
        dir.m_valid = 0;
        return false;
    }
    std::swap(usable, written);
    for (const SReleased& r : m_released)
        if (r.freeHeader >= 0)
            WriteFreeHeader(r.offset, r.freeHeader);
    if (exists)
        WriteFreeHeader(oldOffset, int32_t(oldLength));
    m_released.clear();
    m_directoryChanged = false;
    dir.m_valid = 1;
    return true;
}

int CSubsetFile::WriteSubset(CFileMMI* object)
{
    const int written = WriteSubsetNow(object);
    if (!written && m_saveDepth > 0)
        m_saveFailed = true;
    return written;
}

bool CSubsetFile::RefusedForRun()
{
    // A file not on disk yet, or a stand-in beside its target, is no run's.
    if (!m_stream || m_standIn)
        return false;
    if (m_saveDepth > 0 && m_saveFailed && m_lastError == ErrHeldByRun)
        return true; // told already
    if (!plat::RunLock::IsHeldByAnotherProcess(m_nativePath))
        return false;
    m_lastError = ErrHeldByRun;
    if (m_saveDepth > 0)
        m_saveFailed = true;
    if (!CQuietFileErrors::Active())
        CUserMessage().Error(CStr(wformat(CStr(kTextHeldByRun)) % m_spec.GetFullPath()));
    return true;
}

void CSubsetFile::Restamp()
{
    m_stamp = plat::StampOf(m_nativePath);
}

bool CSubsetFile::IsChangedOnDisk() const
{
    if (!m_stream || m_standIn || !m_stamp)
        return false;
    const std::optional<plat::FileStamp> now = plat::StampOf(m_nativePath);
    if (!now || !(*now == *m_stamp))
        return true;
    // Written meanwhile with its time put back: the header tells.
    if (m_replacement || m_diskHeader.size() != kFileHeaderSize)
        return false;
    std::ifstream in(m_nativePath, std::ios::binary);
    char bytes[kFileHeaderSize];
    return !in.read(bytes, sizeof bytes) || std::string_view(bytes, sizeof bytes) != m_diskHeader;
}

bool CSubsetFile::RefusedForChange()
{
    if (m_readOnly || !m_stream || m_standIn || m_replaceOnWrite)
        return false;
    if (m_saveDepth > 0) {
        if (m_changeAsked)
            return m_saveFailed && m_lastError == ErrChangedOnDisk;
        m_changeAsked = true;
    }
    auto keep = [this] {
        m_lastError = ErrChangedOnDisk;
        if (m_saveDepth > 0)
            m_saveFailed = true;
        return true;
    };
    if (m_changeKept)
        return keep();
    if (!IsChangedOnDisk())
        return false;
    // A run of this program writes the file it holds; it looks itself
    // before each write whether another program changed it.
    if (plat::RunLock::IsHeldHere(m_stamp->device, m_stamp->inode))
        return false;
    bool writeOver = false;
    const bool asked = !CQuietFileErrors::Active();
    if (asked) {
        CNoByDefault noByDefault;
        writeOver = CUserMessage().AskYesNo(CStr(wformat(CStr(kTextChangedOnDisk)) % m_spec.GetFullPath()))
            == CUserMessage::AnswerYes;
    }
    if (!writeOver) {
        if (m_askChangeOnce && asked) {
            m_changeKept = true;
            CLogger::Get().WriteLine(CStr(wformat(CStr(kTextChangeKept)) % m_spec.GetFullPath()));
        }
        return keep();
    }
    const std::optional<plat::FileStamp> now = plat::StampOf(m_nativePath);
    if (now && now->IsSameFile(*m_stamp)) {
        // Written in place: this save writes over it in place.
        m_diskHeader.clear();
        Restamp();
    } else {
        // Another file took its place (or it is gone): this object's file,
        // with this save, takes the place back whole at the save's switch.
        m_replaceOnWrite = true;
    }
    return false;
}

int CSubsetFile::WriteSubsetNow(CFileMMI* object)
{
    if (!object)
        return 0;
    if (m_readOnly) {
        m_lastError = ErrReadOnly;
        return 0;
    }
    if (RefusedWrite())
        return 0;
    if (!m_directory)
        return 0;
    if (!m_stream && !CreateOnDisk())
        return 0;
    uint16_t id = object->GetSubsetId();
    if (id == kDirectoryId)
        return WriteDirectory() ? 1 : 0;
    SDirEntry old = m_directory->Find(id);
    if (old.id == 0 && !m_directory->CanSet(id)) {
        OnFileError(ErrDirectoryFull);
        return 0;
    }
    uint32_t length = object->GetStreamSize();
    // The block in one buffer: room for its header, then the record. The
    // buffer is kept for the next write.
    struct Lent {
        std::string& home;
        std::string bytes;
        ~Lent()
        {
            if (bytes.capacity() <= (1u << 20))  // a large one is not kept
                home = std::move(bytes);
        }
    } lent{m_blockBytes, std::move(m_blockBytes)};
    std::string& block = lent.bytes;
    block.reserve(kBlockHeaderSize + size_t(length));
    block.assign(kBlockHeaderSize, '\0');
    errno = 0;
    if (!Serialize(*object, block)) {
        OnFileError(errno ? errno : EIO);
        return 0;
    }
    uint64_t written = block.size() - kBlockHeaderSize;
    if (written != length) {
        // Nothing reaches the file: the block would not match its length.
        m_lastError = ErrWriteLength;
        if (written == 0)
            CUserMessage().Error(CStr(wformat(CStr(kTextNothingWritten)) % m_spec.GetFullPath()));
        else
            CUserMessage().Error(CStr(wformat(CStr(kTextWriteLength)) % m_spec.GetFullPath() % int(id) % written
                                      % length));
        return 0;
    }
    // Even a block of unchanged length goes elsewhere: the old one stays
    // whole until the directory that names the new one is on disk.
    uint32_t place = TakePlace(kBlockHeaderSize + length);
    if (place == 0 || !WriteBlockAt(place, id, block, length)) {
        if (place != 0)
            m_directory->FreeList().Add(place, kBlockHeaderSize + length);
        else if (!m_lastError)
            m_lastError = ENOSPC;
        if (m_firstSave && m_saveDepth == 0)
            RemoveFailedFirstSave();
        return 0;
    }
    if (old.id != 0) {
        uint32_t size = old.length + (id < m_directory->m_threshold ? kBlockHeaderSize : 0);
        m_released.push_back({old.offset, size, int32_t(old.length), SDirEntry{}});
    }
    m_directory->Set(id, place, length);
    MoveSegments(id, place, length);
    if (m_saveDepth > 0) {
        m_saveChanged = true;
        return 1;
    }
    if (!WriteDirectory()) {
        if (m_firstSave)
            RemoveFailedFirstSave();
        return 0;
    }
    m_firstSave = false;
    return 1;
}

void CSubsetFile::BeginSave()
{
    if (m_saveDepth++ > 0)
        return;
    m_saveFailed = false;
    m_saveChanged = false;
    m_saveAttributes = false;
    m_changeAsked = false;
    m_saveStart = std::make_unique<SSaveStart>();
    if (m_directory)
        m_saveStart->directory = m_directory->m_data;
    m_saveStart->released = m_released;
    m_saveStart->directoryChanged = m_directoryChanged;
    m_saveStart->onDisk = m_stream != nullptr;
    m_saveStart->firstSave = m_firstSave;
}

bool CSubsetFile::EndSave(bool ok)
{
    if (m_saveDepth == 0)
        return ok;
    if (!ok)
        m_saveFailed = true;
    if (--m_saveDepth > 0)
        return !m_saveFailed;
    if (m_saveFailed) {
        RollBackSave();
        m_saveStart.reset();
        return false;
    }
    m_saveStart.reset();
    if (!m_stream || !m_directory)
        return true;
    if (m_saveChanged || m_directoryChanged || m_firstSave) {
        if (!WriteDirectory()) {
            if (m_firstSave)
                RemoveFailedFirstSave();
            return false;
        }
    }
    m_firstSave = false;
    if (m_saveAttributes && m_attributes && !m_standIn)
        if (auto* manager = dynamic_cast<CFileManager*>(m_hub))
            manager->UpdateFileAttributes(m_spec, m_attributes->Table(), m_spec.GetLastWriteTime());
    return true;
}

void CSubsetFile::RollBackSave()
{
    if (!m_saveStart || !m_directory)
        return;
    SSaveStart& start = *m_saveStart;
    if (m_firstSave) {
        // Created by this container and never saved: it goes again.
        RemoveFailedFirstSave();
        m_directory->m_data = start.directory;
        return;
    }
    m_directory->m_data = start.directory;
    m_released = start.released;
    m_directoryChanged = start.directoryChanged;
    // The blocks written in the save are again free space; the segments
    // keep where they write now: a writer moved in the save keeps its new
    // place (its old one stays in use until the next switch), one opened in
    // the save is closed, as the file will not list it.
    const std::vector<CSeqFileSegment*> segments = m_segments;
    for (CSeqFileSegment* s : segments) {
        if (!s->m_status.IsGood())
            continue;
        SDirEntry e = m_directory->Find(s->m_id);
        if (e.id == 0) {
            s->Close(CSeqFileSegment::CodeNoEntry);
            continue;
        }
        const uint32_t offset = s->m_dataStart - kBlockHeaderSize;
        const uint32_t length = s->m_dataLength + kBlockHeaderSize;
        if (e.offset != offset)
            m_released.push_back({e.offset, e.length, int32_t(e.length), SDirEntry{}});
        if (e.offset != offset || e.length != length)
            m_directory->Set(s->m_id, offset, length);
    }
}

void CSubsetFile::DeleteSubset(uint16_t id)
{
    if (!m_directory)
        return;
    SDirEntry e = m_directory->Find(id);
    if (e.id == 0)
        return;
    m_directory->Remove(id);
    uint32_t size = e.length + (id < kFirstSegmentId ? kBlockHeaderSize : 0);
    // The file on disk lists the block until the next directory write,
    // which every later write makes.
    if (m_stream)
        m_released.push_back({e.offset, size, -1, e});
    else
        m_directory->FreeList().Add(e.offset, size);
    m_directoryChanged = true;
}

bool CSubsetFile::UndoDelete(uint16_t id)
{
    if (!m_directory || m_directory->Find(id).id != 0 || !m_directory->CanSet(id))
        return false;
    for (auto it = m_released.rbegin(); it != m_released.rend(); ++it)
        if (uint16_t(it->entry.id) == id) {
            m_directory->Set(id, it->entry.offset, it->entry.length);
            m_released.erase(std::next(it).base());
            m_directoryChanged = std::any_of(m_released.begin(), m_released.end(),
                                             [](const SReleased& r) { return r.entry.id != 0; });
            return true;
        }
    return false;
}

void CSubsetFile::DeleteAllSubsets()
{
    for (uint16_t id : GetSubsetIds())
        if (id >= kAttributeId)
            DeleteSubset(id);
}

std::set<uint16_t> CSubsetFile::GetSubsetIds() const
{
    std::set<uint16_t> ids;
    if (m_directory)
        for (uint16_t i = 0; i < m_directory->Count(); ++i)
            ids.insert(uint16_t(m_directory->EntryAt(i).id));
    return ids;
}

uint32_t CSubsetFile::GetSubsetLength(uint16_t id) const
{
    return m_directory ? m_directory->Find(id).length : 0;
}

void CSubsetFile::SetSegmentThreshold(uint16_t id)
{
    if (m_directory)
        m_directory->m_threshold = id;
}

uint16_t CSubsetFile::Release()
{
    if (m_hub) {
        std::vector<CSeqFileSegment*> gone;
        for (CSeqFileSegment* s : m_segments)
            if (!s->m_owner || !m_hub->IsRegistered(s->m_owner, m_key))
                gone.push_back(s);
        for (CSeqFileSegment* s : gone)
            s->Close(CSeqFileSegment::CodeNotRegistered);
    }
    if (m_shareCount > 0)
        --m_shareCount;
    return m_shareCount;
}

bool CSubsetFile::HasAttribute(const FileAttrValue& value) const
{
    return m_attributes && m_attributes->Table().HasValue(value);
}

bool CSubsetFile::HasAttributeText(uint16_t id) const { return HasAttribute(FileAttrValue{id, CStr(), 0}); }

CStr CSubsetFile::GetAttributeText(uint16_t id) const
{
    return m_attributes ? m_attributes->Table().GetText(id) : CStr();
}

int CSubsetFile::SetAttributeText(uint16_t id, const CStr& text)
{
    if (m_attributes)
        m_attributes->Table().SetText(id, text);
    return 1;
}

int CSubsetFile::SetAttributeValue(const FileAttrValue& value) { return SetAttributeText(value.id, value.text); }

void CSubsetFile::SetStatusAttribute(uint16_t status)
{
    SetAttributeText(3, CStr(std::to_string(status)));
}

int CSubsetFile::CommitAttributes()
{
    // A file that was never saved stays off the disk: its attributes reach
    // it with the first save.
    if (!m_stream || m_readOnly || !m_attributes)
        return 0;
    const int written = WriteSubset(m_attributes.get());
    m_attributes->m_valid = int16_t(written);
    RewindStream();
    // The folder's attribute cache learns the new attributes at once, but
    // only once they are on the disk.
    if (!written)
        return 0;
    if (m_saveDepth > 0) {
        // Told with the switch at the end of the save.
        m_saveAttributes = true;
        return 0;
    }
    if (m_standIn)
        return 0;
    if (auto* manager = dynamic_cast<CFileManager*>(m_hub))
        manager->UpdateFileAttributes(m_spec, m_attributes->Table(), m_spec.GetLastWriteTime());
    return 0;
}

bool CSubsetFile::SetHolderMode(CBaseMMI* holder, int32_t mode)
{
    return m_hub && holder && m_hub->SetMode(holder, m_key, mode);
}

// ---- Segments -------------------------------------------------------------

void CSubsetFile::CloseSegments(int code)
{
    while (!m_segments.empty())
        m_segments.front()->Close(code);
}

CSeqFileSegmentPtr CSubsetFile::NewSegment(bool writer, CBaseMMI* owner, uint16_t id, bool check)
{
    CSeqFileSegmentPtr s = writer ? CSeqFileSegmentPtr(new CWriteSegment) : CSeqFileSegmentPtr(new CReadSegment);
    s->m_id = id;
    s->m_owner = owner;
    s->m_container = this;
    if (check && (!m_hub || !owner || !m_hub->IsRegistered(owner, m_key))) {
        s->m_container = nullptr;
        s->m_status = {1, CSeqFileSegment::CodeNotRegistered};
        return s;
    }
    SDirEntry e = m_directory ? m_directory->Find(id) : SDirEntry{};
    if (e.id == 0) {
        s->m_container = nullptr;
        s->m_status = {1, CSeqFileSegment::CodeNoEntry};
        return s;
    }
    // A segment block holds at least its header, inside the file.
    if (!m_stream || e.length < kBlockHeaderSize || uint64_t(e.offset) + e.length > FileSize()) {
        s->m_container = nullptr;
        s->m_status = {1, CSeqFileSegment::CodeStream};
        return s;
    }
    s->m_dataStart = e.offset + kBlockHeaderSize;
    s->m_dataLength = e.length - kBlockHeaderSize;
    s->m_position = s->m_dataLength;
    m_segments.insert(m_segments.begin(), s.get());
    return s;
}

CSeqFileSegmentPtr CSubsetFile::OpenReadSegment(CBaseMMI* owner, uint16_t id, bool check)
{
    CSeqFileSegmentPtr s = NewSegment(false, owner, id, check);
    if (s->m_status.IsGood())
        s->m_position = 0;
    return s;
}

CSeqFileSegmentPtr CSubsetFile::OpenWriteSegment(CBaseMMI* owner, uint16_t base)
{
    auto closed = [](int code) {
        CSeqFileSegmentPtr s(new CWriteSegment);
        s->m_status = {1, int16_t(code)};
        return s;
    };
    if (m_readOnly || !m_directory)
        return closed(CSeqFileSegment::CodeCannotWrite);
    if (m_writerId != 0)
        return closed(CSeqFileSegment::CodeWriterOpen);
    if (RefusedWrite())
        return closed(CSeqFileSegment::CodeCannotWrite);
    if (!m_stream && !CreateOnDisk())
        return closed(CSeqFileSegment::CodeCannotWrite);
    uint16_t id = 0;
    for (uint32_t candidate = uint32_t(base) + kFirstSegmentId; candidate <= kLastSegmentId; ++candidate)
        if (m_directory->Find(uint16_t(candidate)).id == 0) {
            id = uint16_t(candidate);
            break;
        }
    auto failed = [&](int code) {
        if (m_saveDepth > 0)
            m_saveFailed = true;
        else if (m_firstSave)
            RemoveFailedFirstSave();
        return closed(code);
    };
    if (id == 0 || !m_directory->CanSet(id))
        return failed(CSeqFileSegment::CodeNoId);
    if (!WriteDirectory())
        return failed(CSeqFileSegment::CodeStream);
    // Past every block in use, also those that the file on disk still lists
    // while memory has let them go (in a save, until its switch).
    uint64_t inUse = m_directory->EndOfData(StartOfData());
    for (const SReleased& r : m_released)
        inUse = std::max<uint64_t>(inUse, uint64_t(r.offset) + r.size);
    if (inUse > 0xFFFFFFFFull - kBlockHeaderSize)
        return failed(CSeqFileSegment::CodeStream);
    const uint32_t end = uint32_t(inUse);
    m_directory->FreeList().DropFrom(end);
    m_directory->Set(id, end, kBlockHeaderSize);
    char header[kBlockHeaderSize];
    SBlockHeader{false, int16_t(id), 0}.Put(header);
    if (!WriteAt(end, header, sizeof header, false) || !WriteDirectory()) {
        m_stream->clear();
        // The directory on disk may name the segment: its place stays in
        // use until the next switch.
        m_directory->Remove(id);
        m_released.push_back({end, kBlockHeaderSize, -1, SDirEntry{}});
        return failed(CSeqFileSegment::CodeStream);
    }
    if (m_saveDepth == 0)
        m_firstSave = false;
    CSeqFileSegmentPtr s = NewSegment(true, owner, id, true);
    if (!s->m_status.IsGood())
        return s;
    s->m_writer = 1;
    m_writerId = id;
    if (uint64_t(s->m_dataStart) + s->m_dataLength != m_directory->EndOfData(StartOfData())) {
        AllocateAtEnd(0);
        WriteDirectory();
    }
    return s;
}

void CSubsetFile::MoveSegments(uint16_t id, uint32_t offset, uint32_t length)
{
    for (CSeqFileSegment* s : m_segments)
        if (s->m_id == id && s->m_status.IsGood() && length >= kBlockHeaderSize && id >= m_directory->m_threshold) {
            s->m_dataStart = offset + kBlockHeaderSize;
            s->m_dataLength = length - kBlockHeaderSize;
        }
}

uint32_t CSubsetFile::UpdateSegmentLength(uint16_t id, uint64_t end)
{
    if (!m_directory)
        return 0;
    SDirEntry e = m_directory->Find(id);
    if (e.id == 0 || end < uint64_t(e.offset) + kBlockHeaderSize)
        return 0;
    m_header.modified = Now();
    uint32_t length = uint32_t(end - e.offset);
    m_directory->Set(id, e.offset, length);
    WriteDirectory();
    return length - kBlockHeaderSize;
}

bool CSubsetFile::SegmentRead(uint64_t pos, void* buffer, uint32_t count, uint32_t& got)
{
    got = 0;
    if (!m_stream)
        return false;
    ForgetReadPosition();
    m_stream->clear();
    m_stream->seekg(std::streamoff(pos));
    m_stream->read(static_cast<char*>(buffer), count);
    got = uint32_t(m_stream->gcount());
    bool bad = m_stream->bad();
    m_stream->clear();
    return !bad;
}

bool CSubsetFile::SegmentWrite(uint64_t pos, const void* buffer, uint32_t count, int64_t& before, int64_t& after)
{
    before = after = -1;
    if (!m_stream)
        return false;
    before = int64_t(pos);
    if (!WriteAt(pos, static_cast<const char*>(buffer), count, false))
        return false;
    after = int64_t(pos) + count;
    return true;
}

int CSubsetFile::CopySegmentsTo(CBaseMMI* owner, CSubsetFile* target)
{
    if (!owner || !target)
        return 0;
    std::vector<uint16_t> ids;
    for (uint16_t id : GetSubsetIds())
        if (id >= kFirstSegmentId && id <= kLastSegmentId)
            ids.push_back(id);
    std::vector<char> chunk(4096);
    for (uint16_t id : ids) {
        CSeqFileSegmentPtr reader = OpenReadSegment(owner, id, true);
        if (!reader->GetStatus().IsGood()) {
            m_lastError = ErrCopySegments;
            return 0;
        }
        uint16_t firstFree = 0;
        for (uint32_t c = kFirstSegmentId; c <= kLastSegmentId; ++c)
            if (!target->m_directory || target->m_directory->Find(uint16_t(c)).id == 0) {
                firstFree = uint16_t(c);
                break;
            }
        CSeqFileSegmentPtr writer;
        if (firstFree == id)
            writer = target->OpenWriteSegment(owner, 0);
        if (!writer || !writer->GetStatus().IsGood()) {
            reader->Close(CSeqFileSegment::CodeNoId);
            m_lastError = ErrCopySegments;
            return 0;
        }
        for (;;) {
            uint32_t got = 0;
            if (!reader->Read(chunk.data(), uint32_t(chunk.size()), &got).IsGood())
                break;
            if (!writer->Write(chunk.data(), got).IsGood())
                break;
        }
        writer->Close(CSeqFileSegment::CodeContainerGone);
        reader->Close(CSeqFileSegment::CodeContainerGone);
    }
    return 1;
}
