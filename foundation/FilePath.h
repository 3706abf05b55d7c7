#pragma once
// CFileSpec: a file name as a value. The path is kept split into root name
// (empty for local paths, "//server" for network paths), folder ("/a/b/" for
// an absolute path, "a/b/" for a relative one), name and extension (".smp"),
// always rebuilt into one normalised form with "/" separators. Text handed in
// with "\" separators (old records) is converted. Stored as E0, u16 version
// 1, then the string record of the full path; the old record is 80 bytes of
// narrow text.

#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <tuple>

class CFileSpec : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    CFileSpec() = default;
    CFileSpec(const CStr& path);
    CFileSpec(const char16_t* path);
    CFileSpec(const char* utf8Path);
    CFileSpec(const CFileSpec& other);
    CFileSpec& operator=(const CFileSpec& other) { return Assign(other); }
    CFileSpec& Assign(const CFileSpec& other);
    CFileSpec& AssignPath(const CStr& path);

    bool IsSamePath(const CFileSpec& other) const;
    bool DiffersFrom(const CFileSpec& other) const { return !IsSamePath(other); }
    bool IsLess(const CFileSpec& other) const;
    bool operator<(const CFileSpec& other) const { return IsLess(other); }
    bool IsEmpty() const;
    bool HasSameExtension(const CFileSpec& other) const;
    bool HasExtensionOf(const CStr& path) const;

    void SetPath(const CStr& text);
    void Clear();
    void SetFolder(const CStr& text);
    void SetName(const CStr& text);
    void SetExtension(const CStr& text);
    void SetFileName(const CStr& text);
    CStr SetFileNameFromPath(const CStr& text);
    CStr SetNameFromPath(const CStr& text);
    void MakeAbsolute(const CFileSpec& base);
    bool MakeTempFile(const CStr& folder, const CStr& prefix);

    const CStr& GetFullPath() const { return m_fullPath; }
    const CStr& GetDrive() const { return m_drive; }
    const CStr& GetFolder() const { return m_folder; }
    const CStr& GetName() const { return m_name; }
    const CStr& GetExtension() const { return m_extension; }
    const CStr& GetFolderPath() const { return m_folderPath; }
    const CStr& GetFileName() const { return m_fileName; }
    CStr GetExtensionNoDot() const;
    bool IsNetworkPath() const { return m_network != 0; }
    // The full path as a native UTF-8 path for the file system.
    std::string GetNativePath() const { return m_fullPath.ToUtf8(); }
    // The full path shortened for display to at most n characters; an
    // ellipsis replaces middle folders, the file name stays visible.
    CStr GetCompactPath(int n) const;

    bool HasWildcards() const;
    bool DriveExists() const;
    bool FolderExists() const;
    bool FileExists() const;
    bool IsCompleteAbsolute() const;
    bool IsWritable(bool tryOpen) const;
    int64_t GetFolderTime() const;
    int64_t GetLastWriteTime() const;
    bool CreateFolder() const;
    bool DeleteFile() const;
    bool MatchesPattern(const CFileSpec& pattern) const;

    // Whether the path has a root (absolute or network): the POSIX
    // counterpart of a path with a drive.
    bool HasRoot() const;

    void SetDefaults() override { Clear(); }
    uint32_t GetStreamSize() const override { return uint32_t(m_fullPath.GetStreamSize()) + 3; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    static constexpr int OldRecordBytes = 80;

private:
    CStr NormalizeSeparators(const CStr& text);
    void SetFolderFrom(CStr t);
    void RebuildPath();
    // The parts as one: to copy them, and (by their texts) to compare them.
    auto Parts() { return std::tie(m_fullPath, m_drive, m_folder, m_name, m_extension, m_folderPath, m_fileName, m_network); }
    auto Parts() const { return std::tie(m_fullPath, m_drive, m_folder, m_name, m_extension, m_folderPath, m_fileName, m_network); }
    auto PartTexts() const
    {
        return std::tie(m_fullPath.Text(), m_drive.Text(), m_folder.Text(), m_name.Text(), m_extension.Text(),
                        m_folderPath.Text(), m_fileName.Text(), m_network);
    }

    CStr m_fullPath;
    CStr m_drive;
    CStr m_folder;
    CStr m_name;
    CStr m_extension;
    CStr m_folderPath;
    CStr m_fileName;
    int32_t m_network = 0;
    // The parts are what SetPath makes of the full path (copies take them
    // as they are); a change of one part alone clears it. A copy that finds
    // the parts equal to what the full path makes sets it on the source.
    mutable bool m_parsed = false;
};

// Name and extension patterns: "*" at the start matches all, text before the
// first "*" must begin the text, "?" has no special meaning; case ignored.
bool WildcardMatch(const CStr& text, const CStr& pattern);
