/*
 * Holds one program-wide style record with its read flag and path override, and converts it to and
 * from a 24-byte file. The first request for the record loads the file; later ones use the copy in
 * memory. Editing works directly on that copy, and saving writes it out.
 */
#include "reports/DefaultCurveStyle.h"

#include <fstream>

#include "foundation/BinaryIO.h"
#include "platform/os/Process.h"

namespace {
struct CurveStyleState {
    SDefaultCurveStyle style;
    bool read = false;
    std::string path;
};
CurveStyleState& St()
{
    static CurveStyleState s;
    return s;
}
} // namespace

bool ReadCurveStyleStream(std::istream& in, SDefaultCurveStyle& out)
{
    char header[16];
    if (!in.read(header, 16))
        return false;
    // Going through uint8_t stops a byte of 0x80 or more from being sign-extended into the upper
    // bits. Bytes 56 34 give 0x3456.
    const uint16_t magic = uint16_t(uint8_t(header[0]) | (uint8_t(header[1]) << 8));
    const uint32_t length = uint32_t(uint8_t(header[4])) | (uint32_t(uint8_t(header[5])) << 8) |
                            (uint32_t(uint8_t(header[6])) << 16) | (uint32_t(uint8_t(header[7])) << 24);
    if (magic != CurveStyleMagic || length != 8) {
        in.setstate(std::ios::failbit);
        return false;
    }
    char body[8];
    if (!in.read(body, 8))
        return false;
    // The caller's record is assigned only after the whole body was read, so a failed read leaves
    // it as it was.
    SDefaultCurveStyle s;
    s.lineWidth = uint16_t(uint8_t(body[0]) | (uint8_t(body[1]) << 8));
    s.fillPattern = int32_t(uint32_t(uint8_t(body[2])) | (uint32_t(uint8_t(body[3])) << 8) |
                            (uint32_t(uint8_t(body[4])) << 16) | (uint32_t(uint8_t(body[5])) << 24));
    s.frameWidth = uint16_t(uint8_t(body[6]) | (uint8_t(body[7]) << 8));
    out = s;
    return true;
}

bool WriteCurveStyleStream(std::ostream& out, const SDefaultCurveStyle& s)
{
    NBinary::Put<uint16_t>(out, CurveStyleMagic);
    NBinary::Put<uint16_t>(out, 0);
    // The length counts the record only, 2 + 4 + 2 bytes, not the 16 header bytes.
    NBinary::Put<uint32_t>(out, 8);
    NBinary::Put<uint32_t>(out, 0);
    NBinary::Put<uint32_t>(out, 0);
    NBinary::Put<uint16_t>(out, s.lineWidth);
    NBinary::Put<int32_t>(out, s.fillPattern);
    NBinary::Put<uint16_t>(out, s.frameWidth);
    out.flush();
    return bool(out);
}

std::string GetCurveStyleFilePath()
{
    return St().path.empty() ? plat::ProgramFolder() + "curve.dta" : St().path;
}

void SetCurveStyleFilePath(const std::string& path) { St().path = path; }

void ResetDefaultCurveStyleForTesting()
{
    St().style = SDefaultCurveStyle{};
    St().read = false;
}

bool LoadDefaultCurveStyle()
{
    std::ifstream in(GetCurveStyleFilePath(), std::ios::binary);
    if (!in)
        return false;
    return ReadCurveStyleStream(in, St().style);
}

bool SaveDefaultCurveStyle()
{
    std::ofstream out(GetCurveStyleFilePath(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    return WriteCurveStyleStream(out, St().style);
}

void GetDefaultCurveStyle(SDefaultCurveStyle& out)
{
    if (!St().read) {
        // Set before loading, so a missing or unreadable file is tried once and the built-in
        // values stay.
        St().read = true;
        LoadDefaultCurveStyle();
    }
    out = St().style;
}

SDefaultCurveStyle& DefaultCurveStyleForEdit()
{
    // Called for its side effect: the file must be read before editing, or a later first read
    // would overwrite the changes.
    SDefaultCurveStyle ignored;
    GetDefaultCurveStyle(ignored);
    return St().style;
}
