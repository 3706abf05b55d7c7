#pragma once
// The program's registry of open container files and its notification
// hub. Every holder of a file registers under the file key {0, full path};
// the container is opened once and shared, with a use count.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "files/CFAttrSubset.h"
#include "files/FileListRow.h"
#include "foundation/FilePath.h"
#include "foundation/Hub.h"

class CSubsetFile;

struct FileData {
    CFileSpec fileSpec;
    CSubsetFile* file = nullptr;
    HubKey key;
};

class FileDataList {
public:
    virtual ~FileDataList();
    // File names compared without regard to case.
    FileData* FindBySpec(const CFileSpec& fileSpec, bool reading);
    FileData* FindByKey(const HubKey& key);
    FileData* FindByFile(const CSubsetFile* file);
    void Append(std::unique_ptr<FileData> data) { m_items.push_back(std::move(data)); }
    void Remove(FileData* data);
    size_t Size() const { return m_items.size(); }

private:
    std::vector<std::unique_ptr<FileData>> m_items;
};

// The attribute cache of one folder (CFAttrCache); tests may make their own
// through the factory set on the file manager.
class CFolderAttrCacheBase {
public:
    virtual ~CFolderAttrCacheBase() = default;
    virtual const CStr& GetFolder() const = 0;
    virtual bool IsValid() const = 0;
    virtual int ListFiles(std::vector<FileListRow>& rows, const std::vector<FileAttrValue>& include,
                          const std::vector<FileAttrValue>& exclude) = 0;
    virtual void GetFileAttributes(const CFileSpec& fileSpec, std::vector<FileAttrValue>& values) = 0;
    virtual CStr GetFileAttribute(const CFileSpec& fileSpec, uint16_t id) = 0;
    // 0 when the file is not cached.
    virtual int64_t GetCachedFileTime(const CFileSpec& fileSpec) = 0;
    virtual bool SetFileAttribute(const CFileSpec& fileSpec, const FileAttrValue& value) = 0;
    virtual void UpdateFile(const CFileSpec&, const CFAttrTable&, int64_t) {}
    // Why the last listing could not read the file: its error code (1005
    // for no container at all), 0 when it was read or not tried.
    virtual int GetListingError(const CFileSpec&) { return 0; }
};

using AttrCacheFactory = std::function<std::unique_ptr<CFolderAttrCacheBase>(
    const CStr& folder, const std::vector<FileAttrValue>& families)>;

class CFileManager : public Hub {
public:
    CFileManager(const CStr& typeText, uint16_t cacheNotRequired);
    ~CFileManager() override;

    // The application's file manager (set by the file subsystem).
    static CFileManager* GetApp();
    static void SetApp(CFileManager* manager);

    CSubsetFile* OpenFile(CBaseMMI* holder, const CFileSpec& fileSpec, int32_t mode, uint16_t requireCache,
                          int disposition);
    CSubsetFile* OpenFileForUpdate(CBaseMMI* holder, const CFileSpec& fileSpec, int32_t mode, uint16_t requireCache)
    {
        return OpenFile(holder, fileSpec, mode, requireCache, 2);
    }
    void ReleaseFile(CBaseMMI* holder, CSubsetFile* file);
    void ReleaseHolder(CBaseMMI* holder);
    bool IsFileOpen(const CFileSpec& fileSpec);

    int32_t ListFileAttributes(const CFileSpec& folder, std::vector<FileListRow>& rows,
                               const std::vector<FileAttrValue>& select, const std::vector<FileAttrValue>& exclude);
    // Gives the file's cache entry these attributes and last-write time
    // (after a container committed its attributes).
    void UpdateFileAttributes(const CFileSpec& fileSpec, const CFAttrTable& table, int64_t lastWriteTime);
    // The attribute cache of the file's folder, made on first use; null when
    // none can be had.
    CFolderAttrCacheBase* GetAttributeCache(const CFileSpec& fileSpec) { return FindAttributeCache(fileSpec); }
    std::vector<FileAttrValue>& GetFileAttributes(const CFileSpec& fileSpec, std::vector<FileAttrValue>& values);
    CStr GetFileAttribute(const CFileSpec& fileSpec, uint16_t id);
    // The error that kept the folder's last listing from reading the file
    // (0: none).
    int GetListingError(const CFileSpec& fileSpec);
    const uint32_t* GetFileTime(const CFileSpec& fileSpec);
    bool SetFileAttribute(const CFileSpec& fileSpec, uint16_t id, const CStr& text);
    void SetAttributeCacheFactory(AttrCacheFactory factory) { m_cacheFactory = std::move(factory); }

    CStr GetTypeName(uint16_t id) const;
    bool IsCompanionProgramType(uint16_t id) const;
    bool IsAcceptedTypeName(const CStr& text) const;
    bool IsKnownTypeName(const CStr& text) const { return IsAcceptedTypeName(text); }
    void AddTypeName(uint16_t id, const CStr& name);
    void SetFamilyList(const std::vector<FileAttrValue>& list) { m_familyList = list; }
    void SetSecondFamilyList(const std::vector<FileAttrValue>& list) { m_secondFamilyList = list; }
    const std::vector<FileAttrValue>& GetFamilyList() const { return m_familyList; }

    bool IsOpenDefaultFile(const CFileSpec& fileSpec) const;
    void SetDefaultFile(const CFileSpec& fileSpec, uint16_t id);
    void ReopenDefaultFile(uint16_t id);
    uint16_t ReadSubsetFromDefaultFile(CFileMMI* object, uint16_t id);
    CSubsetFile* GetCurrentDefaultFile() const { return m_currentDefaultFile; }

    int32_t GetLastError() const { return m_lastError; }
    // Whether the file whose open failed last told its error itself.
    bool IsLastErrorTold() const { return m_lastErrorTold; }
    void SetLastError(int32_t code)
    {
        m_lastError = code;
        m_lastErrorTold = false;
    }
    int16_t LastOpenStatus() const { return int16_t(m_lastError); }
    const FileDataList& OpenFiles() const { return m_openFiles; }

private:
    CFolderAttrCacheBase* FindAttributeCache(const CFileSpec& fileSpec);
    CSubsetFile* OpenFileOnce(CBaseMMI* holder, const CFileSpec& fileSpec, int32_t mode, uint16_t requireCache,
                              int disposition);

    FileDataList m_openFiles;
    std::vector<std::unique_ptr<CFolderAttrCacheBase>> m_attributeCaches;
    CFolderAttrCacheBase* m_lastCache = nullptr;
    uint32_t m_timeWords[2] = {0, 0};
    int32_t m_lastError = 0;
    bool m_lastErrorTold = false;
    uint16_t m_cacheNotRequired;
    std::vector<FileAttrValue> m_familyList;
    std::vector<FileAttrValue> m_secondFamilyList;
    std::map<uint16_t, CSubsetFile*> m_defaultFiles;
    CSubsetFile* m_currentDefaultFile = nullptr;
    std::unordered_map<uint16_t, std::vector<CStr>> m_typeNames;
    std::set<std::u16string> m_ownTypeNames;
    std::map<uint16_t, CFileSpec> m_defaultFileSpecs;
    AttrCacheFactory m_cacheFactory;
};
