#pragma once
// Compound documents (structured storage) of one stream, as the workbook
// writer makes them, written and read through libgsf. The programs do not
// link libgsf (nor the GLib, GIO and libxml2 libraries it pulls in): it is
// loaded when a compound document is first written or read, and stays
// loaded. When it cannot be loaded, or lacks an entry point, writing and
// reading answer false and the loader's message is kept.

#include <memory>
#include <string>
#include <vector>

namespace plat {

class Library;

class CompoundFileLibrary {
public:
    // The file the loader looks up: the soname of Debian's libgsf package.
    static constexpr const char* DefaultFile = "libgsf-1.so.114";

    // Loads the library file (looked up where the loader finds libraries)
    // and resolves its entry points.
    explicit CompoundFileLibrary(const std::string& fileName);
    ~CompoundFileLibrary();
    CompoundFileLibrary(const CompoundFileLibrary&) = delete;
    CompoundFileLibrary& operator=(const CompoundFileLibrary&) = delete;

    // The library of DefaultFile, loaded by the first call (once, whichever
    // thread calls first) and kept for the life of the program. A failed
    // load is written to the error output once and not tried again.
    static const CompoundFileLibrary& Shared();

    bool IsLoaded() const { return m_entries != nullptr; }
    // Why the library is not loaded (the loader's message, or the missing
    // entry point, with the file's name); empty when it is.
    const std::string& Error() const { return m_error; }

    // A compound document holding one stream, written to or read from a
    // file; false when that fails or the library is not loaded. The reader
    // answers the stream's bytes.
    bool Write(const std::string& pathUtf8, const std::string& streamName,
               const std::vector<unsigned char>& bytes) const;
    bool ReadStream(const std::string& pathUtf8, const std::string& streamName,
                    std::vector<unsigned char>& bytes) const;

private:
    struct SEntries;
    std::unique_ptr<const SEntries> m_entries; // null unless every entry point is there
    Library* m_library = nullptr;              // kept loaded once its entry points served
    std::string m_error;
};

// Through the shared library.
bool WriteCompoundFile(const std::string& pathUtf8, const std::string& streamName,
                       const std::vector<unsigned char>& bytes);
bool ReadCompoundFileStream(const std::string& pathUtf8, const std::string& streamName,
                            std::vector<unsigned char>& bytes);

} // namespace plat
