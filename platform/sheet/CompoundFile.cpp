// The compound document container of the workbook writer, through libgsf.
// Kept apart from the toolkit's headers (their keywords clash with GLib's).
#include "platform/sheet/Biff8Workbook.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

namespace plat {

namespace {
void EnsureGsfStarted()
{
    static const bool started = [] {
        gsf_init();
        return true;
    }();
    (void)started;
}
} // namespace

bool WriteCompoundFile(const std::string& pathUtf8, const std::string& streamName,
                       const std::vector<unsigned char>& bytes)
{
    EnsureGsfStarted();
    GError* error = nullptr;
    GsfOutput* file = gsf_output_stdio_new(pathUtf8.c_str(), &error);
    if (!file) {
        if (error)
            g_error_free(error);
        return false;
    }
    GsfOutfile* storage = gsf_outfile_msole_new(file);
    bool ok = storage != nullptr;
    if (ok) {
        GsfOutput* stream = gsf_outfile_new_child(storage, streamName.c_str(), FALSE);
        ok = stream && gsf_output_write(stream, bytes.size(), bytes.data());
        if (stream) {
            ok = gsf_output_close(stream) && ok;
            g_object_unref(stream);
        }
        ok = gsf_output_close(GSF_OUTPUT(storage)) && ok;
        g_object_unref(storage);
    }
    if (!gsf_output_is_closed(file))
        ok = gsf_output_close(file) && ok;
    g_object_unref(file);
    return ok;
}

bool ReadCompoundFileStream(const std::string& pathUtf8, const std::string& streamName,
                            std::vector<unsigned char>& bytes)
{
    EnsureGsfStarted();
    bytes.clear();
    GError* error = nullptr;
    GsfInput* file = gsf_input_stdio_new(pathUtf8.c_str(), &error);
    if (!file) {
        if (error)
            g_error_free(error);
        return false;
    }
    GsfInfile* storage = gsf_infile_msole_new(file, &error);
    bool ok = false;
    if (storage) {
        if (GsfInput* stream = gsf_infile_child_by_name(storage, streamName.c_str())) {
            const gsf_off_t size = gsf_input_size(stream);
            if (size >= 0 && size < (gsf_off_t(1) << 31)) {
                bytes.resize(size_t(size));
                ok = size == 0 || gsf_input_read(stream, size_t(size), bytes.data()) != nullptr;
            }
            g_object_unref(stream);
        }
        g_object_unref(storage);
    } else if (error) {
        g_error_free(error);
    }
    g_object_unref(file);
    return ok;
}

} // namespace plat
