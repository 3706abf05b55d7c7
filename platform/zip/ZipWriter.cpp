#include "platform/zip/ZipWriter.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace plat {

namespace {
zip_t* ArchiveOf(void* p) { return static_cast<zip_t*>(p); }
} // namespace

ZipWriter::~ZipWriter()
{
    if (m_archive)
        zip_discard(ArchiveOf(m_archive));
}

bool ZipWriter::Create(const std::string& path)
{
    if (m_archive)
        zip_discard(ArchiveOf(m_archive));
    int error = 0;
    m_archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    return m_archive != nullptr;
}

bool ZipWriter::AddFile(const std::string& diskPath, const std::string& entryName)
{
    std::ifstream in(diskPath, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return AddBytes(bytes, entryName);
}

bool ZipWriter::AddBytes(const std::string& bytes, const std::string& entryName)
{
    if (!m_archive)
        return false;
    // The archive takes the copy and frees it once written. An empty entry
    // has no bytes to hand over (the archive would never free a buffer of
    // length 0).
    void* copy = nullptr;
    if (!bytes.empty()) {
        copy = std::malloc(bytes.size());
        if (!copy)
            return false;
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    zip_source_t* source = zip_source_buffer(ArchiveOf(m_archive), copy, bytes.size(), copy ? 1 : 0);
    if (!source) {
        std::free(copy);
        return false;
    }
    const zip_int64_t index =
        zip_file_add(ArchiveOf(m_archive), entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    zip_set_file_compression(ArchiveOf(m_archive), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    return true;
}

bool ZipWriter::Close()
{
    if (!m_archive)
        return false;
    const bool ok = zip_close(ArchiveOf(m_archive)) == 0;
    if (!ok)
        zip_discard(ArchiveOf(m_archive));
    m_archive = nullptr;
    return ok;
}

} // namespace plat
