/*
 * Fills a gas record from defaults, from an adsorptive document or from a stream, and writes it
 * back in the newest layout. A container for compressibility data is optional: code that needs the
 * data asks GetCompressibilityData, which falls back to one shared empty container. ReadBody
 * starts from SetDefaults, so fields that an older record lacks keep their defaults. WriteBody
 * puts out all fields of the current version, so an old record is upgraded when it is saved.
 */
#include "adsorptives/GasDescription.h"

#include <string>

#include "foundation/BinaryIO.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace {
constexpr int kTextNoneGas = 3358;
constexpr int kGasDescriptionNarrowName = 41;
constexpr int kGasDescriptionNarrowMnemonic = 4;
// The data of a gas without compressibility data: a new container's, which
// is also what its SetDefaults leaves.
const CCompressibilityDataContainer& EmptyCompressibility()
{
    static const CCompressibilityDataContainer empty;
    return empty;
}

// The stored bytes of the empty data, which most gas records hold: when a
// record holds them, reading it is stepping past them. Empty when reading
// them would not give the empty data back, whole and alone (checked once).
const std::string& EmptyCompressibilityBytes()
{
    static const std::string bytes = [] {
        CCompressibilityDataContainer read;
        return BytesThatReadBack(EmptyCompressibility(), read, [&] { return read.record.IsNew() && read.flag == 0; });
    }();
    return bytes;
}
} // namespace

const GasDescription& GetNoneGasDescription()
{
    // Must use the constructor with values: the default constructor calls SetDefaults, which calls
    // this function again while the static is still being built.
    static const GasDescription none(CStr(kTextNoneGas), CStr(), 1.0, 0, 0);
    return none;
}

GasDescription::GasDescription() { SetDefaults(); }

// Written out because the unique_ptr member rules out a generated copy; Assign clones what it
// points to.
GasDescription::GasDescription(const GasDescription& other) : CBaseDataContainer(other) { Assign(other); }

GasDescription::GasDescription(const CStr& description, const CStr& mnemonic, double gasConstant,
                               double manifoldPressure, int16_t kalrez)
    : m_description(description), m_mnemonic(mnemonic), m_gasConstant(gasConstant),
      m_manifoldPressure(manifoldPressure), m_kalrez(kalrez), m_concentration(0)
{
}

// Makes a container even when the adsorptive's compressibility data is empty, so IsSameAs is false
// for such a gas until the record has been written and read back, which drops empty data. A pure
// gas gets concentration 0 and no premix files.
GasDescription::GasDescription(const CAdsorptiveDataSubset& adsorptive)
{
    m_description = adsorptive.GetName();
    m_mnemonic = adsorptive.GetAdsorptiveName();
    m_gasConstant = DMFCGasConstant(adsorptive.GetMfcGasConstant());
    m_hardSphereDiameter = DHardSphereDiameter(adsorptive.GetHardSphereDiameter());
    m_manifoldPressure = adsorptive.GetMaximumManifoldPressure(0);
    m_kalrez = adsorptive.GetKalrezFlag() ? 1 : 0;
    if (adsorptive.IsGasMixture()) {
        m_concentration = adsorptive.GetActiveGasConcentration();
        m_activeGasFile = adsorptive.GetActiveGasFile();
        m_balanceGasFile = adsorptive.GetBalanceGasFile();
    } else {
        m_concentration = DActiveGasPctConc(0);
    }
    m_compressibility = std::make_unique<CCompressibilityDataContainer>(adsorptive.GetCompressibilityData());
}

GasDescription::~GasDescription() = default;

GasDescription& GasDescription::Assign(const GasDescription& other)
{
    if (this == &other)
        return *this;
    m_description = other.m_description;
    m_mnemonic = other.m_mnemonic;
    m_gasConstant = other.m_gasConstant;
    m_hardSphereDiameter = other.m_hardSphereDiameter;
    m_manifoldPressure = other.m_manifoldPressure;
    m_kalrez = other.m_kalrez;
    m_concentration = other.m_concentration;
    // Each record owns its container, so the data is cloned; a source without one clears this one.
    m_compressibility =
        other.m_compressibility ? std::make_unique<CCompressibilityDataContainer>(*other.m_compressibility) : nullptr;
    m_activeGasFile = other.m_activeGasFile;
    m_balanceGasFile = other.m_balanceGasFile;
    return *this;
}

void GasDescription::SetDefaults()
{
    // Just the two names come from the none gas. The numbers take the defaults of their quantity
    // classes, not the none gas's gas constant of 1.0 and pressure of 0.
    const GasDescription& none = GetNoneGasDescription();
    if (this != &none) {
        m_description = none.m_description;
        m_mnemonic = none.m_mnemonic;
    }
    m_gasConstant = DMFCGasConstant();
    m_hardSphereDiameter = DHardSphereDiameter();
    m_manifoldPressure = DManifoldPress();
    m_kalrez = 0;
    m_concentration = DActiveGasPctConc();
    m_compressibility.reset();
    m_activeGasFile.Empty();
    m_balanceGasFile.Empty();
}

uint32_t GasDescription::GetStreamSize() const
{
    // The 36 fixed bytes are marker 1, version 1, four doubles 32 (gas constant, diameter,
    // pressure, concentration) and Kalrez flag 2. A field added to WriteBody must be added here
    // too.
    return 36 + uint32_t(m_description.GetStreamSize() + m_mnemonic.GetStreamSize() +
                         m_activeGasFile.GetStreamSize() + m_balanceGasFile.GetStreamSize()) +
           GetCompressibilityData().GetStreamSize();
}

bool GasDescription::IsSameAs(const GasDescription& other) const
{
    using NBinary::SameBits;
    // A container on either side gives false at once, even when a record is compared with itself.
    // Numbers are compared by their bits, so 0.0 and -0.0 differ.
    return !m_compressibility && !other.m_compressibility && m_description.Text() == other.m_description.Text() &&
           m_mnemonic.Text() == other.m_mnemonic.Text() &&
           SameBits(m_gasConstant.GetValue(), other.m_gasConstant.GetValue()) &&
           SameBits(m_hardSphereDiameter.GetValue(), other.m_hardSphereDiameter.GetValue()) &&
           SameBits(m_manifoldPressure.GetValue(), other.m_manifoldPressure.GetValue()) && m_kalrez == other.m_kalrez &&
           SameBits(m_concentration.GetValue(), other.m_concentration.GetValue()) &&
           m_activeGasFile.Text() == other.m_activeGasFile.Text() &&
           m_balanceGasFile.Text() == other.m_balanceGasFile.Text();
}

const CCompressibilityDataContainer& GasDescription::GetCompressibilityData() const
{
    // The reference to an owned container ends with the next SetDefaults, ReadBody or assignment
    // of this record; the shared empty one stays.
    return m_compressibility ? *m_compressibility : EmptyCompressibility();
}

bool GasDescription::ReadBody(std::istream& in)
{
    SetDefaults();
    const int first = in.peek();
    if (first == std::char_traits<char>::eof()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // The first byte was only peeked at, because in the oldest form it is already part of the
    // 41-byte name. That form carries no numbers, so they stay at their defaults.
    if (uint8_t(first) != Marker) {
        m_description.ReadNarrow(in, kGasDescriptionNarrowName);
        m_mnemonic.ReadNarrow(in, kGasDescriptionNarrowMnemonic);
        m_description.Trim();
        m_mnemonic.Trim();
        return bool(in);
    }
    NBinary::Get<uint8_t>(in);
    const uint8_t version = NBinary::Get<uint8_t>(in);
    // A version above 6 is refused, since the fields it might add, and so the end of the record,
    // are not known here.
    if (!in || version == 0 || version > CurrentVersion) {
        in.setstate(std::ios::failbit);
        return false;
    }
    m_description.Read(in);
    m_mnemonic.Read(in);
    m_gasConstant = DMFCGasConstant(NBinary::GetDouble(in));
    m_hardSphereDiameter = DHardSphereDiameter(NBinary::GetDouble(in));
    // The version tests follow the order of the stream and must stay in it. A version 3 record,
    // for example, ends after the Kalrez flag, and its concentration, compressibility data and gas
    // files remain at the defaults.
    if (version >= 2)
        m_manifoldPressure = DManifoldPress(NBinary::GetDouble(in));
    if (version >= 3)
        m_kalrez = NBinary::Get<int16_t>(in);
    if (version >= 4)
        m_concentration = DActiveGasPctConc(NBinary::GetDouble(in));
    if (version >= 5) {
        // Kept only when it holds data: most gases stored hold none, and
        // most of those hold the empty data's very bytes.
        const std::string& empty = EmptyCompressibilityBytes();
        // Without usable empty bytes, or when other bytes come next, the record is read in full.
        // When they match, they are stepped over and m_compressibility stays null.
        if (empty.empty() || !NBinary::SkipIfNext(in, empty.data(), empty.size())) {
            CCompressibilityDataContainer read;
            read.Read(in);
            if (!read.record.IsNew() || read.flag != 0)
                m_compressibility = std::make_unique<CCompressibilityDataContainer>(read);
        }
    }
    if (version >= 6) {
        m_activeGasFile.Read(in);
        m_balanceGasFile.Read(in);
    }
    return bool(in);
}

bool GasDescription::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, Marker);
    NBinary::Put<uint8_t>(out, CurrentVersion);
    m_description.Write(out);
    m_mnemonic.Write(out);
    NBinary::PutDouble(out, m_gasConstant.GetValue());
    NBinary::PutDouble(out, m_hardSphereDiameter.GetValue());
    NBinary::PutDouble(out, m_manifoldPressure.GetValue());
    NBinary::Put<int16_t>(out, m_kalrez);
    NBinary::PutDouble(out, m_concentration.GetValue());
    // Written even when the gas has no container, because the layout has no mark for absent data
    // and the file names must follow it.
    GetCompressibilityData().Write(out);
    m_activeGasFile.Write(out);
    m_balanceGasFile.Write(out);
    return bool(out);
}
