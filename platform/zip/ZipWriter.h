#pragma once
// Writes a standard zip archive (deflate): create, add files from disk
// under entry names, close.

#include <string>

namespace plat {

class ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Creates (or replaces) the archive; false when it cannot be made.
    bool Create(const std::string& path);
    // Adds a file's bytes as read now; false when it cannot be read.
    bool AddFile(const std::string& diskPath, const std::string& entryName);
    // Adds bytes held in memory.
    bool AddBytes(const std::string& bytes, const std::string& entryName);
    // Writes the archive; false when that failed.
    bool Close();
    bool IsOpen() const { return m_archive != nullptr; }

private:
    void* m_archive = nullptr;
};

} // namespace plat
