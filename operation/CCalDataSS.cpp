/*
 * Reads calibrations kept in two older subsets and hands them over in the form of the present
 * block. Both subset classes write straight into storage their creator owns, so the import gives
 * them scratch variables and copies to the caller only after every check has passed. Defaults are
 * filled in on construction, and a body read then replaces the words its layout holds. The stored
 * version must be set before a body is read, because it selects the layout.
 */
#include "operation/CCalDataSS.h"

#include <initializer_list>

namespace cal_data_older {

// The list gives the order in the stream, while each offset says where the word lands in the
// block. Reordering a list therefore misplaces values. A failed stream is not noticed here; the
// callers test it at the end.
void ReadWords(std::istream& in, SCalBlock& block, std::initializer_list<uint32_t> offsets)
{
    for (uint32_t offset : offsets)
        in.read(reinterpret_cast<char*>(block.bytes.data() + offset), 4);
}

void SetFloats(SCalBlock& block, std::initializer_list<std::pair<uint32_t, float>> words)
{
    for (const auto& [offset, value] : words)
        block.SetF32(offset, value);
}

} // namespace cal_data_older

using namespace cal_data_older;

// --- Subset 1070 ------------------------------------------------------------------------

CCalDataSS1::CCalDataSS1(Hub* hub, const CFileSpec& calibrationFile, bool has100mTorrTransducer, SCalBlock& block,
                         CTimeStamp* dates, double& referenceVolume)
    : CCoordSubset(hub, calibrationFile, 4, 0), m_has100mTorr(has100mTorrTransducer ? 1 : 0), m_block(block),
      m_dates(dates), m_referenceVolume(referenceVolume)
{
    SetDefaults();
}

// Resets the caller's block, volume and six dates, not just members. It also runs after a failed
// read, so a partly read body does not survive.
void CCalDataSS1::SetDefaults()
{
    SetFloats(m_block, {{0, 60.0f},    {4, 45.0f},    {8, 0.0f},     {12, 10.0f},   {16, 10.0f},
                        {20, 10.0f},   {32, 0.01f},   {36, 0.01f},   {40, 0.001f},  {44, 0.001f},
                        {48, 10.0f},   {52, 10.0f},   {56, 0.01f},   {60, 0.001f},  {64, 0.05f},
                        {68, 1e-4f},   {72, 1e-5f},   {76, 1e-5f},   {80, 1e-6f},   {84, 1e-6f},
                        {88, 1e-7f},   {92, 0.01f},   {96, 0.001f},  {100, 0.0f},   {104, 5e-5f},
                        {108, 0.0f},   {112, 1.5f},   {116, 1.5f},   {120, 1.4843e-4f}, {124, -0.1636f},
                        {140, 1245.0f}});
    // These words start at the bias itself, so the zero computed as word minus bias comes out as
    // 0.
    m_block.SetF32(24, SCalBlock::Zero10Bias());
    m_block.SetF32(28, SCalBlock::Zero10Bias());
    // These three words are unsigned integers; storing them through SetF32 would give other bits.
    m_block.SetU32(128, 0);
    m_block.SetU32(132, 0);
    m_block.SetU32(136, 400000u);
    m_block.SetRevision(0);
    m_referenceVolume = 25.0;
    for (int i = 0; i < 6; ++i)
        m_dates[i].Clear();
}

// Versions 1 to 3 each have their own word list, and words a layout lacks get fixed values.
// Version 0 takes no branch and goes straight on to the volume and dates.
bool CCalDataSS1::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    SCalBlock& b = m_block;
    auto readRevision = [&] { in.read(reinterpret_cast<char*>(b.bytes.data() + SCalBlock::CalRevision), 2); };
    if (v == 1) {
        ReadWords(in, b, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 56, 60, 64, 100, 104, 108, 112,
                          120, 124, 128, 132, 136, 140});
        readRevision();
        SetFloats(b, {{68, 1e-4f}, {72, 1e-5f}, {76, 1e-5f}, {80, 1e-6f}, {84, 1e-6f}, {88, 1e-7f},
                      {40, 0.001f}, {44, 0.001f}, {116, 1.5f}});
    } else if (v == 2) {
        ReadWords(in, b, {0, 4, 8, 12, 16, 20, 24, 28});
        // In version 2 the transducer flag decides where the same stream bytes go: the pair after
        // word 28 lands in 40 and 44 with the flag, in 32 and 36 without it. Both branches read
        // equally many words, so a wrong flag misplaces values without any read error.
        if (m_has100mTorr) {
            ReadWords(in, b, {40, 44});
            SetFloats(b, {{32, 0.01f}, {36, 0.01f}});
        } else {
            ReadWords(in, b, {32, 36});
            SetFloats(b, {{40, 0.001f}, {44, 0.001f}});
        }
        ReadWords(in, b, {56, 60, 64, 68, 72});
        if (m_has100mTorr) {
            ReadWords(in, b, {84, 88});
            SetFloats(b, {{76, 1e-5f}, {80, 1e-6f}});
        } else {
            ReadWords(in, b, {76, 80});
            SetFloats(b, {{84, 1e-6f}, {88, 1e-7f}});
        }
        ReadWords(in, b, {100, 104, 108});
        if (m_has100mTorr) {
            ReadWords(in, b, {116});
            SetFloats(b, {{112, 1.5f}});
        } else {
            ReadWords(in, b, {112});
            SetFloats(b, {{116, 1.5f}});
        }
        ReadWords(in, b, {120, 124, 128, 132, 136, 140});
        readRevision();
    } else if (v == 3) {
        ReadWords(in, b, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 56, 60, 64, 68, 72, 76, 80, 100, 104, 108, 112,
                          120, 124, 128, 132, 136, 140});
        readRevision();
        SetFloats(b, {{84, 1e-6f}, {88, 1e-7f}, {40, 0.001f}, {44, 0.001f}});
    }
    // None of the three layouts stores these four words.
    if (v >= 1 && v <= 3)
        SetFloats(b, {{92, 0.01f}, {96, 0.001f}, {48, 10.0f}, {52, 10.0f}});
    char raw[8];
    in.read(raw, 8);
    if (in) {
        // Assembles the double from little-endian bytes, last byte first, whatever the host's byte
        // order. With raw[7] = 0x40, raw[6] = 0x39 and the rest 0 the result is 25.0.
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | static_cast<uint8_t>(raw[i]);
        m_referenceVolume = std::bit_cast<double>(bits);
    }
    for (int i = 0; i < 6; ++i)
        m_dates[i].Read(in);
    // Stream errors persist, so this one test covers every read above.
    return bool(in);
}

// --- Subset 1079 ------------------------------------------------------------------------

CCalDataSS2::CCalDataSS2(Hub* hub, const CFileSpec& calibrationFile, SCalBlock& block)
    : CCoordSubset(hub, calibrationFile, 4, 0), m_block(block)
{
    SetDefaults();
}

// Touches only words 144 to 156, because the block is shared with the other subset during an
// import.
void CCalDataSS2::SetDefaults()
{
    SetFloats(m_block, {{144, 1.4843e-4f}, {148, -0.1636f}, {152, 6.5f}, {156, 48.0f}});
}

bool CCalDataSS2::ReadBody(std::istream& in)
{
    // The stream never supplies words 144 and 148, and supplies 152 and 156 only from version 2
    // on, so the defaults must be in place first. The 24 skipped bytes have to be consumed to
    // reach the words behind them.
    SetDefaults();
    char skipped[24];
    in.read(skipped, sizeof skipped);
    if (GetStoredVersion() > 1)
        ReadWords(in, m_block, {152, 156});
    return bool(in);
}

// --- The import -------------------------------------------------------------------------

bool ImportOlderCalibration(Hub* hub, const CFileSpec& calibrationFile, const CFileSpec& fileToRead,
                            bool has100mTorrTransducer, SCalBlock& block, double& referenceVolume,
                            CTimeStamp* dates)
{
    // Declared before the subsets, which keep references to them, so they outlive both.
    SCalBlock read;
    CTimeStamp readDates[6];
    double readVolume = 0.0;
    for (CTimeStamp& d : readDates)
        d.Clear();
    // Another file than the calibration file counts only when it holds at
    // least one of the older subsets: a missing or foreign file must not
    // pass for a calibration made of the defaults.
    const bool otherFile = !fileToRead.IsEmpty() && fileToRead.GetFullPath() != calibrationFile.GetFullPath();
    if (otherFile && !fileToRead.FileExists())
        return false;
    CCalDataSS1 first(hub, calibrationFile, has100mTorrTransducer, read, readDates, readVolume);
    first.AttachAndRead();
    const bool firstRead = first.ReadFrom(fileToRead, 3);
    CCalDataSS2 second(hub, calibrationFile, read);
    second.AttachAndRead();
    const bool secondRead = second.ReadFrom(fileToRead, 3);
    // For the calibration file itself a subset that was not read is tolerated and its defaults are
    // taken over. Another file needs at least one successful read.
    if (!first.IsOpen() || !second.IsOpen() || (otherFile && !firstRead && !secondRead))
        return false;
    // The bounds count bytes, so the word at 116 is the last of the first range. Words 120 to 140
    // stay in the scratch block and the caller's own remain.
    std::copy(read.bytes.begin(), read.bytes.begin() + 120, block.bytes.begin());
    std::copy(read.bytes.begin() + 144, read.bytes.begin() + 160, block.bytes.begin() + 144);
    block.SetRevision(read.GetRevision());
    referenceVolume = readVolume;
    for (int i = 0; i < 6; ++i)
        dates[i] = readDates[i];
    return true;
}
