/*
 * Keeps the data collected during one gas adsorption analysis, as a subset that can be read from a
 * file, merged with the copy already there and written back. Owners first attach a tube and an
 * adsorptive, then pass in the analysis settings, which are spread over the Po and temperature,
 * free space and pressure table members. Free space, Po and temperature are worked out on request
 * from those members. Reading branches on the stored version, with the two oldest layouts handled
 * apart, while writing uses a single layout. The free space factor and nonideality correction can
 * be overridden by keys from a profile that is read once and shared by all instances.
 */
#include "gasads/documents/CGasAdsCollectedData.h"

#include <algorithm>
#include <cstring>

#include "services/CDefaults.h"
#include "files/CFileLegacySubsets.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CIniFile.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/documents/CSampleTube.h"
#include "numeric/CFendrelPraxol.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace gas_coll_data_cpp {
// Serves both as the mode for opening a copy from a file and as the file state that copy must
// report once it is open.
constexpr int32_t kStandAlone = 3;
constexpr int kCurrentModelText = 8620;
// The old string-record marker that a version-9 FPI name starts with.
constexpr uint32_t kOldStringMarker = 0x05765768;

// The argument must be zero or the address of a live CBaseRequest, because it is cast without a
// check. Zero answers false.
bool IsWriteRequestKind(intptr_t argument)
{
    const auto* request = reinterpret_cast<const CBaseRequest*>(argument);
    return request && request->m_code == CollectedDataBase::WriteRequestKind;
}

// The keys as one run reads them.
struct SProfile {
    bool loaded = false;
    bool disable = false;
    bool override = false;
    double factor = CGasAdsCollectedData::FirstLayoutFreeSpaceFactor;
    double correction = 0;
};

// Returned by reference so that ReloadFrom can assign it. The pointer is not owned here; null
// means the profile of CDefaults is used.
const CIniFile*& ProfileSource()
{
    static const CIniFile* source = nullptr;
    return source;
}

// The keys are read on the first call and kept for the run, so a later change to the profile has
// no effect until ReloadFrom drops the loaded flag.
SProfile& Profile()
{
    static SProfile profile;
    if (profile.loaded)
        return profile;
    // Starting from fresh values keeps those of an earlier source from surviving a reload. This
    // clears the loaded flag too, so the flag has to be set afterwards.
    profile = SProfile();
    // Set before a profile is looked for: if none is found, the built-in values are cached and
    // later calls do not search again.
    profile.loaded = true;
    const CIniFile* ini = ProfileSource();
    if (!ini) {
        CDefaults* defaults = CDefaults::Get();
        ini = defaults ? defaults->GetProfile() : nullptr;
    }
    if (!ini)
        return profile;
    int disable = 0, override = 0;
    ini->GetInt(CStr(u"Testing"), CStr(u"DisableFSFactor"), disable, 0);
    ini->GetInt(CStr(u"Testing"), CStr(u"OverrideFSFactor"), override, 0);
    profile.disable = disable != 0;
    profile.override = override != 0;
    ini->GetDouble(CStr(u"Private"), CStr(u"FSFactor"), profile.factor, CGasAdsCollectedData::FirstLayoutFreeSpaceFactor);
    ini->GetDouble(CStr(u"Private"), CStr(u"NonidealityCorrection"), profile.correction, 0.0);
    return profile;
}
} // namespace gas_coll_data_cpp
using namespace gas_coll_data_cpp;

// Disable wins over any factor in the profile: with FSFactor at 0.7 and DisableFSFactor at 1 the
// answer is 0.
double NGasAdsProfile::ProfileFreeSpaceFactor() { return Profile().disable ? 0.0 : Profile().factor; }

double NGasAdsProfile::ProfileNonidealityCorrection() { return Profile().disable ? 0.0 : Profile().correction; }

// The stored factor stands unless the override key is set. With 0.5 stored and 0.7 in the profile,
// the answer is 0.5 without override, 0.7 with it, and 0 with both override and disable. Disable
// alone does not change a stored factor.
double NGasAdsProfile::EffectiveFreeSpaceFactor(double stored)
{
    return Profile().override ? ProfileFreeSpaceFactor() : stored;
}

double NGasAdsProfile::EffectiveNonidealityCorrection(double stored)
{
    return Profile().override ? ProfileNonidealityCorrection() : stored;
}

// The source is switched before the flag is dropped, and the next query reads the keys. The
// profile must therefore stay alive until that query. Null goes back to the profile of CDefaults.
void NGasAdsProfile::ReloadFrom(const CIniFile* profile)
{
    ProfileSource() = profile;
    Profile().loaded = false;
}

// --- construction ------------------------------------------------------------------

namespace gas_coll_data_cpp {
// A list given by the caller wins. Otherwise the file subsystem's list for sample files is used,
// and the result is null when there is no subsystem.
const CReportListBase* SampleReportList(const CReportListBase* given)
{
    if (given)
        return given;
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? files->GetReportList(CGasAdsCollectedData::SampleFileType) : nullptr;
}
} // namespace gas_coll_data_cpp

// m_poAndT receives the raw pointer held by m_collectedAdsorptive, so the class must declare
// m_collectedAdsorptive first: members are built in declaration order, not in the order of this
// list.
CGasAdsCollectedData::CGasAdsCollectedData(CCoordSubset* parent, const CReportListBase* reportList)
    : CollectedDataBase(parent), m_pressTable(SampleReportList(reportList)),
      m_collectedAdsorptive(std::make_unique<CCollPsatAdsorptiveData>(this)),
      m_poAndT(this, m_collectedAdsorptive.get()), m_freeSpace(this),
      m_compressibility(std::make_unique<CCompressibilityDataContainer>())
{
    Construct(reportList);
}

CGasAdsCollectedData::CGasAdsCollectedData(Hub* hub, const CFileSpec& fileSpec, int mode)
    : CollectedDataBase(hub, fileSpec, mode), m_pressTable(SampleReportList(nullptr)),
      m_collectedAdsorptive(std::make_unique<CCollPsatAdsorptiveData>(this)),
      m_poAndT(this, m_collectedAdsorptive.get()), m_freeSpace(this),
      m_compressibility(std::make_unique<CCompressibilityDataContainer>())
{
    Construct(nullptr);
}

CGasAdsCollectedData::~CGasAdsCollectedData() = default;

void CGasAdsCollectedData::Construct(const CReportListBase*)
{
    // The callback asks for the source at each call, so a later change of model or fluid data is
    // picked up. It captures this object's address and must not outlive it.
    m_poAndT.SetAnalysisGasSource([this] { return GetCompressibilitySource(); });
    m_freeSpaceFactor = DefaultFreeSpaceFactor;
    m_nonidealityCorrection = 0;
    m_compressibility->SetDefaults();
    // Comes last, so that the defaults set above cannot overwrite what is read.
    AttachAndRead();
}

bool CGasAdsCollectedData::OptionSet(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }

// --- wiring ------------------------------------------------------------------------

void CGasAdsCollectedData::AttachTube(CSampleTube* tube)
{
    // A null tube detaches, and the free space member then loses its tube data as well.
    m_tube = tube;
    m_freeSpace.SetSampleTube(tube ? &tube->GetData() : nullptr);
}

// Null detaches and also clears the saturation fit.
void CGasAdsCollectedData::AttachAdsorptive(CAdsorptiveDataSubset* adsorptive)
{
    m_adsorptive = adsorptive;
    m_poAndT.SetSaturationFit(adsorptive ? &adsorptive->GetPsatVsT() : nullptr);
    // For records below version 10 the adsorptive supplies the gas property table and the FPI
    // name, replacing whatever reading left there. A version 8 record, for instance, arrives with
    // an empty name and a default table.
    if (adsorptive && GetStoredVersion() < 10) {
        m_compressibility->record = adsorptive->GetGasPropertyTable();
        m_fpiFileName = adsorptive->GetFpiFileName();
    }
}

// Call AttachAdsorptive first, since the nonideality settings, FPI name and compressibility come
// from the attached adsorptive. Without one, the correction is off, the factor is the default of
// DNonIdeality, and the FPI name and compressibility stay as they were. The caller gets the live
// pressure table, not a copy.
CGasCollPressTable& CGasAdsCollectedData::AttachAnalysisSettings(const PoAndTDC& poAndT, uint16_t freeSpaceType,
                                                                 double ambient, double analysis,
                                                                 double portVolume)
{
    m_poAndT.InitFromConditions(poAndT);
    const bool correction = m_adsorptive && m_adsorptive->UsesNonIdealityFactor();
    const double factor = m_adsorptive ? m_adsorptive->GetNonIdealityFactor() : DNonIdeality().GetValue();
    m_freeSpace.InitFromConditions(freeSpaceType, analysis, ambient, correction, factor, portVolume);
    if (m_adsorptive)
        SetFpiAndCompressibility(m_adsorptive->GetFpiFileName(), m_adsorptive->GetCompressibilityData());
    m_pressTable.SetLastPointIncluded(poAndT.poSource == PoAndTDC::MeasureSample);
    return m_pressTable;
}

void CGasAdsCollectedData::SetFpiAndCompressibility(const CStr& name, const CCompressibilityDataContainer& data)
{
    m_fpiFileName = name;
    *m_compressibility = data;
}

void CGasAdsCollectedData::MakeFluidCompressibility(CAdsorptiveDataSubset& adsorptive)
{
    // Cleared before the check, so that without an attached adsorptive no data of an earlier gas
    // remains and GetCompressibilitySource falls back to the stored table.
    m_fluidCompressibility.reset();
    if (!m_adsorptive)
        return;
    m_fluidCompressibility = std::make_unique<CFendrelPraxolCompressibility>(m_adsorptive->GetAdsorptiveName());
    adsorptive.ApplyCompressibilitySource(*m_fluidCompressibility, GetTemperature());
}

// --- queries -----------------------------------------------------------------------

bool CGasAdsCollectedData::IsCurrentModel() const { return GetModelId().Equals(CStr(kCurrentModelText)); }

bool CGasAdsCollectedData::UsesCurrentModelLabels() const
{
    return OptionSet(OptionCurrentModelLabels) || IsCurrentModel();
}

// The fluid data needs both the current model and an earlier call of MakeFluidCompressibility; in
// other cases the stored table answers. The object stays owned here, and the next
// MakeFluidCompressibility destroys a fluid source handed out before.
CGasCompressibilityBase* CGasAdsCollectedData::GetCompressibilitySource()
{
    if (IsCurrentModel() && m_fluidCompressibility)
        return m_fluidCompressibility.get();
    return &m_compressibility->record;
}

double CGasAdsCollectedData::GetNonidealityFactor() const
{
    // With this option the factor comes straight from the adsorptive, or is 0 without one.
    // Otherwise it is the value kept with the free space settings.
    if (OptionSet(OptionSimpleQuantities))
        return m_adsorptive ? m_adsorptive->GetNonIdealityFactor() : 0.0;
    return m_freeSpace.nonIdeality.GetValue();
}

// A new source is built for each call, so the result follows the current settings. A result of 0
// can mean that no source could be made.
double CGasAdsCollectedData::GetPoValue() const
{
    const auto source = m_poAndT.MakePoSource();
    return source ? source->GetMeanPo() : 0.0;
}

double CGasAdsCollectedData::GetTemperature() const
{
    const auto source = m_poAndT.MakePoSource();
    return source ? source->GetAnalysisTemperature() : 0.0;
}

// Without sample information the mass is 1, so dividing by it leaves a quantity unchanged.
double CGasAdsCollectedData::SampleMass() const
{
    return m_info ? m_info->GetSampleMass().mass.GetValue() : 1.0;
}

double CGasAdsCollectedData::SampleDensity() const
{
    return m_info ? m_info->GetSampleMass().density.GetValue() : 0.0;
}

// Null when no Po source can be made. The stored factor passes through the profile override here,
// so the result can differ from what m_freeSpaceFactor alone would give.
std::shared_ptr<CFreeSpace> CGasAdsCollectedData::MakeFreeSpace() const
{
    const auto source = m_poAndT.MakePoSource();
    if (!source)
        return nullptr;
    return m_freeSpace.MakeFreeSpaceSource(SampleMass(), SampleDensity(),
                                           NGasAdsProfile::EffectiveFreeSpaceFactor(m_freeSpaceFactor), *source);
}

// Both outputs keep their old values when no free space can be made, so callers should initialise
// them. Any nonzero n selects the same set of values.
void CGasAdsCollectedData::GetFreeSpaceValues(int n, double& ambient, double& analysis) const
{
    const auto freeSpace = MakeFreeSpace();
    if (!freeSpace)
        return;
    ambient = freeSpace->GetValue(n != 0);
    analysis = freeSpace->GetColdValue(n != 0);
}

// --- record ------------------------------------------------------------------------

void CGasAdsCollectedData::SetDefaults()
{
    CollectedDataBase::SetDefaults();
    m_pressTable.SetDefaults();
    m_poAndT.SetDefaults();
    m_freeSpace.SetDefaults();
    m_compressibility->SetDefaults();
    SetModelId(CStr());
    SetPortNumber(1);
    // Unlike Construct, which uses a fixed factor, this takes the profile's values, which are 0
    // when the disable key is set.
    m_freeSpaceFactor = NGasAdsProfile::ProfileFreeSpaceFactor();
    m_nonidealityCorrection = NGasAdsProfile::ProfileNonidealityCorrection();
    m_fpiFileName.Empty();
}

// Has to agree with what WriteBody puts out, so a field added there must be counted here. Spectra
// cells take 8 bytes each: 3 X values and a 2 by 3 table add 8 * (3 + 6) = 72.
uint32_t CGasAdsCollectedData::GetStreamSize() const
{
    return CollectedDataBase::GetStreamSize() + m_pressTable.GetStreamSize() + m_poAndT.GetStreamSize() +
           m_freeSpace.GetStreamSize() + uint32_t(m_fpiFileName.GetStreamSize()) +
           8 * (m_spectraX.GetCount() + m_spectra.GetRows() * m_spectra.GetColumns()) + 28 +
           m_compressibility->GetStreamSize();
}

bool CGasAdsCollectedData::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version < 3)
        return ReadFirstLayout(in, version);
    bool ok = CollectedDataBase::ReadBody(in) && m_pressTable.Read(in) && m_poAndT.Read(in) && m_freeSpace.Read(in);
    if (!ok || !in)
        return false;
    // Before version 13 the model and port stand at this point of the body and must be consumed to
    // keep the following fields aligned. The model is narrow text up to version 10.
    if (version < 13) {
        CStr model;
        if (version >= 11)
            model.Read(in);
        else
            model.ReadNarrow(in, 62);
        SetModelId(model);
        SetPortNumber(NBinary::Get<uint16_t>(in));
    }
    // Fields a version lacks are filled from the profile. Version 5, for example, reads the factor
    // from the stream but takes the correction from the profile.
    m_freeSpaceFactor = version > 3 ? NBinary::GetDouble(in) : NGasAdsProfile::ProfileFreeSpaceFactor();
    m_nonidealityCorrection = version > 7 ? NBinary::GetDouble(in) : NGasAdsProfile::ProfileNonidealityCorrection();
    if (version < 13) {
        CStr application;
        if (version >= 6)
            application.Read(in);
        SetApplicationName(application);
    }
    if (!in)
        return false;
    if (version >= 10) {
        m_fpiFileName.Read(in);
        if (!in || !m_spectra.Read(in) || !m_spectraX.Read(in))
            return false;
    } else if (version == 9) {
        // At this point a version 9 record holds either the FPI name or the spectra, so the test
        // decides which of them is read.
        if (IsOldStringRecord(in)) {
            m_fpiFileName.Read(in);
        } else {
            m_fpiFileName.Empty();
            if (!m_spectra.Read(in) || !m_spectraX.Read(in))
                return false;
        }
    } else {
        m_fpiFileName.Empty();
        m_spectra.Free();
        m_spectraX.Free();
    }
    // Versions 9 to 11 get this table in ReadFromFile instead.
    if (version > 11 && !m_compressibility->Read(in))
        return false;
    return bool(in);
}

// Each block runs only while the stream is good, so a short record stops the remaining reads. The
// closing settings are still applied, and the result is then false.
bool CGasAdsCollectedData::ReadFirstLayout(std::istream& in, uint8_t version)
{
    // The value is not used, but reading it moves the stream to the next field.
    NBinary::Get<uint16_t>(in);
    const uint16_t measured = NBinary::Get<uint16_t>(in);
    const double ambient = NBinary::GetDouble(in);
    const double analysis = NBinary::GetDouble(in);
    if (in) {
        // One stored flag covers both measured volumes.
        m_freeSpace.measuredAmbientValid = m_freeSpace.measuredAnalysisValid = measured;
        m_freeSpace.measuredAmbientFreeSpace = DFreespaceVolume(ambient);
        m_freeSpace.measuredAnalysisFreeSpace = DFreespaceVolume(analysis);
        SetInstrumentTypeCode(NBinary::Get<uint8_t>(in));
        SetUnitNumber(NBinary::Get<uint16_t>(in));
    }
    if (in) {
        CStr serial;
        serial.ReadNarrow(in, 24);
        SetSerialNumber(serial);
        SetRecordFlag(NBinary::Get<int16_t>(in));
    }
    if (in) {
        CTimeStamp start, end;
        start.Read(in);
        end.Read(in);
        SetStartTimeStamp(start);
        SetEndTimeStamp(end);
    }
    // The Po and temperature settings of the first layout: an entered Po
    // and temperature and the two source kinds.
    if (in) {
        PoAndTDC first;
        // A failed nested read may leave the stream itself good, so the fail bit is set by hand to
        // skip the later blocks and make the result false.
        if (!first.Read(in))
            in.setstate(std::ios::failbit);
        else
            m_poAndT.InitFromConditions(first);
    }
    if (in) {
        CPressureTableBase points(nullptr);
        if (!points.Read(in))
            in.setstate(std::ios::failbit);
        else
            m_pressTable.GetTable().AssignFrom(points);
    }
    if (in && version == 2) {
        m_pressTable.SetAdsorptionPoints(NBinary::Get<uint16_t>(in));
    } else if (in && version == 1) {
        // Version 1 has no stored count of adsorption points, so they are taken to run up to the
        // highest first value. Ties move the end forward: 10, 50, 90, 90, 40 gives 4. An empty
        // table gives 0.
        const CPressureTable& table = m_pressTable.GetTable();
        double highest = -9999;
        uint16_t count = 0;
        for (uint16_t i = 0; i < table.GetCount(); ++i)
            if (table.GetAt(i).m_values[0] >= highest) {
                highest = table.GetAt(i).m_values[0];
                count = uint16_t(i + 1);
            }
        m_pressTable.SetAdsorptionPoints(count);
    }
    CFileManager* manager = CFileManager::GetApp();
    SetModelId(manager ? manager->GetTypeName(SubsetId) : CStr());
    SetPortNumber(1);
    // Fixed values are used here, not those of the profile, so these records load alike whatever
    // its factor keys say.
    m_freeSpaceFactor = FirstLayoutFreeSpaceFactor;
    m_nonidealityCorrection = 0;
    SetApplicationName(CStr());
    // An interval source with no interval points has nothing to take a Po from, so the entered Po
    // is used.
    if (m_poAndT.poType == PoAndTDC::MeasureInterval && m_poAndT.intervalPoTable.GetCount() == 0)
        m_poAndT.poType = PoAndTDC::Enter;
    return bool(in);
}

// The order must match the path ReadBody takes for the newest version. The later writes are not
// checked one by one; a failure stays in the stream state and shows in the result.
bool CGasAdsCollectedData::WriteBody(std::ostream& out) const
{
    if (!CollectedDataBase::WriteBody(out) || !m_pressTable.Write(out) || !m_poAndT.Write(out) ||
        !m_freeSpace.Write(out))
        return false;
    NBinary::PutDouble(out, m_freeSpaceFactor);
    NBinary::PutDouble(out, m_nonidealityCorrection);
    m_fpiFileName.Write(out);
    m_spectra.Write(out);
    m_spectraX.Write(out);
    m_compressibility->Write(out);
    return bool(out);
}

uint16_t CGasAdsCollectedData::ReadFromFile(CSubsetFile* file)
{
    const uint16_t r = CollectedDataBase::ReadFromFile(file);
    const uint8_t version = GetStoredVersion();
    if (version <= 8) {
        m_compressibility->SetDefaults();
        return r;
    }
    // The separate table is read only if the main record was, and both must succeed for a result
    // of 1.
    if (version <= 11) {
        // These versions keep the compressibility table in subsets of their own.
        CFileLegacySubsets source(file, version);
        CCompressibilityData legacy(m_compressibility.get(), LegacyCompressibilityId);
        return r && file && legacy.ReadFromFile(source) ? 1 : 0;
    }
    return r;
}

int CGasAdsCollectedData::WriteToFile(CSubsetFile* file)
{
    // Both writes are attempted even if the first fails, and 1 is returned only when both succeed.
    const int written = CollectedDataBase::WriteToFile(file);
    const int adsorptive = m_collectedAdsorptive->WriteToFile(file);
    return written && adsorptive ? 1 : 0;
}

// The file's present content is loaded into a separate copy, and the file state decides which half
// of it is kept. In states 4 and 10 measured data comes from the file and the settings from this
// object; in state 5 it is the reverse. Other states write this object as it is. If the copy
// cannot be opened, nothing is written.
int CGasAdsCollectedData::WriteMergedToFile(CSubsetFile* file)
{
    if (!file)
        return 0;
    auto copy = std::make_unique<CGasAdsCollectedData>(GetHub(), file->GetFileSpec(), kStandAlone);
    if (copy->GetFileState() != kStandAlone)
        return 0;
    const int32_t state = GetFileState();
    int result = 0;
    if (state == 4 || state == 10) {
        const int merged = m_pressTable.CopyPointsFrom(copy->m_pressTable);
        m_poAndT.CopyMeasuredData(copy->m_poAndT);
        m_freeSpace.CopyMeasuredData(copy->m_freeSpace);
        SetInstrumentTypeCode(uint8_t(copy->GetInstrumentTypeLetter()));
        SetUnitNumber(copy->GetUnitNumber());
        SetSerialNumber(copy->GetSerialNumber());
        SetRecordFlag(copy->GetRecordFlag());
        SetStartTimeStamp(copy->GetStartTime());
        SetEndTimeStamp(copy->GetEndTime());
        SetModelId(copy->GetModelId());
        SetPortNumber(copy->GetPortNumber());
        SetThirdTime(copy->GetThirdTime());
        m_freeSpaceFactor = copy->m_freeSpaceFactor;
        m_nonidealityCorrection = copy->m_nonidealityCorrection;
        // If no points were merged, the file is left alone and the result is 0, though the fields
        // copied above have already changed in this object.
        if (merged)
            result = file->WriteSubset(this);
    } else if (state == 5) {
        m_pressTable.CopyAssignmentsFrom(copy->m_pressTable);
        m_poAndT.CopySettings(copy->m_poAndT);
        m_freeSpace.CopySettings(copy->m_freeSpace);
        result = file->WriteSubset(this);
        // Sent after the write because receivers reload from the file. The request lives on the
        // stack, so they must not keep its address.
        if (!GetOwnKey().IsNull() && GetHub()) {
            CBaseRequest request(WriteRequestKind, WriteRequestKind, CBaseRequest::CarrierPlain);
            GetHub()->Notify(this, GetOwnKey(), reinterpret_cast<intptr_t>(&request));
        }
    } else {
        result = file->WriteSubset(this);
    }
    return result;
}

void CGasAdsCollectedData::OnNotify(const HubKey& key, intptr_t argument)
{
    // The key is tested first because the argument of another key need not point to a request.
    // Write requests under the own key end here in every state, and the base class does not see
    // them.
    if (key == GetOwnKey() && IsWriteRequestKind(argument)) {
        const int32_t state = GetFileState();
        if (state == 4 || state == 8 || state == 9)
            ReloadFromFile();
        return;
    }
    CollectedDataBase::OnNotify(key, argument);
}
