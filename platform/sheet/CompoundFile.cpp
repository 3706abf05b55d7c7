// The compound document container of the workbook writer, through libgsf
// loaded at run time (CompoundFile.h). Its headers give the types and
// constants only: every call goes through an entry point resolved from the
// loaded library. Kept apart from the toolkit's headers (their keywords
// clash with GLib's).
#include "platform/sheet/CompoundFile.h"

#include <cerrno>
#include <cstdio>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "platform/os/Files.h"
#include "platform/os/Library.h"

// The entry points the writer and reader call. GLib's and GObject's are
// found through libgsf's handle, which searches the libraries it depends
// on. The calls go through the table by name, never through functions of
// these names defined here: GLib is also in the process for the toolkit,
// and such definitions would take its calls over. Do not use the headers'
// type-cast macros (GSF_OUTPUT, G_OBJECT): they call into GObject.
// A function the writer starts calling is added here.
#define PLAT_GSF_FUNCTIONS(X)                                                                                          \
    X(gsf_init)                                                                                                        \
    X(gsf_output_stdio_new)                                                                                            \
    X(gsf_outfile_msole_new)                                                                                           \
    X(gsf_outfile_new_child)                                                                                           \
    X(gsf_output_write)                                                                                                \
    X(gsf_output_close)                                                                                                \
    X(gsf_output_is_closed)                                                                                            \
    X(gsf_input_stdio_new)                                                                                             \
    X(gsf_infile_msole_new)                                                                                            \
    X(gsf_infile_child_by_name)                                                                                        \
    X(gsf_input_size)                                                                                                  \
    X(gsf_input_read)                                                                                                  \
    X(g_object_unref)                                                                                                  \
    X(g_error_free)

namespace plat {

struct CompoundFileLibrary::SEntries {
#define PLAT_GSF_MEMBER(name) decltype(&::name) name = nullptr;
    PLAT_GSF_FUNCTIONS(PLAT_GSF_MEMBER)
#undef PLAT_GSF_MEMBER
};

namespace {

// A storage is an output (an input) of its own: its object starts with one.
GsfOutput* AsOutput(GsfOutfile* storage) { return reinterpret_cast<GsfOutput*>(storage); }

} // namespace

CompoundFileLibrary::CompoundFileLibrary(const std::string& fileName)
{
    auto* library = new Library;
    if (!library->LoadSystem(fileName, Library::Scope::Local)) {
        m_error = library->LastError();
        delete library;
        return;
    }
    auto entries = std::make_unique<SEntries>();
    std::string missing;
#define PLAT_GSF_RESOLVE(name) library->Resolve(#name, entries->name, missing);
    PLAT_GSF_FUNCTIONS(PLAT_GSF_RESOLVE)
#undef PLAT_GSF_RESOLVE
    if (!missing.empty()) {
        m_error = fileName + ": no entry point " + missing;
        delete library;
        return;
    }
    entries->gsf_init();
    m_entries = std::move(entries);
    m_library = library;
}

// A library that served its entry points stays loaded: the types it
// registered with GObject's type system outlive this object.
CompoundFileLibrary::~CompoundFileLibrary() = default;

const CompoundFileLibrary& CompoundFileLibrary::Shared()
{
    static const CompoundFileLibrary* const shared = [] {
        auto* library = new CompoundFileLibrary(DefaultFile);
        if (!library->IsLoaded()) {
            std::fprintf(stderr, "compound documents: %s\n", library->Error().c_str());
            std::fflush(stderr);
        }
        return library;
    }();
    return *shared;
}

bool CompoundFileLibrary::Write(const std::string& pathUtf8, const std::string& streamName,
                                const std::vector<unsigned char>& bytes) const
{
    if (!m_entries)
        return false;
    // A read-only file is refused, as the program's other files are.
    if (IsWriteProtected(pathUtf8)) {
        errno = EACCES;
        return false;
    }
    const SEntries& e = *m_entries;
    GError* error = nullptr;
    GsfOutput* file = e.gsf_output_stdio_new(pathUtf8.c_str(), &error);
    if (!file) {
        if (error)
            e.g_error_free(error);
        return false;
    }
    GsfOutfile* storage = e.gsf_outfile_msole_new(file);
    bool ok = storage != nullptr;
    if (ok) {
        GsfOutput* stream = e.gsf_outfile_new_child(storage, streamName.c_str(), FALSE);
        ok = stream && e.gsf_output_write(stream, bytes.size(), bytes.data());
        if (stream) {
            ok = e.gsf_output_close(stream) && ok;
            e.g_object_unref(stream);
        }
        ok = e.gsf_output_close(AsOutput(storage)) && ok;
        e.g_object_unref(storage);
    }
    if (!e.gsf_output_is_closed(file))
        ok = e.gsf_output_close(file) && ok;
    e.g_object_unref(file);
    return ok;
}

bool CompoundFileLibrary::ReadStream(const std::string& pathUtf8, const std::string& streamName,
                                     std::vector<unsigned char>& bytes) const
{
    bytes.clear();
    if (!m_entries)
        return false;
    const SEntries& e = *m_entries;
    GError* error = nullptr;
    GsfInput* file = e.gsf_input_stdio_new(pathUtf8.c_str(), &error);
    if (!file) {
        if (error)
            e.g_error_free(error);
        return false;
    }
    GsfInfile* storage = e.gsf_infile_msole_new(file, &error);
    bool ok = false;
    if (storage) {
        if (GsfInput* stream = e.gsf_infile_child_by_name(storage, streamName.c_str())) {
            const gsf_off_t size = e.gsf_input_size(stream);
            if (size >= 0 && size < (gsf_off_t(1) << 31)) {
                bytes.resize(size_t(size));
                ok = size == 0 || e.gsf_input_read(stream, size_t(size), bytes.data()) != nullptr;
            }
            e.g_object_unref(stream);
        }
        e.g_object_unref(storage);
    } else if (error) {
        e.g_error_free(error);
    }
    e.g_object_unref(file);
    return ok;
}

bool WriteCompoundFile(const std::string& pathUtf8, const std::string& streamName,
                       const std::vector<unsigned char>& bytes)
{
    return CompoundFileLibrary::Shared().Write(pathUtf8, streamName, bytes);
}

bool ReadCompoundFileStream(const std::string& pathUtf8, const std::string& streamName,
                            std::vector<unsigned char>& bytes)
{
    return CompoundFileLibrary::Shared().ReadStream(pathUtf8, streamName, bytes);
}

} // namespace plat
