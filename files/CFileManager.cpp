/*
 * Opens container files once and shares them among holders, with a use count in the file and a hub
 * registration for a holder under the file's key. OpenFile looks for an entry in m_openFiles
 * before it makes a CSubsetFile; ReleaseFile undoes one open and deletes the file when the count
 * reaches zero. Default files are opened without a holder and released the same way. Attribute
 * questions go through FindAttributeCache, which keeps one cache for a folder. The last error code
 * is shared state that a successful open sets to 0.
 */
#include "files/CFileManager.h"

#include <algorithm>

#include "files/CFAttrCache.h"
#include "files/CSubsetFile.h"

namespace {
CFileManager* g_fileManager = nullptr;
bool g_readingDefault = false;

// The key holders of a file register under: its path, in the letter case
// of the file on disk when one is found to read under another case.
CStr KeyTextFor(const CFileSpec& fileSpec, bool reading)
{
    const std::string exact = fileSpec.GetNativePath();
    const std::string found = CSubsetFile::NativePathFor(fileSpec, reading);
    // A differing path means the file was found under another spelling, and the key then follows
    // that spelling, so that holders using either one meet under one key.
    return found == exact ? fileSpec.GetFullPath() : CFileSpec(CStr::FromUtf8(found)).GetFullPath();
}
} // namespace

FileDataList::~FileDataList() = default;

// Open files are shared by the exact path they stand on: a file to read is
// found without regard to case first, a file to write goes by its exact name.
FileData* FileDataList::FindBySpec(const CFileSpec& fileSpec, bool reading)
{
    const std::string path = CSubsetFile::NativePathFor(fileSpec, reading);
    for (auto& d : m_items)
        if (d->file && d->file->GetNativePath() == path)
            return d.get();
    return nullptr;
}

FileData* FileDataList::FindByKey(const HubKey& key)
{
    for (auto& d : m_items)
        if (d->key == key)
            return d.get();
    return nullptr;
}

FileData* FileDataList::FindByFile(const CSubsetFile* file)
{
    for (auto& d : m_items)
        if (d->file == file)
            return d.get();
    return nullptr;
}

void FileDataList::Remove(FileData* data)
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [data](const auto& p) { return p.get() == data; });
    if (it != m_items.end())
        m_items.erase(it);
}

CFileManager* CFileManager::GetApp() { return g_fileManager; }
void CFileManager::SetApp(CFileManager* manager) { g_fileManager = manager; }

CFileManager::CFileManager(const CStr& typeText, uint16_t cacheNotRequired) : m_cacheNotRequired(cacheNotRequired)
{
    // Id 0 is the fallback of GetTypeName, so this text answers for ids that have no name.
    m_typeNames[0] = {typeText};
    m_ownTypeNames.insert(typeText.Text());
}

CFileManager::~CFileManager()
{
    std::map<uint16_t, CSubsetFile*> defaults;
    // Emptied by the swap before the loop, because ReleaseFile erases from m_defaultFiles and
    // would upset a walk over it. A file that is default under two ids was opened twice and is
    // released twice.
    defaults.swap(m_defaultFiles);
    for (auto& [id, file] : defaults)
        ReleaseFile(nullptr, file);
    m_currentDefaultFile = nullptr;
    m_lastCache = nullptr;
    m_attributeCaches.clear();
    if (g_fileManager == this)
        g_fileManager = nullptr;
}

CSubsetFile* CFileManager::OpenFile(CBaseMMI* holder, const CFileSpec& fileSpec, int32_t mode, uint16_t requireCache,
                                    int disposition)
{
    // An open that succeeds clears the code: the failure of an earlier
    // open is not told as this one's.
    m_lastErrorTold = false;
    CSubsetFile* file = OpenFileOnce(holder, fileSpec, mode, requireCache, disposition);
    if (file)
        m_lastError = 0;
    return file;
}

CSubsetFile* CFileManager::OpenFileOnce(CBaseMMI* holder, const CFileSpec& fileSpec, int32_t mode,
                                        uint16_t requireCache, int disposition)
{
    bool writable = fileSpec.IsWritable(false);
    // Reading lets NativePathFor accept another letter case. Disposition 2 on a writable path in a
    // mode other than 512 is the one case that insists on the exact name.
    const bool reading = mode == 512 || !writable || disposition != 2;
    FileData* existing = m_openFiles.FindBySpec(fileSpec, reading);
    HubKey key;
    // Disposition 3 is the one that does without write access; the others fail here before
    // anything is registered, so there is nothing to undo.
    if (disposition != 3 && !writable) {
        m_lastError = CSubsetFile::ErrReadOnly;
        return nullptr;
    }
    bool wasRegistered = false;
    if (holder) {
        // Asked before Register below, which would make the answer true. It decides later whether
        // the count goes up and how a failure is undone.
        wasRegistered = existing && IsRegistered(holder, existing->key);
        // Holders of one file share its key, whatever the letter case of
        // the path they found it by.
        CStr text = existing && !existing->key.text.IsEmpty() ? existing->key.text : KeyTextFor(fileSpec, reading);
        key = Register(holder, 0, text, mode);
        if (key.IsNull()) {
            m_lastError = 1000;
            if (wasRegistered)
                ReleaseFile(nullptr, existing->file);
            return nullptr;
        }
    }
    // Mode 512, a zero requireCache or a nonzero m_cacheNotRequired skips this test. Otherwise the
    // folder's cache may be built at this point.
    if (mode != 512 && requireCache && !m_cacheNotRequired && !FindAttributeCache(fileSpec)) {
        if (holder)
            Unregister(holder, key);
        return nullptr;
    }
    if (existing) {
        CSubsetFile* file = existing->file;
        // A file already open read-only is shared in modes 3, 9 and 512 alone; it is not opened
        // again with write access.
        if (file->IsReadOnly() && mode != 3 && mode != 9 && mode != 512) {
            m_lastError = CSubsetFile::ErrReadOnly;
            if (wasRegistered)
                ReleaseFile(holder, file);
            else if (holder)
                Unregister(holder, key);
            return nullptr;
        }
        // A holder adds to the use count once, however often it opens the file. An open without a
        // holder counts each time.
        if (!wasRegistered)
            file->AddHolder();
        if (holder && existing->key.IsNull()) {
            // Opened without a holder so far: the first holder names the key.
            existing->key = key;
            file->SetFileKey(key);
        }
        return file;
    }
    // Mode 512 or a path that cannot be written turns the disposition into 3, whatever the caller
    // passed.
    int handed = (mode == 512 || !writable) ? 3 : disposition;
    auto file = std::make_unique<CSubsetFile>(this, fileSpec, key, handed);
    if (file->IsOpen()) {
        file->AddHolder();
        // The list entry keeps a plain pointer, so from here on ReleaseFile has to delete the
        // file.
        CSubsetFile* raw = file.release();
        m_openFiles.Append(std::make_unique<FileData>(FileData{fileSpec, raw, key}));
        return raw;
    }
    // Copied before the reset below destroys the object that knows them.
    m_lastError = file->GetLastError();
    m_lastErrorTold = file->IsErrorTold();
    file.reset();
    if (holder)
        Unregister(holder, key);
    return nullptr;
}

void CFileManager::ReleaseFile(CBaseMMI* holder, CSubsetFile* file)
{
    // Compares addresses alone, so a pointer that is no longer in the list is ignored and not
    // followed.
    FileData* data = m_openFiles.FindByFile(file);
    if (!data)
        return;
    if (holder) {
        // A holder without a registration has no share to give up; lowering the count for it would
        // take another holder's.
        if (!IsRegistered(holder, data->key))
            return;
        Unregister(holder, data->key);
    }
    if (file->Release() > 0)
        return;
    // At count zero, pointers to the file must leave the default map and m_currentDefaultFile
    // before the delete, or later calls would use freed memory.
    for (auto it = m_defaultFiles.begin(); it != m_defaultFiles.end();)
        it = it->second == file ? m_defaultFiles.erase(it) : std::next(it);
    if (m_currentDefaultFile == file)
        m_currentDefaultFile = nullptr;
    delete file;
    m_openFiles.Remove(data);
}

void CFileManager::ReleaseHolder(CBaseMMI* holder)
{
    // The keys are copied out first, as each release takes a registration away. Keys that belong
    // to no open file are skipped.
    std::vector<HubKey> keys;
    GetKeysOf(holder, keys);
    for (const auto& key : keys)
        if (FileData* data = m_openFiles.FindByKey(key))
            ReleaseFile(holder, data->file);
}

bool CFileManager::IsFileOpen(const CFileSpec& fileSpec) { return m_openFiles.FindBySpec(fileSpec, true) != nullptr; }

CFolderAttrCacheBase* CFileManager::FindAttributeCache(const CFileSpec& fileSpec)
{
    const CStr& folder = fileSpec.GetFolderPath();
    if (m_lastCache && m_lastCache->GetFolder().Equals(folder))
        return m_lastCache;
    m_lastCache = nullptr;
    for (auto& c : m_attributeCaches)
        if (c->GetFolder().Equals(folder))
            return m_lastCache = c.get();
    std::unique_ptr<CFolderAttrCacheBase> cache;
    if (m_cacheFactory)
        cache = m_cacheFactory(folder, m_familyList);
    else
        cache = std::make_unique<CFAttrCache>(*this, fileSpec, m_familyList);
    // A cache that fails is not stored, so the next call tries again.
    if (!cache || !cache->IsValid())
        return nullptr;
    m_attributeCaches.push_back(std::move(cache));
    return m_lastCache = m_attributeCaches.back().get();
}

int32_t CFileManager::ListFileAttributes(const CFileSpec& folder, std::vector<FileListRow>& rows,
                                         const std::vector<FileAttrValue>& select,
                                         const std::vector<FileAttrValue>& exclude)
{
    CFolderAttrCacheBase* cache = FindAttributeCache(folder);
    if (!cache)
        return 1;
    int32_t result = cache->ListFiles(rows, select, exclude);
    // Marks all rows in the vector, those it held before the call too.
    for (FileListRow& row : rows)
        row.folder = folder.GetFolderPath();
    return result;
}

void CFileManager::UpdateFileAttributes(const CFileSpec& fileSpec, const CFAttrTable& table, int64_t lastWriteTime)
{
    if (CFolderAttrCacheBase* cache = FindAttributeCache(fileSpec))
        cache->UpdateFile(fileSpec, table, lastWriteTime);
}

std::vector<FileAttrValue>& CFileManager::GetFileAttributes(const CFileSpec& fileSpec, std::vector<FileAttrValue>& values)
{
    if (CFolderAttrCacheBase* cache = FindAttributeCache(fileSpec))
        cache->GetFileAttributes(fileSpec, values);
    return values;
}

CStr CFileManager::GetFileAttribute(const CFileSpec& fileSpec, uint16_t id)
{
    CFolderAttrCacheBase* cache = FindAttributeCache(fileSpec);
    return cache ? cache->GetFileAttribute(fileSpec, id) : CStr();
}

int CFileManager::GetListingError(const CFileSpec& fileSpec)
{
    CFolderAttrCacheBase* cache = FindAttributeCache(fileSpec);
    return cache ? cache->GetListingError(fileSpec) : 0;
}

const uint32_t* CFileManager::GetFileTime(const CFileSpec& fileSpec)
{
    CFolderAttrCacheBase* cache = FindAttributeCache(fileSpec);
    const uint64_t time = cache ? uint64_t(cache->GetCachedFileTime(fileSpec)) : 0;
    // Low half first: 0x0000000500000007 gives 7 and then 5. The returned array belongs to the
    // manager, and the next call overwrites it.
    m_timeWords[0] = uint32_t(time);
    m_timeWords[1] = uint32_t(time >> 32);
    return m_timeWords;
}

bool CFileManager::SetFileAttribute(const CFileSpec& fileSpec, uint16_t id, const CStr& text)
{
    CFolderAttrCacheBase* cache = FindAttributeCache(fileSpec);
    return cache && cache->SetFileAttribute(fileSpec, FileAttrValue{id, text, 0});
}

CStr CFileManager::GetTypeName(uint16_t id) const
{
    auto it = m_typeNames.find(id);
    if (it != m_typeNames.end() && !it->second.empty() && !it->second.front().IsEmpty())
        return it->second.front();
    auto zero = m_typeNames.find(0);
    if (zero != m_typeNames.end() && !zero->second.empty())
        return zero->second.front();
    return CStr();
}

void CFileManager::AddTypeName(uint16_t id, const CStr& name)
{
    m_typeNames[id].push_back(name);
    m_ownTypeNames.insert(name.Text());
}

bool CFileManager::IsCompanionProgramType(uint16_t id) const
{
    std::u16string name = GetTypeName(id).Text();
    return name == u"Veritane" || name == u"Veritane Vuziv" || name == u"Veritane Dynamic Vuziv";
}

bool CFileManager::IsAcceptedTypeName(const CStr& text) const
{
    // With a companion name under id 0 every type name passes; otherwise the text must equal a
    // registered name, letter case included.
    if (IsCompanionProgramType(0))
        return true;
    return m_ownTypeNames.count(text.Text()) != 0;
}

bool CFileManager::IsOpenDefaultFile(const CFileSpec& fileSpec) const
{
    for (const auto& [id, file] : m_defaultFiles)
        if (file && file->GetNativePath() == CSubsetFile::NativePathFor(fileSpec, true))
            return true;
    return false;
}

void CFileManager::SetDefaultFile(const CFileSpec& fileSpec, uint16_t id)
{
    // Stored first, because ReopenDefaultFile takes the path from this map.
    m_defaultFileSpecs[id] = fileSpec;
    ReopenDefaultFile(id);
}

void CFileManager::ReopenDefaultFile(uint16_t id)
{
    auto it = m_defaultFiles.find(id);
    if (it != m_defaultFiles.end()) {
        CSubsetFile* old = it->second;
        m_defaultFiles.erase(it);
        if (m_currentDefaultFile == old)
            m_currentDefaultFile = nullptr;
        if (old)
            ReleaseFile(nullptr, old);
    }
    // An id without a stored path ends here, with its former file already given up.
    auto fileSpec = m_defaultFileSpecs.find(id);
    if (fileSpec == m_defaultFileSpecs.end())
        return;
    // Opened without a holder, so it is given back by ReleaseFile with a null holder too.
    CSubsetFile* file = OpenFile(nullptr, fileSpec->second, 1, 1, 1);
    if (file)
        m_defaultFiles[id] = file;
    if (m_lastError != CSubsetFile::ErrReadOnly && file)
        m_currentDefaultFile = file;
}

uint16_t CFileManager::ReadSubsetFromDefaultFile(CFileMMI* object, uint16_t id)
{
    // The flag stops a read that leads back here from starting another one; the inner call gets 0.
    if (g_readingDefault || !m_currentDefaultFile || !object)
        return 0;
    // The id serves for this presence test alone; ReadSubset is given just the object, which has
    // to stand for the same subset.
    if (m_currentDefaultFile->GetDirectory()->Find(id).id == 0)
        return 0;
    g_readingDefault = true;
    uint16_t result = m_currentDefaultFile->ReadSubset(object, m_currentDefaultFile->GetShareCount() > 1);
    g_readingDefault = false;
    return result;
}
