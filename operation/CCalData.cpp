/*
 * Keeps a unit's calibration block, reference volume and calibration dates in step between memory,
 * the calibration file and the unit. The constructor reads the file, may take a newer copy, and
 * registers for notifications last. After that, changes arrive from an import, a volume
 * calibration or the unit itself, and each is written to the file. The first revision report from
 * the unit makes this side send its block; later reports with a different revision fetch the
 * unit's block instead.
 */
#include "operation/CCalData.h"

#include <filesystem>
#include <fstream>

#include "services/CInstLog.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCalDataMenuHndlr.h"
#include "operation/CCalDataSS.h"

namespace cal_data_file {

// Text ids of the calibration file's messages.
constexpr int kTextWriteFailed = 32448;
constexpr int kTextImportFailed = 32449;
constexpr int kTextNotOpen = 32450;
constexpr int kTextDamaged = 32446;
constexpr int kTextCopyTaken = 32451;
constexpr int kTextCopyTakenVariant0 = 32452;
constexpr int kTextImportLog = 32458;
constexpr int kTextImported = 32479;
constexpr int kTextKeptIn = 32494;
constexpr int kTextExported = 2597;
constexpr int kTextForeignFile = 32447; // logged only

// The order in which the stream holds the block words (version 3).
constexpr uint32_t kWordsHead[] = {0, 4, 8, 12, 16, 20, 48, 52, 24, 28};
// These two words are in the stream only from version 3 on, so they have a list of their own that
// ReadBody can skip. The same goes for kWordsGain1 and kWord112.
constexpr uint32_t kWords1Range[] = {32, 36};
constexpr uint32_t kWordsMid[] = {40, 44, 56, 60, 64, 92, 96, 68, 72};
constexpr uint32_t kWordsGain1[] = {76, 80};
constexpr uint32_t kWordsGain01[] = {84, 88, 100, 104, 108};
constexpr uint32_t kWord112[] = {112};
constexpr uint32_t kWordsTail[] = {116, 120, 124, 128, 132, 136, 140};
constexpr uint32_t kWordsFurnace[] = {152, 156};

// The first bytes of the calibration files this program once wrote in a
// format of its own.
constexpr char kForeignMagic[4] = {'1', 'C', 'A', 'L'};

// Fills four bytes at each listed block offset, taking them from the stream in list order. Errors
// are not tested here: a failed stream stays failed, and ReadBody returns its state at the end.
template <size_t N>
void ReadWords(std::istream& in, SCalBlock& block, const uint32_t (&offsets)[N])
{
    for (uint32_t offset : offsets)
        in.read(reinterpret_cast<char*>(block.bytes.data() + offset), 4);
}

template <size_t N>
void WriteWords(std::ostream& out, const SCalBlock& block, const uint32_t (&offsets)[N])
{
    for (uint32_t offset : offsets)
        out.write(reinterpret_cast<const char*>(block.bytes.data() + offset), 4);
}

// Without a configuration the result is an empty specification, which the callers have to expect.
CFileSpec OwnFile(const std::shared_ptr<CInstConfig7310>& config)
{
    return config ? config->GetFile(CInstConfigBase::FileCalibration) : CFileSpec();
}

} // namespace cal_data_file

using namespace cal_data_file;

// A fixed stamp made from time value 1. ReadFrom gives it to the two furnace dates after importing
// an older calibration.
const CTimeStamp& CCalData::DefaultCalibrationDate()
{
    static const CTimeStamp date = [] {
        CTimeStamp d;
        d.SetFromTime64(1);
        return d;
    }();
    return date;
}

// Moves a file that starts with the foreign marker out of the way by adding ".old" to its name.
// The constructor calls this while setting up its base class, before the file is opened, so it
// must not use any member. The path returned is the same in every case.
CFileSpec CCalData::SetAsideForeignFile(const std::shared_ptr<CInstConfig7310>& config)
{
    const CFileSpec own = OwnFile(config);
    if (own.IsEmpty() || !own.FileExists())
        return own;
    char head[4] = {};
    {
        std::ifstream in(own.GetNativePath(), std::ios::binary);
        in.read(head, 4);
        // A file shorter than four bytes does not count as foreign.
        if (in.gcount() != 4 || !std::equal(head, head + 4, kForeignMagic))
            return own;
    }
    // The stream was closed at the end of the block above; Windows would normally refuse to rename
    // a file that is still open.
    std::error_code error;
    const std::string aside = own.GetNativePath() + ".old";
    std::filesystem::rename(own.GetNativePath(), aside, error);
    CUserMessage().Log(CStr(wformat(CStr(kTextForeignFile)) % own.GetCompactPath(kShortNameChars) %
                            CStr(aside.c_str())));
    return own;
}

CCalData::CCalData(std::shared_ptr<CInstConfig7310> config, std::weak_ptr<CCommManualFE> manualFE,
                   CStatusSrc* status, std::shared_ptr<CInstLog> instLog, bool importNewer, Hub* hub,
                   std::unique_ptr<CCalChannel> channel)
    : CCoordSubset(hub ? hub : CFileManager::GetApp(), SetAsideForeignFile(config), 4, 0), m_config(config),
      m_manualFE(manualFE), m_instLog(std::move(instLog)),
      m_channel(channel ? std::move(channel) : CCalChannel::ForFrontEnd(manualFE))
{
    CInstConfigData::SetConfig(config);
    CInstConfigData::Unregister(); // registered once the data are read
    for (CTimeStamp& d : m_dates)
        d.Clear();
    SetDefaults();
    const CFileSpec own = OwnFile(m_config);
    // Noted before AttachAndRead. It decides whether the defaults are written and, further down,
    // which message a failed opening gets.
    const bool existed = own.FileExists();
    AttachAndRead();
    if (!existed)
        WriteTo(CFileSpec());

    if (ReadFrom(CFileSpec(), 3) && importNewer && m_config) {
        // Reading the copy overwrites the dates in memory, so the file's own dates are set aside
        // for the comparison.
        const std::array<CTimeStamp, CalDateCount> kept = m_dates;
        const CFileSpec& copy = m_config->GetAltCalibrationFile();
        bool newer = false;
        if (!copy.IsEmpty() && copy.FileExists() && ReadFrom(copy, 3)) {
            // One later date is enough. If only the volume date is later in the copy, the whole
            // copy is taken, including the parts whose dates are older.
            for (int i = 0; i < CalDateCount && !newer; ++i)
                newer = m_dates[i].GetTime64() > kept[i].GetTime64();
        }
        if (newer) {
            m_copyTaken = true;
            if (!WriteTo(CFileSpec()))
                ReportWriteFailure(own);
        } else {
            // The copy may already have replaced the data in memory, so the unit's own file is
            // read again.
            ReadFrom(CFileSpec(), 3);
        }
    }
    quietOpen.reset();
    if (!IsOpen() && existed)
        CUserMessage().Error(CStr(wformat(CStr(kTextDamaged)) % own.GetCompactPath(kShortNameChars) % GetUnitLabel()));
    else if (!IsOpen())
        CUserMessage().Warning(CStr(wformat(CStr(kTextNotOpen)) % GetUnitLabel()));
    else if (m_copyTaken)
        CUserMessage().Warning(CStr(wformat(CStr(m_config->GetVariant() == 0 ? kTextCopyTakenVariant0 : kTextCopyTaken)) %
                                    GetUnitLabel()));

    // Owned through a plain pointer and deleted in the destructor.
    m_menuHandler = new CCalDataMenuHndlr(m_config, this, m_instLog, m_manualFE);
    m_blockSent = false;
    if (status)
        CStatusSnk::Subscribe(status);
    // Registered last, so that a configuration notice cannot reach a half-built object.
    CInstConfigData::Register();
}

CCalData::~CCalData()
{
    // The handler was given a pointer to this object, so it goes first, while the object is still
    // whole.
    delete m_menuHandler;
    m_menuHandler = nullptr;
    CStatusSnk::Unsubscribe();
    CInstConfigData::Unregister();
}

CStr CCalData::GetUnitLabel() const { return m_config ? m_config->GetDisplayName() : CStr(); }

bool CCalData::HasOption(EOption option) const { return m_config && m_config->GetOptionFlag(option) != 0; }

// Clears the dates along with the values, so the defaults alone do not count as a calibration,
// except on a demo unit.
void CCalData::SetDefaults()
{
    m_block.SetDefaults();
    m_referenceVolume = kDefaultReferenceVolume;
    for (CTimeStamp& d : m_dates)
        d.Clear();
}

bool CCalData::Read(std::istream& in) { return ReadFromVersion0(*this, in); }

// Reads the layout of the stored version. The order must match WriteBody exactly, because the
// stream carries no offsets. Words that an older version lacks keep the value already in the
// block, apart from the two furnace values, which are set here.
bool CCalData::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    ReadWords(in, m_block, kWordsHead);
    if (v >= 3)
        ReadWords(in, m_block, kWords1Range);
    ReadWords(in, m_block, kWordsMid);
    if (v >= 3)
        ReadWords(in, m_block, kWordsGain1);
    ReadWords(in, m_block, kWordsGain01);
    if (v >= 3)
        ReadWords(in, m_block, kWord112);
    ReadWords(in, m_block, kWordsTail);
    if (v >= 2) {
        ReadWords(in, m_block, kWordsFurnace);
    } else {
        m_block.SetF32(SCalBlock::FurnaceResistance, 6.5f);
        m_block.SetF32(SCalBlock::FurnaceVoltage, 48.0f);
    }
    in.read(reinterpret_cast<char*>(m_block.bytes.data() + SCalBlock::CalRevision), 2);
    m_referenceVolume = NBinary::GetDouble(in);
    // Version 1 stored only the first eight dates; the later ones keep the value they had.
    const int dateCount = v >= 2 ? CalDateCount : 8;
    for (int i = 0; i < dateCount; ++i)
        m_dates[i].Read(in);
    return bool(in);
}

// Writes the version 3 layout, whichever version was read. That is 38 words, or 152 bytes of the
// 168-byte block, then the two revision bytes, the reference volume and the dates. A change here
// needs a new version, a matching branch in ReadBody and a new stream size.
bool CCalData::WriteBody(std::ostream& out) const
{
    WriteWords(out, m_block, kWordsHead);
    WriteWords(out, m_block, kWords1Range);
    WriteWords(out, m_block, kWordsMid);
    WriteWords(out, m_block, kWordsGain1);
    WriteWords(out, m_block, kWordsGain01);
    WriteWords(out, m_block, kWord112);
    WriteWords(out, m_block, kWordsTail);
    WriteWords(out, m_block, kWordsFurnace);
    out.write(reinterpret_cast<const char*>(m_block.bytes.data() + SCalBlock::CalRevision), 2);
    NBinary::PutDouble(out, m_referenceVolume);
    for (const CTimeStamp& d : m_dates)
        d.Write(out);
    return bool(out);
}

// An empty specification means the object's own file. The current format is tried first and then
// the older calibration, which goes straight into the block, volume and dates. Callers that may
// have to go back must therefore save the data beforehand.
bool CCalData::ReadFrom(const CFileSpec& fileSpec, int mode)
{
    if (!fileSpec.IsEmpty() && !fileSpec.FileExists())
        return false; // reported by the caller
    if (CCoordSubset::ReadFrom(fileSpec, mode))
        return true;
    if (!IsOpen())
        return false;
    const bool has01 = HasOption(Option01Range);
    if (!ImportOlderCalibration(GetHub(), OwnFile(m_config), fileSpec, has01, m_block, m_referenceVolume,
                                m_dates.data()))
        return false;
    m_dates[CalDateFurnaceResistance] = DefaultCalibrationDate();
    m_dates[CalDateFurnaceVoltage] = DefaultCalibrationDate();
    return true;
}

int CCalData::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    return ShareCalibrationFile(*this, key, request);
}

bool CCalData::SaveOwnFile() { return WriteTo(CFileSpec()); }

void CCalData::ReportWriteFailure(const CFileSpec& file) const
{
    CUserMessage().Error(CStr(wformat(CStr(kTextWriteFailed)) % file.GetCompactPath(kShortNameChars)));
}

// Variant 0 needs five dates, or seven with the Po option. Variant 1 needs eight, with or without
// that option, and any other variant needs eight, or ten with it. A demo unit counts as calibrated
// whatever its dates.
bool CCalData::IsCalibrated() const
{
    if (m_config && m_config->IsDemoSerial())
        return true;
    const int variant = m_config ? m_config->GetVariant() : 0;
    std::vector<int> required = {CalDateVolume, CalDateManifoldTemp, CalDatePressureZero, CalDatePressureScale,
                                 CalDateVacuumGauge};
    if (variant != 0)
        required.insert(required.end(), {CalDateSampleTemp, CalDateFurnaceResistance, CalDateFurnaceVoltage});
    if (HasOption(OptionPo) && variant != 1)
        required.insert(required.end(), {CalDatePoZero, CalDatePoScale});
    for (int k : required)
        if (m_dates[k].IsEmpty())
            return false;
    return true;
}

bool CCalData::ImportFromFile(const CFileSpec& file, const CFileSpec& keptIn)
{
    const CStr shortName = file.GetCompactPath(kShortNameChars);
    // Reading replaces the data in memory, so the snapshot is what both failure branches go back
    // to. Every path ends at DropSnapshot.
    PushSnapshot();
    bool ok = false;
    bool read = false;
    {
        // A file that cannot be read is told once, as a calibration file,
        // not as a container file for each try to open it.
        CQuietFileErrors quiet;
        read = ReadFrom(file, 3);
    }
    if (!read) {
        RestoreSnapshot();
        CUserMessage().Error(CStr(wformat(CStr(kTextImportFailed)) % shortName));
    } else if (!WriteTo(CFileSpec())) {
        ReportWriteFailure(OwnFile(m_config));
        // Going back here keeps memory in line with the file, which did not take the new data.
        RestoreSnapshot();
    } else {
        if (m_instLog)
            m_instLog->LogCalibration(CTimeStamp(), CStr(wformat(CStr(kTextImportLog)) % shortName), 1);
        // The unit gets the block only once the file has been written.
        SendToUnit();
        CStr said(wformat(CStr(kTextImported)) % shortName % GetUnitLabel());
        if (!keptIn.IsEmpty())
            said = CStr(said.Text() + u" " + CStr(wformat(CStr(kTextKeptIn)) % keptIn.GetFullPath()).Text());
        CUserMessage().Warning(said);
        ok = true;
    }
    DropSnapshot();
    return ok;
}

bool CCalData::ExportToFile(const CFileSpec& file)
{
    const CStr shortName = file.GetCompactPath(kShortNameChars);
    // A copy of the data on the chosen file, so that this object stays on
    // its own file.
    class CExport : public CCoordSubset {
    public:
        // Holds a reference to the data, so it must not outlive the calibration object. It is a
        // local that ends with this function.
        CExport(Hub* hub, const CFileSpec& file, const CCalData& data) : CCoordSubset(hub, file, 4, 0), m_data(data) {}
        uint16_t GetSubsetId() const override { return SubsetId; }
        void SetDefaults() override {}
        uint8_t GetVersion() const override { return 3; }
        uint32_t GetStreamSize() const override { return kStreamSize; }
        // Reads nothing and reports success, so the contents of an existing target file never
        // reach the data being exported.
        bool ReadBody(std::istream&) override { return true; }
        bool WriteBody(std::ostream& out) const override { return m_data.WriteBody(out); }
        int HandleRequest(const HubKey& key, CBaseRequest* request) override
        {
            return ShareCalibrationFile(*this, key, request);
        }

    private:
        const CCalData& m_data;
    };
    bool ok = false;
    if (!file.IsEmpty()) {
        CExport exported(GetHub(), file, *this);
        exported.RefreshRegistration();
        // Stays false if the file could not be opened, and an empty file name skips the attempt
        // altogether; both end in the write-failure message.
        ok = exported.IsOpen() && exported.WriteTo(CFileSpec());
    }
    if (ok)
        CUserMessage().Warning(CStr(wformat(CStr(kTextExported)) % shortName % GetUnitLabel()));
    else
        ReportWriteFailure(file);
    return ok;
}

// The block stores the two system volumes as 32-bit floats, while the reference volume stays
// outside the block as a double. The block is sent to the unit whether or not the write succeeded.
void CCalData::StoreVolumeCalibration(double referenceVolume, double sysVolume1, double sysVolume2)
{
    m_referenceVolume = referenceVolume;
    m_block.SetF32(SCalBlock::SysVolume1, static_cast<float>(sysVolume1));
    m_block.SetF32(SCalBlock::SysVolume2, static_cast<float>(sysVolume2));
    SetDateNow(CalDateVolume);
    if (!WriteTo(CFileSpec()))
        ReportWriteFailure(OwnFile(m_config));
    SendToUnit();
}

void CCalData::SetDateNow(ECalDate which)
{
    // The range test guards the array against a value cast to the enumeration. A
    // default-constructed stamp is taken as the present time.
    if (which >= 0 && which < CalDateCount)
        m_dates[which] = CTimeStamp();
}

void CCalData::ClearDate(ECalDate which)
{
    if (which >= 0 && which < CalDateCount)
        m_dates[which].Clear();
}

void CCalData::SendToUnit()
{
    if (m_channel)
        m_channel->SendBlock(m_block.bytes.data());
}

// The first report makes this side send its block, whatever revision the unit gives. After that a
// difference means the unit holds another calibration: if the block here says 7 and the unit
// reports 8, the unit's block is requested and arrives in OnCalBlock.
void CCalData::OnCalRevision(uint16_t revision)
{
    if (!m_blockSent) {
        SendToUnit();
        m_blockSent = true;
        return;
    }
    if (revision != m_block.GetRevision() && m_channel)
        m_channel->RequestBlock(this);
}

void CCalData::OnCalBlock(const uint8_t* block)
{
    if (!block)
        return;
    // The caller must supply kSize bytes. The whole block is replaced, while the reference volume
    // and the dates stay as they were.
    std::copy(block, block + SCalBlock::kSize, m_block.bytes.begin());
    if (!WriteTo(CFileSpec()))
        ReportWriteFailure(OwnFile(m_config));
    // Told last, when the new block is already in memory and the write has been tried.
    if (m_menuHandler)
        m_menuHandler->OnCalibrationReply();
}
