/*
 * Holds one adsorptive record and carries it between its subset file, the gas library, the editor
 * page, XML and reports. Construction fills defaults, then lays library values and the file's
 * record over them, so the order of those steps decides which value wins. ReadBody and ReadTail
 * accept older layouts, with the stored version choosing the fields present, while WriteBody
 * writes a single layout that both must follow. Options looked up through IsOptionOn change
 * defaults, drop stored values that are not offered and select report rows.
 * ApplyCompressibilitySource sets m_sourceFlag, which switches the density factor from the stored
 * number to a computed one until SetDefaults clears it.
 */
#include "adsorptives/CAdsorptiveDataSubset.h"

#include "adsorptives/CGasAdsAdsorptiveData.h"

#include <algorithm>
#include <streambuf>
#include <string>

#include "files/CFileLegacySubsets.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "foundation/ParamXml.h"
#include "numeric/CGasCompressibilityBase.h"
#include "numeric/NumericMeta.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "samples/PsatReportPart.h"
#include "platform/res/Resources.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataEditor.h"

namespace {

// This text also acts as a mark: LoadFromLibrary replaces the record only while its description
// still equals it.
constexpr int kTextDefaultDescription = 3202;
constexpr uint32_t kOldStringMarker = 0x05765768;
// GetDensityConversionFactor divides by this and WriteXml multiplies by it, so both must keep
// using the same number for the exported volume to match the factor.
constexpr double kLiquidMolarVolumeFactor = 22414.0;

// Serves a few bytes first, then the bytes of another stream buffer: the
// two bytes that an old record reads twice are put back in front of the
// rest of the record without reading beyond it.
class AdsorptivePushBackBuf : public std::streambuf {
public:
    // The source buffer is borrowed, not owned, and must outlive this object. Bytes taken here are
    // consumed from the source as well, so the outer stream stands behind them afterwards.
    AdsorptivePushBackBuf(std::string prefix, std::streambuf* source) : m_prefix(std::move(prefix)), m_source(source) {}

protected:
    // No get area is ever set up, so each look at the next byte arrives here and must not advance
    // anything. Positioning is not supported either, so code reading through this buffer may only
    // go forward.
    int_type underflow() override
    {
        // The conversion through to_int_type keeps a prefix byte of 0xFF apart from the
        // end-of-file value; a plain signed char would turn it into -1.
        if (m_next < m_prefix.size())
            return traits_type::to_int_type(m_prefix[m_next]);
        return m_source->sgetc();
    }
    // The base version advances the get area after calling underflow, and here there is none, so
    // consuming a byte needs its own override.
    int_type uflow() override
    {
        if (m_next < m_prefix.size())
            return traits_type::to_int_type(m_prefix[m_next++]);
        return m_source->sbumpc();
    }

private:
    std::string m_prefix;
    // Index of the next prefix byte to serve; once it equals the prefix length, reads go to the
    // source.
    size_t m_next = 0;
    std::streambuf* m_source;
};

CStr TextOrUnknown(int id) { return CStr(id); }

// The member's type is deduced from the pointer, so the table in RegisterMeta needs to name the
// member alone.
template <class M>
uint32_t AdsorptiveMemberOffset(M CAdsorptiveDataSubset::SData::*member)
{
    return NMeta::OffsetOf<CAdsorptiveDataSubset::SData, M>(member);
}

} // namespace

// --- SData -------------------------------------------------------------------------

CAdsorptiveDataSubset::SData::SData() { SetDefaults(); }

// Puts the fields back to the values of a new record without looking at options; the subset's own
// SetDefaults adjusts a few of them afterwards.
void CAdsorptiveDataSubset::SData::SetDefaults()
{
    Description = CStr(kTextDefaultDescription);
    AdsorptiveName.Empty();
    DosingMode = 0;
    MaxManifoldPressure = DManifoldPress();
    NonCondensing = 0;
    NonIdealityFactor = 6.2e-05;
    DensityConversionFactor = 0.0015468;
    HardSphereDiameter = 3.86;
    CrossSectionalArea = DAdsorbateCSArea();
    MolecularWeight = DAdsorbateMolWeight();
    MfcGasConstant = DMFCGasConstant();
    PsatVsT.SetDefaults();
    FpiFile.Empty();
    CompressibilityCorrection = 0;
    VaporPressureRelation = 0;
    VaporParamA = DVaporParamA();
    VaporParamB = DVaporParamB();
    VaporParamC = DVaporParamC();
    RelationTmin = DKelvin3();
    RelationTmax = DKelvin3();
    // Five factors is the length that ReadTail restores after each read as well, so code using the
    // list can count on five entries after either path.
    MassSpecFactors.assign(5, 0.0);
    ModeFlag1 = ModeFlag2 = ModeFlag3 = 0;
    VaporTemperature = DVaporTemperature();
    ThermalConductivity = DThermalConductivity();
    IsGasMixture = 0;
    ActiveGasConcentration = DActiveGasPctConc();
    BalanceGasFile.Empty();
    ActiveGasFile.Empty();
}

// --- construction --------------------------------------------------------------------

CAdsorptiveDataSubset::CAdsorptiveDataSubset(CCoordSubset* parent, uint16_t subsetId, const CStr& defaultName)
    : CCoordSubset(parent), m_subsetId(subsetId)
{
    // Passing the name allows the library to supply values that the file does not have.
    Construct(&defaultName);
}

CAdsorptiveDataSubset::CAdsorptiveDataSubset(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId,
                                             const CStr& defaultName)
    : CCoordSubset(hub, file, mode, 0), m_subsetId(subsetId)
{
    Construct(&defaultName);
}

CAdsorptiveDataSubset::CAdsorptiveDataSubset(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId,
                                             LibraryLoadOff)
    : CCoordSubset(hub, file, mode, 0), m_subsetId(subsetId)
{
    // A null name keeps Construct out of the library, so what the file lacks stays at the
    // defaults.
    Construct(nullptr);
}

CAdsorptiveDataSubset::~CAdsorptiveDataSubset() = default;

// Decides the source of the starting values: defaults, then library, then the file's own record,
// with each later step overwriting the earlier one.
void CAdsorptiveDataSubset::Construct(const CStr* defaultName)
{
    SetDefaults();
    RefreshRegistration();
    // A file that holds no adsorptive yet keeps the library values.
    if (!FileHoldsSubset()) {
        // With no stored record there is nothing to read afterwards, so the library copy, or the
        // defaults when no library file matches, is the final state.
        if (defaultName)
            LoadFromLibrary(*defaultName);
        return;
    }
    // A record of the current version sets every value the library would
    // have given: the library is looked into only for an older record
    // (whose missing values stay the library's) or one that cannot be read.
    if (defaultName) {
        // This first read serves as a test and as the real load: a record that reads well and has
        // the current version is kept, which spares the library search.
        if (ReadFromFile(GetRootFile()) && GetStoredVersion() == CurrentVersion)
            return;
        // The first read may have replaced the description, and LoadFromLibrary does nothing
        // unless it is the default text. Without this reset an older record would never receive
        // the library values.
        SetDefaults();
        LoadFromLibrary(*defaultName);
    }
    // For an older record this second read lays the stored fields over the library's. Fields that
    // ReadBody skips for that version keep the library value, but those it resets itself do not,
    // such as NonCondensing below version 4. With a null name this is the one and only read.
    ReadFromFile(GetRootFile());
}

// An open file may hold other subsets but not this one, so the subset id is looked up instead of
// trusting that the file exists.
bool CAdsorptiveDataSubset::FileHoldsSubset() const
{
    CSubsetFile* file = GetRootFile();
    return IsOpen() && file && file->GetSubsetIds().count(m_subsetId) != 0;
}

CAdsorptiveDataSubset* CreateAdsorptiveSubset(const CFileSpec& file, int mode)
{
    return CreateAdsorptiveFileSubset(file, mode);
}

// The caller owns the returned object; LoadFromLibrary deletes it as soon as the record is copied.
CAdsorptiveDataSubset* OpenLibraryAdsorptive(Hub* hub, const CFileSpec& file, int mode)
{
    // The library file is read as it is: looking into the library again from
    // here would open the same file without end.
    return new CAdsorptiveDataSubset(hub, file, mode, CAdsorptiveDataSubset::ChemiSubsetId,
                                     CAdsorptiveDataSubset::LibraryLoadOff{});
}

// Replaces the entire record, description included, with that of the matching library file. A
// record that already has its own description is left alone, as is one for which no file is found
// or the file does not open.
void CAdsorptiveDataSubset::LoadFromLibrary(const CStr& defaultName)
{
    if (!m_data.Description.Equals(CStr(kTextDefaultDescription)))
        return;
    // The number 6 is the attribute under which WriteToFile stores the short name, so the default
    // name has to be a short name and not a description.
    CFileSpec found = FindFileWithAttribute(0, 6, defaultName);
    if (found.IsEmpty())
        return;
    CFileManager* manager = CFileManager::GetApp();
    CAdsorptiveDataSubset* library = OpenLibraryAdsorptive(manager, found, 3);
    if (library && library->IsOpen())
        m_data = library->m_data;
    // The copy above is by value, so nothing in m_data refers to the library object any more.
    // Deleting a null pointer does nothing, so no check is needed.
    delete library;
}

// --- copying -------------------------------------------------------------------------

void CAdsorptiveDataSubset::Assign(const CAdsorptiveDataSubset& other)
{
    if (this != &other)
        m_data = other.m_data;
}

// Unlike Assign, this keeps the target's own identity and mixture setup: description, short name,
// MFC gas constant, thermal conductivity, mixture flag, active gas concentration and the two gas
// file names are not copied. A new field of the record has to be added here by hand if it should
// travel with the properties.
void CAdsorptiveDataSubset::CopyPropertiesFrom(const SData& o)
{
    SData& d = m_data;
    d.DosingMode = o.DosingMode;
    d.MaxManifoldPressure = o.MaxManifoldPressure;
    d.NonCondensing = o.NonCondensing;
    d.NonIdealityFactor = o.NonIdealityFactor;
    d.DensityConversionFactor = o.DensityConversionFactor;
    d.HardSphereDiameter = o.HardSphereDiameter;
    d.CrossSectionalArea = o.CrossSectionalArea;
    d.MolecularWeight = o.MolecularWeight;
    d.PsatVsT = o.PsatVsT;
    d.FpiFile = o.FpiFile;
    d.CompressibilityCorrection = o.CompressibilityCorrection;
    d.VaporPressureRelation = o.VaporPressureRelation;
    d.VaporParamA = o.VaporParamA;
    d.VaporParamB = o.VaporParamB;
    d.VaporParamC = o.VaporParamC;
    d.RelationTmin = o.RelationTmin;
    d.RelationTmax = o.RelationTmax;
    d.MassSpecList = o.MassSpecList;
    d.MassSpecFactors = o.MassSpecFactors;
    d.Compressibility = o.Compressibility;
    d.ModeFlag1 = o.ModeFlag1;
    d.ModeFlag2 = o.ModeFlag2;
    d.ModeFlag3 = o.ModeFlag3;
    d.VaporTemperature = o.VaporTemperature;
}

// --- data face -----------------------------------------------------------------------

void CAdsorptiveDataSubset::SetDefaults()
{
    // Clearing the flag returns GetDensityConversionFactor to the stored number, unless the option
    // for a computed density is on.
    m_sourceFlag = 0;
    m_data.SetDefaults();
    // The option's limit has to come after the plain defaults, which would otherwise overwrite it.
    if (IsOptionOn(KeyManifold1050))
        m_data.MaxManifoldPressure.SetValue(1050);
    // The file's attributes describe the object at its root, so an adsorptive nested in a parent
    // must not stamp them.
    if (!GetParent() && IsOpen())
        if (CSubsetFile* file = GetRootFile()) {
            // An existing type name is kept; it is filled in only when empty, while the two
            // attributes after it are written each time.
            if (file->GetAttributeText(0).IsEmpty())
                if (CFileManager* manager = CFileManager::GetApp())
                    file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
            file->SetAttributeText(1, CStr(u"V01.00"));
            file->SetAttributeText(2, CStr(u"AdsProp"));
        }
    // With the option on, a new record starts with correction 1, the choice for which the report
    // prints the non-ideality and density factors.
    m_data.CompressibilityCorrection = IsOptionOn(KeyNonIdealityFactor) ? 1 : 0;
}

uint32_t CAdsorptiveDataSubset::GetStreamSize() const
{
    const SData& d = m_data;
    // The constant covers the fixed-width part of the record, including the four-byte factor
    // count, and the sums cover what varies in length. A fixed-width field added to WriteBody has
    // to raise it by its size, for example by 8 for a double.
    return 141 + uint32_t(d.Description.GetStreamSize() + d.AdsorptiveName.GetStreamSize() +
                          d.FpiFile.GetStreamSize() + d.BalanceGasFile.GetStreamSize() +
                          d.ActiveGasFile.GetStreamSize()) +
           d.PsatVsT.GetStreamSize() + d.MassSpecList.GetStreamSize() + d.Compressibility.GetStreamSize() +
           8 * uint32_t(d.MassSpecFactors.size());
}

// Reads the fields up to the correction choice and leaves the rest to ReadTail. Nothing in the
// stream names its fields, so a wrong width or version test shifts every value that follows.
bool CAdsorptiveDataSubset::ReadBody(std::istream& in)
{
    SData& d = m_data;
    const uint8_t v = GetStoredVersion();
    // Before version 8 the text was a fixed run of narrow characters, 40 bytes and later 41; from
    // version 8 on it is stored as a string object.
    if (v < 2)
        d.Description.ReadNarrow(in, 40);
    else if (v < 8)
        d.Description.ReadNarrow(in, 41);
    else
        d.Description.Read(in);

    if (v < 8) {
        // Versions below 6 have a 4-byte name and version 7 a 6-byte one; version 6 can have
        // either and is settled by the look ahead.
        int count = v < 6 ? 4 : 6;
        if (v == 6) {
            // Version 6 wrote the short name in 4 or 6 bytes: 6 when the old
            // string marker of the gas-property file name stands where a
            // 6-byte name puts it. A look that finds no bytes there takes 4.
            count = 4;
            const std::streampos here = in.tellg();
            // A stream that cannot tell its position cannot be brought back after the look, so it
            // goes without one and takes 4 bytes.
            if (here != std::streampos(-1)) {
                // With a 6-byte name the marker lies 50 bytes plus the pressure table further on:
                // 6 for the name, 2 for the mode, 8 for the manifold pressure, 2 for
                // NonCondensing, 24 for three factors and 8 for the cross-sectional area.
                in.seekg(here + std::streamoff(50 + d.PsatVsT.GetStreamSize()));
                uint32_t marker = NBinary::Get<uint32_t>(in);
                if (in && marker == kOldStringMarker)
                    count = 6;
                // The state is cleared first because seekg does nothing on a failed stream, and a
                // look past the end of a short record leaves it failed.
                in.clear();
                in.seekg(here);
            }
        }
        d.AdsorptiveName.ReadNarrow(in, count);
    } else {
        d.AdsorptiveName.Read(in);
    }

    // Older mode numbers are translated to today's. Below version 3 any nonzero value means 1;
    // versions 3 to 9 had no mode 2 in its present place, so a stored 2 becomes 3 and a stored 3
    // becomes 4, while 0 and 1 stay.
    uint16_t mode = NBinary::Get<uint16_t>(in);
    if (v < 3)
        mode = mode != 0 ? 1 : 0;
    else if (v < 10 && mode > 1)
        mode = uint16_t(mode + 1);
    // These tests must follow the translation, since they compare present-day numbers. Mode 1
    // survives if either option is on, mode 2 needs the second one, and a mode that is not offered
    // falls back to 0.
    if (!IsOptionOn(KeyDosingMode1) && !IsOptionOn(KeyDosingMode2) && mode == 1)
        mode = 0;
    if (!IsOptionOn(KeyDosingMode2) && mode == 2)
        mode = 0;
    d.DosingMode = mode;

    d.MaxManifoldPressure = DManifoldPress(NBinary::GetDouble(in));
    d.NonCondensing = 0;
    if (v > 3)
        d.NonCondensing = NBinary::Get<int16_t>(in);
    d.NonIdealityFactor = NBinary::GetDouble(in);
    d.DensityConversionFactor = NBinary::GetDouble(in);
    d.HardSphereDiameter = NBinary::GetDouble(in);
    d.CrossSectionalArea = DAdsorbateCSArea(NBinary::GetDouble(in));
    if (v >= 11)
        d.MolecularWeight = DAdsorbateMolWeight(NBinary::GetDouble(in));
    if (v >= 13)
        d.MfcGasConstant = DMFCGasConstant(NBinary::GetDouble(in));
    else
        d.MfcGasConstant = DMFCGasConstant();
    d.PsatVsT.Read(in);
    if (v >= 5)
        d.FpiFile.Read(in);
    else
        d.FpiFile.Empty();

    const bool factorOffered = IsOptionOn(KeyNonIdealityFactor);
    // Such a record ends before the correction choice, so the option decides it. ReadTail then
    // takes no bytes at all for these versions and merely empties the mass-spectrometer list and
    // zeroes its factors.
    if (v < 6) {
        d.CompressibilityCorrection = factorOffered ? 1 : 0;
        if (factorOffered)
            d.Compressibility.SetDefaults();
        return ReadTail(in, v);
    }
    d.CompressibilityCorrection = NBinary::Get<uint16_t>(in);
    // The field is read before it is dropped, because its two bytes have to leave the stream
    // either way.
    if (!factorOffered)
        d.CompressibilityCorrection = 0;
    if (v == 7 && in) {
        const int next = in.peek();
        if (next == std::char_traits<char>::eof()) {
            // Peeking at the end raises eofbit; just that bit is taken back, so ReadTail starts
            // with the state the stream had before the look.
            in.clear(in.rdstate() & ~std::ios::eofbit);
        } else if (next == 0) {
            // Some version-7 writers left the field out: its two bytes are
            // the start of the mass-spectrometer list and are read again.
            const uint16_t stands = d.CompressibilityCorrection;
            std::string back;
            back.push_back(char(stands & 0xFF));
            back.push_back(char(stands >> 8));
            d.CompressibilityCorrection = 1;
            AdsorptivePushBackBuf buffer(back, in.rdbuf());
            std::istream again(&buffer);
            const bool ok = ReadTail(again, v);
            // Reads on the second stream leave the state of the first untouched, so a failure has
            // to be carried over for the caller to see it.
            if (!again)
                in.setstate(std::ios::failbit);
            return ok && bool(in);
        }
    }
    return ReadTail(in, v);
}

// Reads the part after the correction choice, in stream order and not in order of version: the
// relation fields came last, with version 15, yet stand first. Fields whose version test fails
// mostly keep what the record already held, which is how library values survive an older file.
bool CAdsorptiveDataSubset::ReadTail(std::istream& in, uint8_t v)
{
    SData& d = m_data;
    if (v >= 15) {
        d.VaporPressureRelation = NBinary::Get<uint16_t>(in);
        d.VaporParamA = DVaporParamA(NBinary::GetDouble(in));
        d.VaporParamB = DVaporParamB(NBinary::GetDouble(in));
        d.VaporParamC = DVaporParamC(NBinary::GetDouble(in));
        d.RelationTmin = DKelvin3(NBinary::GetDouble(in));
        d.RelationTmax = DKelvin3(NBinary::GetDouble(in));
    }
    if (v >= 7) {
        if (d.MassSpecList.Read(in)) {
            // The list may hold defaults or library factors at this point; without clearing, the
            // stored ones would be appended behind them.
            d.MassSpecFactors.clear();
            const uint32_t n = NBinary::Get<uint32_t>(in);
            // An excessive count marks the stream as failed, which also keeps the loop below from
            // starting.
            if (n > MaxStoredFactors)
                in.setstate(std::ios::failbit);
            // One value at a time: a count larger than the record stops at its end.
            for (uint32_t i = 0; i < n && in; ++i) {
                const double x = NBinary::GetDouble(in);
                if (in)
                    d.MassSpecFactors.push_back(x);
            }
        } else {
            d.MassSpecFactors.assign(5, 0.0);
        }
        // Brings the list to exactly five: three stored factors get two zeros added, and of seven
        // stored factors the last two are dropped.
        d.MassSpecFactors.resize(5, 0.0);
    } else {
        d.MassSpecList.Clear();
        d.MassSpecFactors.assign(5, 0.0);
    }
    // Versions 5 to 8 keep this table in a subset of its own, which ReadFromFile fetches after the
    // record has been read.
    if (v >= 9)
        d.Compressibility.Read(in);
    // Version 11 records do not have these four fields although version 10 records do, so the test
    // cannot be a plain lower bound.
    if (v == 10 || v >= 12) {
        d.ModeFlag1 = NBinary::Get<int16_t>(in);
        d.ModeFlag2 = NBinary::Get<int16_t>(in);
        d.ModeFlag3 = NBinary::Get<int16_t>(in);
        // The flag is read first and cleared afterwards, so the temperature behind it is still
        // found at its place.
        if (!IsOptionOn(KeyModeFlag3))
            d.ModeFlag3 = 0;
        d.VaporTemperature = DVaporTemperature(NBinary::GetDouble(in));
    }
    if (v >= 14) {
        d.ThermalConductivity = DThermalConductivity(NBinary::GetDouble(in));
        d.IsGasMixture = NBinary::Get<int16_t>(in);
        d.ActiveGasConcentration = DActiveGasPctConc(NBinary::GetDouble(in));
        d.BalanceGasFile.Read(in);
        d.ActiveGasFile.Read(in);
    }
    return bool(in);
}

// Writes the layout that the readers expect when all their version tests for the newest fields
// hold. Any change in order or width here has to be matched in ReadBody or ReadTail under a new
// version, and in GetStreamSize.
bool CAdsorptiveDataSubset::WriteBody(std::ostream& out) const
{
    const SData& d = m_data;
    d.Description.Write(out);
    d.AdsorptiveName.Write(out);
    NBinary::Put<uint16_t>(out, d.DosingMode);
    NBinary::PutDouble(out, d.MaxManifoldPressure.GetValue());
    NBinary::Put<int16_t>(out, d.NonCondensing);
    NBinary::PutDouble(out, d.NonIdealityFactor);
    NBinary::PutDouble(out, d.DensityConversionFactor);
    NBinary::PutDouble(out, d.HardSphereDiameter);
    NBinary::PutDouble(out, d.CrossSectionalArea.GetValue());
    NBinary::PutDouble(out, d.MolecularWeight.GetValue());
    NBinary::PutDouble(out, d.MfcGasConstant.GetValue());
    d.PsatVsT.Write(out);
    d.FpiFile.Write(out);
    NBinary::Put<uint16_t>(out, d.CompressibilityCorrection);
    NBinary::Put<uint16_t>(out, d.VaporPressureRelation);
    // The order A, B, C, lower and upper temperature is the order in which ReadTail takes them
    // back.
    for (const TFormattedNumeric<double>* q :
         {static_cast<const TFormattedNumeric<double>*>(&d.VaporParamA), static_cast<const TFormattedNumeric<double>*>(&d.VaporParamB),
          static_cast<const TFormattedNumeric<double>*>(&d.VaporParamC), static_cast<const TFormattedNumeric<double>*>(&d.RelationTmin),
          static_cast<const TFormattedNumeric<double>*>(&d.RelationTmax)})
        NBinary::PutDouble(out, q->GetValue());
    d.MassSpecList.Write(out);
    // The count goes ahead of the values, because ReadTail relies on it to know how many doubles
    // follow.
    NBinary::Put<uint32_t>(out, uint32_t(d.MassSpecFactors.size()));
    for (double x : d.MassSpecFactors)
        NBinary::PutDouble(out, x);
    d.Compressibility.Write(out);
    NBinary::Put<int16_t>(out, d.ModeFlag1);
    NBinary::Put<int16_t>(out, d.ModeFlag2);
    NBinary::Put<int16_t>(out, d.ModeFlag3);
    NBinary::PutDouble(out, d.VaporTemperature.GetValue());
    NBinary::PutDouble(out, d.ThermalConductivity.GetValue());
    NBinary::Put<int16_t>(out, d.IsGasMixture);
    NBinary::PutDouble(out, d.ActiveGasConcentration.GetValue());
    d.BalanceGasFile.Write(out);
    d.ActiveGasFile.Write(out);
    return bool(out);
}

// --- files ---------------------------------------------------------------------------

uint16_t CAdsorptiveDataSubset::ReadFromFile(CSubsetFile* file)
{
    // The base class read comes first; its result and the stored version decide whether a
    // compressibility table still has to be found.
    uint16_t ok = CCoordSubset::ReadFromFile(file);
    if (!ok || !file)
        return ok;
    const uint8_t v = GetStoredVersion();
    // Three cases: below version 5 the table gets its defaults, from 5 to 8 it comes from a
    // separate legacy subset of the same file, and from 9 on ReadTail has already read it.
    if (v < 5) {
        m_data.Compressibility.SetDefaults();
    } else if (v <= 8) {
        CFileLegacySubsets source(file, v);
        // The helper is given the address of the member itself, so a successful read fills the
        // record directly and needs no copy afterwards.
        CCompressibilityData legacy(&m_data.Compressibility, LegacyCompressibilityId);
        // A legacy table that cannot be read makes the entire read fail, even though the main
        // record was read well.
        ok = legacy.ReadFromFile(source) ? ok : 0;
    }
    return ok;
}

// After the base class has written the record, a root object also copies key values into the
// file's attributes. LoadFromLibrary depends on this, as it finds a library file by such an
// attribute instead of by its record.
int CAdsorptiveDataSubset::WriteToFile(CSubsetFile* file)
{
    int ok = CCoordSubset::WriteToFile(file);
    if (!GetParent() && file) {
        if (file->GetAttributeText(0).IsEmpty())
            if (CFileManager* manager = CFileManager::GetApp())
                file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"AdsProp"));
        file->SetAttributeText(4, m_data.Description);
        file->SetAttributeText(6, m_data.AdsorptiveName);
        // Flag and mode are stored as decimal text, so a mixture in dosing mode 3 gives the
        // attributes 1 and 3.
        file->SetAttributeText(10, CStr(std::to_string(int(m_data.IsGasMixture))));
        file->SetAttributeText(11, CStr(std::to_string(int(m_data.DosingMode))));
        file->CommitAttributes();
    }
    return ok;
}

int CAdsorptiveDataSubset::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // Code 9, sub-code 1 to this object: its short name into the request's stream.
    const HubKey& own = GetOwnKey();
    // Both parts of the key must match, and an object whose own key is null never answers. A
    // request with the right code that is not a data request still goes to the base class.
    if (request && request->m_code == NameRequestCode && request->m_type == 1 && key.id == own.id &&
        key.text.Equals(own.text) && !own.IsNull())
        if (auto* data = dynamic_cast<CDataRequest*>(request)) {
            m_data.AdsorptiveName.Write(data->GetStream());
            return 1;
        }
    return CCoordSubset::HandleRequest(key, request);
}

// Returns null when the resources have no dialog for the template, so callers must check the
// result.
CAdsorptiveDataEditor* CAdsorptiveDataSubset::CreateEditor(CContainer* container)
{
    if (!plat::res::Dialog(GetEditorTemplateId()))
        return nullptr;
    return new CAdsorptiveDataEditor(GetEditorTemplateId(), this, container, false);
}

// The pointer has to come from a CContainer, because the cast from void does not check it. The
// result tells whether a page was created: 1 if so, 0 if the template is absent.
uint16_t CAdsorptiveDataSubset::Edit(void* container)
{
    return CreateEditor(static_cast<CContainer*>(container)) != nullptr ? 1 : 0;
}

// --- computed values -----------------------------------------------------------------

double CAdsorptiveDataSubset::GetDensityConversionFactor(double temperature,
                                                         const CGasCompressibilityBase* source) const
{
    // The stored factor applies until the option asks for a computed one or
    // ApplyCompressibilitySource has set the flag; from then on a caller has to pass a source.
    if (!IsOptionOn(KeyComputedDensity) && !m_sourceFlag)
        return m_data.DensityConversionFactor;
    if (!source)
        return 0;
    // A liquid molar volume of 34.67 divided by 22414 gives about 0.0015468, the default factor of
    // a new record.
    const double factor = source->GetLiquidMolarVolume(temperature) / kLiquidMolarVolumeFactor;
    // Zero and negative results become 0, and so does a value that is not a number, because its
    // comparison with 0 is false.
    return factor > 0 ? factor : 0;
}

// Returns the record's limit, lowered to 97.5 percent of the saturation pressure where the table
// can give one. With a limit of 925, a saturation pressure of 760 gives 741, while 1000 would give
// 975 and leaves 925 in force.
DManifoldPress CAdsorptiveDataSubset::GetMaximumManifoldPressure(double temperature) const
{
    double result = m_data.MaxManifoldPressure.GetValue();
    const CGasCompressibilityTable& table = m_data.Compressibility.record;
    // The cap needs correction 0, a table that is present and a nonzero temperature; if one of
    // these is lacking, the stored limit is returned unchanged.
    if (m_data.CompressibilityCorrection == 0 && !table.IsTableMissing() && temperature != 0) {
        double psat = 0;
        // The second form of the lookup is tried only when the first gives no value. If both fail,
        // the limit stays uncapped.
        if (table.GetSaturationPressure(&psat, temperature, false) ||
            table.GetSaturationPressure(&psat, temperature, true))
            result = std::min(0.975 * psat, result);
    }
    return DManifoldPress(result);
}

void CAdsorptiveDataSubset::ApplyCompressibilitySource(const CGasCompressibilityBase& source, double temperature)
{
    // The flag is set before the early return, so the density factor is computed from a source
    // even for a gas already marked as non-condensing.
    m_sourceFlag = 1;
    // The mark is one-way here: a gas entered as non-condensing is never turned back, whatever the
    // source says.
    if (m_data.NonCondensing)
        return;
    double psat = 0;
    // Condensing takes both a temperature below the critical one and a saturation pressure from
    // the source. At or above the critical temperature the pressure is not even asked for.
    const bool condenses =
        temperature < source.GetCriticalTemperature() && source.GetSaturationPressure(&psat, temperature, false);
    m_data.NonCondensing = condenses ? 0 : 1;
}

CStr CAdsorptiveDataSubset::GetSecondVaporModeText() const
{
    // Text 3215 is a pattern that takes the mode number from the options; without the option the
    // fixed text 3216 is used.
    if (IsOptionOn(KeyModeFlags))
        return CStr(wformat(CStr(3215)) % int(GetSubsetOptions().GetValue(KeySecondVaporModeNumber)));
    return CStr(3216);
}

// Only the table record is replaced; the flag next to it in Compressibility keeps its value.
void CAdsorptiveDataSubset::ResetGasPropertyTable() { m_data.Compressibility.record = CGasCompressibilityTable(); }

// --- XML and report ------------------------------------------------------------------

void CAdsorptiveDataSubset::WriteXml(pugi::xml_node node) const
{
    // The node is looked up and not created, so a document without it gets nothing from this
    // method.
    pugi::xml_node info = node.child("sampleInformation");
    if (!info)
        return;
    AddXmlStringParam(info, "adsorptive", m_data.AdsorptiveName);
    WriteXmlTypedDouble(info, "molecularWeight", m_data.MolecularWeight.GetValue());
    WriteXmlTypedDouble(info, "molecularCrossSectionalArea", m_data.CrossSectionalArea.GetValue());
    WriteXmlTypedDouble(info, "hardSphereDiameter", m_data.HardSphereDiameter);
    AddXmlStringParam(info, "fpiFileName", CFileSpec(m_data.FpiFile).GetName());
    // When the density is computed, the stored factor and pressure table are not the ones in use,
    // so neither is exported.
    if (!IsOptionOn(KeyComputedDensity)) {
        m_data.PsatVsT.WriteXml(AddXmlDataNode(info, "adsorptivePsatVsT"));
        // This reverses the division in GetDensityConversionFactor: the default 0.0015468 becomes
        // a volume of about 34.67.
        WriteXmlTypedDouble(info, "liquidMolarVolume", m_data.DensityConversionFactor * kLiquidMolarVolumeFactor);
    }
}

CReportDataItemBase* CAdsorptiveDataSubset::AddReportTable(CReportTypeData* report, CReportModel& model,
                                                           bool titleShown, CReportDataItemBase* previous) const
{
    // Builds the table and returns the item that the next report part has to follow, which is why
    // the previous item is passed in and may come back unchanged.
    const SData& d = m_data;
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(), 75, 775, model);
    table.AddRowId(3203, CStr(wformat(u"%s (%s)") % d.Description % d.AdsorptiveName));
    if (!IsOptionOn(KeyFullPage) || IsOptionOn(KeyNonIdealityFactor))
        table.AddYesNoRow(3225, d.NonCondensing != 0);
    table.AddValueWithUnitsRow(CStr(3206), d.MaxManifoldPressure);
    if (IsOptionOn(KeyHardSphereReport))
        table.AddValueWithUnitsRow(CStr(3209), DLength(d.HardSphereDiameter));
    table.AddValueWithUnitsRow(CStr(3210), d.CrossSectionalArea);
    table.AddValueWithUnitsRow(CStr(3226), d.MolecularWeight);
    if (IsOptionOn(KeyMfcGasConstant))
        table.AddValueWithUnitsRow(CStr(3227), d.MfcGasConstant);
    table.AddValueWithUnitsRow(CStr(3331), d.ThermalConductivity);
    if (IsOptionOn(KeyPremix)) {
        table.AddYesNoRow(3332, d.IsGasMixture != 0);
        if (d.IsGasMixture) {
            table.AddRowId(3333, d.BalanceGasFile);
            table.AddRowId(3334, d.ActiveGasFile);
            table.AddValueWithUnitsRow(CStr(3235), d.ActiveGasConcentration);
        }
    }
    const bool fullPage = IsOptionOn(KeyFullPage);
    // The two factors are printed for a short page or for correction 1; a full page with another
    // correction names the gas property file instead.
    if (!fullPage || d.CompressibilityCorrection == 1) {
        if (fullPage)
            table.AddRowId(3229, CStr());
        const CStr none;
        table.AddNumberRow(3207, 7, d.NonIdealityFactor, &none);
        table.AddNumberRow(3208, 7, d.DensityConversionFactor, &none);
    } else {
        if (IsOptionOn(KeyNonIdealityFactor))
            table.AddRowId(3228, CStr());
        if (IsOptionOn(KeyCompressibilityOption))
            table.AddYesNoRow(3230, d.Compressibility.flag == 1);
        table.AddRowId(3231, d.FpiFile);
    }
    if (IsOptionOn(KeyDosingReport)) {
        // Text ids follow the mode number, but the id that mode 2 would get, 3215, is a pattern
        // with a number to fill in, so that mode takes its text from GetSecondVaporModeText. Mode
        // 1 does too when its own option is off.
        CStr modeText = TextOrUnknown(3213 + d.DosingMode);
        if (d.DosingMode == 2 || (d.DosingMode == 1 && !IsOptionOn(KeyDosingMode1)))
            modeText = GetSecondVaporModeText();
        table.AddRowId(3212, modeText);
        if (IsOptionOn(KeyModeFlags) && (d.DosingMode == 1 || d.DosingMode == 2)) {
            table.AddYesNoRow(3220, d.ModeFlag1 != 0);
            table.AddYesNoRow(3221, d.ModeFlag2 != 0);
        }
        if (d.DosingMode == 3) {
            table.AddValueWithUnitsRow(CStr(3223), d.VaporTemperature);
            table.AddYesNoRow(3222, d.ModeFlag3 != 0);
        }
    }
    // The pointer is fetched before Release, while the wrapper still has the table.
    CReportDataItemBase* last = table.GetTable();
    table.Release();
    if (!last)
        last = previous;
    if (IsOptionOn(KeyPsatReport))
        last = AddPsatReportPart(d.PsatVsT, report, model, last);
    return last;
}

// --- meta description ----------------------------------------------------------------

CStr CAdsorptiveDataSubset::DosingModeText(long long mode)
{
    // The position in this list is the stored mode, and the ids are not in sequence: mode 3 gives
    // 3473 and mode 4 gives 3481. A new mode needs an entry here and a higher bound below; other
    // values give the unknown text.
    static const int ids[] = {3472, 3479, 3480, 3473, 3481};
    return mode >= 0 && mode < 5 ? CStr(ids[mode]) : NMeta::GetUnknownValueText();
}

CStr CAdsorptiveDataSubset::CorrectionText(long long value)
{
    return value == 0 ? CStr(3466) : value == 1 ? CStr(3484) : NMeta::GetUnknownValueText();
}

CStr CAdsorptiveDataSubset::RelationText(long long value)
{
    return value == 0 ? CStr(3474) : value == 1 ? CStr(3495) : NMeta::GetUnknownValueText();
}

// Describes the record to the meta system as a list of visitors, labels and member offsets, so
// that it can be shown without code for each field.
void CAdsorptiveDataSubset::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registration starts, so that a further call returns at once and nothing is
    // registered twice.
    done = true;
    RegisterNumericMetaTypes();
    CMassSpecList::RegisterMeta();
    using namespace NMeta;
    using S = SData;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto text = StringVisit();
    auto number = NumberVisit<double>(6);
    auto yesNo = BoolVisit<int16_t>();
    auto quantity = FormattedVisit<double>();
    // Turns the factor list into one nested node with a child for each value, labelled from 1
    // upwards. A null address means there is no object to read, and an empty child is added in its
    // place.
    VisitFunction factors = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& list = *static_cast<const std::vector<double>*>(d.address);
        STypeValue node(CStr(), CStr(), d.label);
        for (size_t i = 0; i < list.size(); ++i) {
            const CStr v = ClassicNumberText(list[i], 6, true);
            node.members.emplace_back(v, v, LabelFunctionFromText(CStr(std::to_string(i + 1))));
        }
        parent.nested.push_back(node);
        return parent;
    };
    // An entry reduces its member to a byte offset, so the compiler cannot check that the visitor
    // fits the member's type. Changing a member, say from int16_t to a wider type, means changing
    // its visitor here too.
    RegisterMetaType<S>(
        LabelFunction(),
        {
            MakeMemberEntry(text, id(3464), AdsorptiveMemberOffset(&S::Description)),
            MakeMemberEntry(text, id(3470), AdsorptiveMemberOffset(&S::AdsorptiveName)),
            MakeMemberEntry(IntegerVisit<uint16_t>(&CAdsorptiveDataSubset::DosingModeText), id(3471), AdsorptiveMemberOffset(&S::DosingMode)),
            MakeMemberEntry(quantity, id(3482), AdsorptiveMemberOffset(&S::MaxManifoldPressure)),
            MakeMemberEntry(yesNo, id(3483), AdsorptiveMemberOffset(&S::NonCondensing)),
            MakeMemberEntry(number, id(3484), AdsorptiveMemberOffset(&S::NonIdealityFactor)),
            MakeMemberEntry(number, id(3485), AdsorptiveMemberOffset(&S::DensityConversionFactor)),
            MakeMemberEntry(number, id(3486), AdsorptiveMemberOffset(&S::HardSphereDiameter)),
            MakeMemberEntry(quantity, id(3487), AdsorptiveMemberOffset(&S::CrossSectionalArea)),
            MakeMemberEntry(quantity, id(3489), AdsorptiveMemberOffset(&S::MolecularWeight)),
            MakeMemberEntry(quantity, id(3490), AdsorptiveMemberOffset(&S::MfcGasConstant)),
            MakeMemberEntry(NestedVisit<CPsatVsTDC>(), id(3491), AdsorptiveMemberOffset(&S::PsatVsT)),
            MakeMemberEntry(text, id(3492), AdsorptiveMemberOffset(&S::FpiFile)),
            MakeMemberEntry(IntegerVisit<uint16_t>(&CAdsorptiveDataSubset::CorrectionText), id(3493),
                            AdsorptiveMemberOffset(&S::CompressibilityCorrection)),
            MakeMemberEntry(IntegerVisit<uint16_t>(&CAdsorptiveDataSubset::RelationText), id(3494),
                            AdsorptiveMemberOffset(&S::VaporPressureRelation)),
            MakeMemberEntry(quantity, LabelFunctionFromText(CStr(u"A")), AdsorptiveMemberOffset(&S::VaporParamA)),
            MakeMemberEntry(quantity, LabelFunctionFromText(CStr(u"B")), AdsorptiveMemberOffset(&S::VaporParamB)),
            MakeMemberEntry(quantity, LabelFunctionFromText(CStr(u"C")), AdsorptiveMemberOffset(&S::VaporParamC)),
            MakeMemberEntry(quantity, id(3496), AdsorptiveMemberOffset(&S::RelationTmin)),
            MakeMemberEntry(quantity, id(3497), AdsorptiveMemberOffset(&S::RelationTmax)),
            MakeMemberEntry(NestedVisit<CMassSpecList>(), id(3476), AdsorptiveMemberOffset(&S::MassSpecList)),
            MakeMemberEntry(factors, MakeLabelParenthesized(id(3476), id(3477)), AdsorptiveMemberOffset(&S::MassSpecFactors)),
            MakeMemberEntry(NestedVisit<CCompressibilityDataContainer>(), id(3498), AdsorptiveMemberOffset(&S::Compressibility)),
            MakeMemberEntry(yesNo, id(3499), AdsorptiveMemberOffset(&S::ModeFlag1)),
            MakeMemberEntry(yesNo, id(3500), AdsorptiveMemberOffset(&S::ModeFlag2)),
            MakeMemberEntry(yesNo, id(3501), AdsorptiveMemberOffset(&S::ModeFlag3)),
            MakeMemberEntry(quantity, id(3502), AdsorptiveMemberOffset(&S::VaporTemperature)),
            MakeMemberEntry(quantity, id(3503), AdsorptiveMemberOffset(&S::ThermalConductivity)),
            MakeMemberEntry(yesNo, id(3505), AdsorptiveMemberOffset(&S::IsGasMixture)),
            MakeMemberEntry(quantity, id(3506), AdsorptiveMemberOffset(&S::ActiveGasConcentration)),
            MakeMemberEntry(text, id(3507), AdsorptiveMemberOffset(&S::BalanceGasFile)),
            MakeMemberEntry(text, id(3508), AdsorptiveMemberOffset(&S::ActiveGasFile)),
        });
    // The subset itself has one entry, its record, so visiting a subset leads into the description
    // registered above.
    RegisterMetaType<CAdsorptiveDataSubset>(
        LabelFunction(), {MakeMemberEntry(NestedVisit<SData>(), id(3468),
                                          OffsetOf<CAdsorptiveDataSubset, SData>(&CAdsorptiveDataSubset::m_data))});
}
