/*
 * Stores, finds and reports the gas factors of one metal. An entry without a gas object of its own
 * stands for the empty gas, which all such entries share as one static. SetGasFactor relies on
 * FindGas twice, first for the gas itself and then, with an empty name, for a free entry. An index
 * outside the table, NotFound included, leads to a shared dummy entry instead of an error.
 */
#include "chemisorption/documents/StoParameters.h"

#include <cmath>
#include <optional>
#include <string>

#include "adsorptives/ChemiQuantities.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportColumnTable.h"

const GasDescription& StoichiometryItem::EmptyGas()
{
    static const GasDescription empty = [] {
        // Both names are cleared by hand because a default GasDescription holds the standard gas
        // record's values, and IsFree looks for an empty description.
        GasDescription gas;
        gas.SetDescription(CStr());
        gas.SetMnemonic(CStr());
        return gas;
    }();
    return empty;
}

// A gas equal to the empty one is stored as null, so a free entry costs no gas record.
StoichiometryItem::StoichiometryItem(const GasDescription& gas, double factor)
    : m_gas(gas.IsSameAs(EmptyGas()) ? nullptr : std::make_unique<GasDescription>(gas)), m_factor(factor)
{
}

// Each entry owns its gas alone, so a copy makes a new GasDescription, and null stays null.
StoichiometryItem::StoichiometryItem(const StoichiometryItem& other)
    : CBaseDataContainer(other), m_gas(other.m_gas ? std::make_unique<GasDescription>(*other.m_gas) : nullptr),
      m_factor(other.m_factor)
{
}

StoichiometryItem& StoichiometryItem::operator=(const StoichiometryItem& other)
{
    if (this != &other) {
        CBaseDataContainer::operator=(other);
        m_gas = other.m_gas ? std::make_unique<GasDescription>(*other.m_gas) : nullptr;
        m_factor = other.m_factor;
    }
    return *this;
}

GasDescription& StoichiometryItem::Gas()
{
    // The caller may write through the reference, so a free entry first gets its own copy of the
    // empty gas; otherwise the write would reach the static that all free entries share. The entry
    // still counts as free until its description is filled in.
    if (!m_gas)
        m_gas = std::make_unique<GasDescription>(EmptyGas());
    return *m_gas;
}

void StoichiometryItem::SetDefaults()
{
    m_gas.reset();
    m_factor = 1.0;
}

// The stored bytes of the empty gas, which a free entry holds: when an
// entry holds them, its gas is stepped over. Empty when reading them would
// not give the empty gas back, whole and alone (checked once).
const std::string& StoichiometryItem::EmptyGasBytes()
{
    static const std::string bytes = [] {
        GasDescription read;
        return BytesThatReadBack(EmptyGas(), read, [&] { return read.IsSameAs(EmptyGas()); });
    }();
    return bytes;
}

bool StoichiometryItem::ReadBody(std::istream& in)
{
    // A damaged entry: the standard gas record's values, factor 1.
    const auto refuse = [this] {
        m_gas = std::make_unique<GasDescription>();
        m_factor = 1.0;
        return false;
    };
    const std::string& empty = EmptyGasBytes();
    // Comparing bytes spares building a gas for each free entry. The full read below starts at the
    // same place, so it depends on the stream not having moved when the bytes differ.
    if (!empty.empty() && NBinary::SkipIfNext(in, empty.data(), empty.size())) {
        const double factor = NBinary::GetDouble(in);
        if (!in)
            return refuse();
        m_gas = nullptr;
        m_factor = factor;
        return true;
    }
    GasDescription gas;
    if (!gas.Read(in))
        return refuse();
    m_factor = NBinary::GetDouble(in);
    // GetDouble answers a number even when the data runs out, so only the stream's state tells
    // whether the factor was really there.
    if (!in)
        return refuse();
    // The empty gas of a free entry is not kept.
    m_gas = gas.IsSameAs(EmptyGas()) ? nullptr : std::make_unique<GasDescription>(gas);
    return true;
}

bool StoichiometryItem::WriteBody(std::ostream& out) const
{
    // A free entry writes the empty gas in full, so every entry has the same layout, gas then
    // factor, and keeps its position in the record.
    Gas().Write(out);
    NBinary::PutDouble(out, m_factor);
    return bool(out);
}

// Every entry starts free, with factor 1: what SetDefaults gives.
StoParameters::StoParameters() = default;

StoichiometryItem& StoParameters::SharedDummy()
{
    static StoichiometryItem dummy;
    return dummy;
}

void StoParameters::SetDefaults()
{
    for (StoichiometryItem& item : m_items)
        item = StoichiometryItem();
}

uint32_t StoParameters::GetStreamSize() const
{
    // The 1 counts the version byte ahead of the entries.
    uint32_t size = 1;
    for (const StoichiometryItem& item : m_items)
        size += item.GetStreamSize();
    return size;
}

bool StoParameters::ReadBody(std::istream& in)
{
    // For a version 1 record only entries 0 to 7 are read; this method does not touch entries 8 to
    // 11.
    const int count = GetStoredVersion() < 2 ? OldEntryCount : EntryCount;
    for (int i = 0; i < count; ++i)
        if (!m_items[size_t(i)].Read(in))
            return false;
    return bool(in);
}

bool StoParameters::WriteBody(std::ostream& out) const
{
    for (const StoichiometryItem& item : m_items)
        item.Write(out);
    return bool(out);
}

StoichiometryItem& StoParameters::GetItem(int index)
{
    return index >= 0 && index < EntryCount ? m_items[size_t(index)] : SharedDummy();
}

const StoichiometryItem& StoParameters::GetItem(int index) const
{
    return index >= 0 && index < EntryCount ? m_items[size_t(index)] : SharedDummy();
}

// The first entry that matches wins, in one of two ways: by the active gas file when the
// concentration is above zero, or by the description when the concentration shows as zero. A
// mixture showing 10 is therefore not found by its description alone.
int StoParameters::FindGas(const CStr& name) const
{
    std::optional<CStr> zeroText; // the text of a zero concentration, made when first needed
    for (int i = 0; i < EntryCount; ++i) {
        const GasDescription& gas = m_items[size_t(i)].Gas();
        const DActiveGasPctConc concentration = gas.GetActiveGasConcentration();
        if (concentration.GetValue() > 0 && gas.GetActiveGasFile().Equals(name))
            return i;
        if (!gas.GetDescription().Equals(name))
            continue;
        // A pure gas: its concentration shows as zero. A plain zero needs no
        // text to show it.
        const double value = concentration.GetValue();
        // Negative zero is left to the text comparison, as are small values: one that is displayed
        // just like 0 counts as a pure gas.
        if (value == 0 && !std::signbit(value))
            return i;
        if (!zeroText)
            zeroText = DActiveGasPctConc(0.0).GetValueText();
        if (concentration.GetValueText().Equals(*zeroText))
            return i;
    }
    return NotFound;
}

int StoParameters::FindAnalysisGas(const CStr& description, const CStr& shortName) const
{
    // The empty name is stopped here because FindGas would take it as a search for a free entry.
    const auto byDescription = [this](const CStr& name) { return name.IsEmpty() ? NotFound : FindGas(name); };
    const auto byShortName = [this](const CStr& name) {
        if (name.IsEmpty())
            return NotFound;
        for (int i = 0; i < EntryCount; ++i) {
            const StoichiometryItem& item = m_items[size_t(i)];
            if (!item.IsFree() && item.Gas().GetMnemonic().Equals(name))
                return i;
        }
        return NotFound;
    };
    int index = byDescription(description);
    if (index == NotFound)
        index = byShortName(shortName);
    // Example: an entry has the description "CO" and no short name, and the call gives "Carbon
    // Monoxide" and "CO". The first two searches fail, and this one finds the entry by its
    // description.
    if (index == NotFound)
        index = byDescription(shortName);
    if (index == NotFound)
        index = byShortName(description);
    return index;
}

StoichiometryItem& StoParameters::SetGasFactor(const StoichiometryItem& entry)
{
    int index = FindGas(entry.Gas().GetDescription());
    // In a full table this gives NotFound, 9999, which GetItem turns into the dummy. The address
    // check below then returns it unwritten, so a caller can tell a refused entry by comparing
    // with SharedDummy.
    if (index == NotFound)
        index = FindGas(CStr());
    StoichiometryItem& target = GetItem(index);
    if (&target == &SharedDummy())
        return target;
    target.Gas() = entry.Gas();
    target.SetFactor(entry.GetFactor());
    return target;
}

void StoParameters::CopyFrom(const StoParameters& other)
{
    for (int i = 0; i < EntryCount; ++i) {
        m_items[size_t(i)] = other.m_items[size_t(i)];
    }
}

void StoParameters::AddToReport(CReportColumnTable& table, int columns) const
{
    const CStr blank(u" ");
    // The gas under the second column, its factor under the fourth: the
    // blank cells after each give a long gas name ("Carbon Monoxide") and
    // the heading "Stoichiometry factor" room on one line.
    const int factorColumn = columns > 3 ? 3 : 2;
    // Every cell of the row gets a text. With 8 columns, b goes to column 3 and columns 2 and 4 to
    // 7 are blank; with 3 columns, b goes to column 2.
    auto row = [&](const CStr& a, const CStr& b) {
        table.AddText(0, blank);
        table.AddText(1, a);
        for (int c = 2; c < columns; ++c)
            table.AddText(c, c == factorColumn ? b : blank);
    };
    row(CStr(3200), CStr(3201));
    for (const StoichiometryItem& item : m_items)
        if (!item.IsFree())
            row(item.Gas().GetDescription(), DStoichiometryFactor(item.GetFactor()).GetValueText());
    row(blank, blank);
}
