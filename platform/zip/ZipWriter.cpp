#include "platform/zip/ZipWriter.h"
#include "platform/os/Library.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace plat {

namespace {

// libzip is loaded when the first archive is made, not with the program:
// with the libraries it needs (a crypto library among them) it cost every
// start about 7 M instructions. The file is the Debian package's soname.
constexpr const char* kZipLibrary = "libzip.so.4";

// The library's functions the writer calls.
#define PLAT_ZIP_ENTRY_POINTS(X)                                                                    \
    X(zip_open) X(zip_discard) X(zip_close) X(zip_source_buffer) X(zip_source_free) X(zip_file_add) \
        X(zip_set_file_compression)

struct SZipApi {
#define PLAT_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    PLAT_ZIP_ENTRY_POINTS(PLAT_ZIP_MEMBER)
#undef PLAT_ZIP_MEMBER
};

// The loaded library's functions, loaded once; nullptr when the library or
// one of its functions is missing (no archive can be made then).
const SZipApi* Zip()
{
    static const SZipApi* const api = []() -> const SZipApi* {
        static Library library;
        if (!library.LoadSystem(kZipLibrary, Library::Scope::Local))
            return nullptr;
        static SZipApi loaded;
        std::string missing;
#define PLAT_ZIP_RESOLVE(name) library.Resolve(#name, loaded.name, missing);
        PLAT_ZIP_ENTRY_POINTS(PLAT_ZIP_RESOLVE)
#undef PLAT_ZIP_RESOLVE
        return missing.empty() ? &loaded : nullptr;
    }();
    return api;
}

zip_t* ArchiveOf(void* p) { return static_cast<zip_t*>(p); }
} // namespace

ZipWriter::~ZipWriter()
{
    if (m_archive)
        Zip()->zip_discard(ArchiveOf(m_archive));
}

bool ZipWriter::Create(const std::string& path)
{
    const SZipApi* zip = Zip();
    if (m_archive) // an archive made: the library is loaded
        zip->zip_discard(ArchiveOf(m_archive));
    m_archive = nullptr;
    if (!zip)
        return false;
    int error = 0;
    m_archive = zip->zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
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
    const SZipApi* zip = Zip();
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
    zip_source_t* source = zip->zip_source_buffer(ArchiveOf(m_archive), copy, bytes.size(), copy ? 1 : 0);
    if (!source) {
        std::free(copy);
        return false;
    }
    const zip_int64_t index =
        zip->zip_file_add(ArchiveOf(m_archive), entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip->zip_source_free(source);
        return false;
    }
    zip->zip_set_file_compression(ArchiveOf(m_archive), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    return true;
}

bool ZipWriter::Close()
{
    if (!m_archive)
        return false;
    const SZipApi* zip = Zip();
    const bool ok = zip->zip_close(ArchiveOf(m_archive)) == 0;
    if (!ok)
        zip->zip_discard(ArchiveOf(m_archive));
    m_archive = nullptr;
    return ok;
}

} // namespace plat
