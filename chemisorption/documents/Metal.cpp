/*
 * Keeps metals with their weights, areas, densities, reduction and gas stoichiometry, stores them
 * in versioned binary records, and turns a table of them into averages and report tables. The
 * averages and the per-gas report share one source for a gas's factor,
 * Metal::GetStoichiometryFactor, handed as a callable to two templates. Averages are weighted by
 * the moles of metal, which come from the percent of sample, the percent reduced and the formula
 * weight. The oldest records hold no density, so the static lookup s_libraryDensity has to be set
 * before they are read if their density is to be known.
 */
#include "chemisorption/documents/Metal.h"

#include "numeric/StreamRoom.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"
#include "adsorptives/GasDescription.h"

std::function<double(const CStr&)> Metal::s_libraryDensity;

namespace metal_cpp {
// Names in records below version 3 take this fixed number of narrow bytes.
constexpr int kOldNameBytes = 16;
// The least bytes of a metal record: the version byte, an empty name, three
// doubles and the stoichiometry's version byte.
constexpr uint64_t kLeastMetalBytes = 1 + 7 + 24 + 1;
} // namespace metal_cpp
using namespace metal_cpp;

Metal::Metal(const CStr& name)
{
    // A new stoichiometry holds its defaults already.
    SetScalarDefaults();
    // Has to follow the defaults, which empty the name.
    m_name = name;
}

void Metal::SetDefaults()
{
    SetScalarDefaults();
    m_stoichiometry.SetDefaults();
}

// Resets everything except the stoichiometry. The figures come from default-built quantities, so a
// changed default in one of those types shows up here too.
void Metal::SetScalarDefaults()
{
    m_name.Empty();
    m_atomicWeight = DAtomicWeight().GetValue();
    m_area = DMetalCrossSectArea().GetValue();
    m_percentOfSample = DPercentOfSample().GetValue();
    m_percentReduced = DPercentReduced().GetValue();
    m_metalAtoms = IMetalAtoms().GetValue();
    m_oxygenAtoms = IOxygenAtoms().GetValue();
    m_density = DMetalDensity().GetValue();
    m_defaultFactor = 1.0;
}

uint32_t Metal::GetStreamSize() const
{
    // The fixed part is the version byte, six doubles and two 16-bit counts: 1 + 48 + 4 = 53. A
    // field added to WriteBody must be added here as well.
    return 53 + uint32_t(m_name.GetStreamSize()) + m_stoichiometry.GetStreamSize();
}

// Reads records of every stored version, with the version already known from GetStoredVersion. The
// fields must be taken in the order they were written. A false result can leave some members
// already overwritten.
bool Metal::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    if (v >= 3)
        m_name.Read(in);
    else
        m_name.ReadNarrow(in, kOldNameBytes);
    m_atomicWeight = NBinary::GetDouble(in);
    m_area = NBinary::GetDouble(in);
    m_percentOfSample = NBinary::GetDouble(in);
    // From version 4 on the density follows the percent reduced and the two atom counts. Versions
    // 2 and 3 have it right after the percent of sample, and version 1 not at all.
    if (v >= 4) {
        m_percentReduced = NBinary::GetDouble(in);
        m_metalAtoms = NBinary::Get<int16_t>(in);
        m_oxygenAtoms = NBinary::Get<int16_t>(in);
        m_density = NBinary::GetDouble(in);
    } else {
        if (v >= 2)
            m_density = NBinary::GetDouble(in);
        else
            m_density = s_libraryDensity ? s_libraryDensity(m_name) : 0.0;
        // Older records lack these three, so they get the defaults of their quantities.
        m_percentReduced = DPercentReduced().GetValue();
        m_metalAtoms = IMetalAtoms().GetValue();
        m_oxygenAtoms = IOxygenAtoms().GetValue();
    }
    if (!in || !m_stoichiometry.Read(in))
        return false;
    // Below version 5 the member is not touched and keeps its value, which is 1.0 in a newly built
    // metal.
    if (v >= 5)
        m_defaultFactor = NBinary::GetDouble(in);
    return bool(in);
}

// Writes the newest layout, field for field what ReadBody expects for version 5. The order is part
// of the stored format.
bool Metal::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::PutDouble(out, m_atomicWeight);
    NBinary::PutDouble(out, m_area);
    NBinary::PutDouble(out, m_percentOfSample);
    NBinary::PutDouble(out, m_percentReduced);
    NBinary::Put<int16_t>(out, m_metalAtoms);
    NBinary::Put<int16_t>(out, m_oxygenAtoms);
    NBinary::PutDouble(out, m_density);
    m_stoichiometry.Write(out);
    NBinary::PutDouble(out, m_defaultFactor);
    return bool(out);
}

// Weight of one formula unit of the metal or its oxide. Chromium at 51.996 with two metal and
// three oxygen atoms gives 103.992 plus three times OxygenWeight; one metal atom without oxygen
// gives the plain atomic weight.
DAtomicWeight Metal::GetFormulaWeight() const
{
    return DAtomicWeight(m_metalAtoms * m_atomicWeight + m_oxygenAtoms * OxygenWeight);
}

// Always sets `factor`. The result tells whether the stoichiometry has an entry for the gas; when
// false, the factor is the metal's default, which a caller can still use.
bool Metal::GetStoichiometryFactor(const CStr& description, const CStr& shortName, double& factor) const
{
    int index;
    const CStr& none = GetNoneGasDescription().GetDescription();
    // Either name matching the "none" gas is enough, and entry 0 then answers without a search.
    if (description.Equals(none) || shortName.Equals(none)) {
        index = 0;
    } else {
        // A gas without names is the first free entry.
        index = description.IsEmpty() && shortName.IsEmpty() ? m_stoichiometry.FindGas(CStr())
                                                             : m_stoichiometry.FindAnalysisGas(description, shortName);
        if (index == StoParameters::NotFound) {
            factor = m_defaultFactor;
            return false;
        }
    }
    factor = m_stoichiometry.GetItem(index).GetFactor();
    return true;
}

// ---- table -------------------------------------------------------------------------

MetalTable::MetalTable() { m_default = Metal(CStr()); }

// Replaces the rows with ten metals, all given the same three gas factors. Only weight, area and
// density are set per metal; the other figures keep the defaults of a new Metal.
void MetalTable::SetDefaults()
{
    Clear();
    StoParameters stoichiometry;
    struct SGas {
        int description, mnemonic;
        double factor;
    };
    // Surface metal atoms per molecule taken up: hydrogen and oxygen
    // dissociate (two atoms to a molecule), carbon monoxide sits linearly on
    // one. Each gas under its name ("Hydrogen") and its short name ("H2"),
    // as the adsorptive library names the analysis gases.
    static const SGas gases[] = {{3284, 3283, 2.0}, {3280, 3281, 2.0}, {3279, 3282, 1.0}};
    for (const SGas& g : gases) {
        GasDescription gas;
        gas.SetDescription(CStr(g.description));
        gas.SetMnemonic(CStr(g.mnemonic));
        stoichiometry.SetGasFactor(StoichiometryItem(gas, g.factor));
    }
    struct SMetal {
        int name;
        double weight, area, density;
    };
    // Name text id, atomic weight, cross-sectional area and density, in the order of SMetal. Row
    // 3164 reads 58.71, 0.0649 and 8.902.
    static const SMetal metals[] = {
        {3160, 51.996, 0.0635, 7.19},  {3161, 58.933, 0.0662, 8.9},   {3162, 63.54, 0.068, 8.96},
        {3163, 95.94, 0.073, 10.22},   {3164, 58.71, 0.0649, 8.902},  {3165, 106.4, 0.0787, 12.02},
        {3166, 195.09, 0.08, 21.45},   {3167, 186.2, 0.0649, 21.02},  {3168, 102.905, 0.0752, 12.41},
        {3169, 107.868, 0.0869, 10.5}};
    // Each row is made in its place.
    m_items.reserve(std::size(metals));
    for (const SMetal& m : metals) {
        Metal& metal = m_items.emplace_back(CStr(m.name));
        metal.SetAtomicWeight(m.weight);
        metal.SetCrossSectionalArea(m.area);
        metal.SetDensity(m.density);
        // The metal gets the contents of the local table, which ends with this function.
        metal.Stoichiometry().CopyFrom(stoichiometry);
    }
}

// Looks at the count ahead of the real read and rejects one the stream cannot hold. The stream
// must be seekable, as the base class reads the same bytes again.
bool MetalTable::ReadBody(std::istream& in)
{
    // The count must fit the bytes that follow before the table grows.
    const std::streampos start = in.tellg();
    const uint16_t n = NBinary::Get<uint16_t>(in);
    NBinary::Get<uint16_t>(in);
    // The test asks for one record more than the count: ten rows need room for 11 * 33 = 363
    // bytes. The sum is made in 64 bits, so the largest count, 65535, does not wrap to 0.
    if (!in || !NStreamRoom::HasRoomFor(in, uint64_t(n) + 1, kLeastMetalBytes))
        return false;
    // Back to the count, because the base class expects to read it itself.
    in.seekg(start);
    return TDynamicTableDC<Metal, 0, 1>::ReadBody(in);
}

// The first match wins when a name occurs twice. NotFound is a possible answer, so test for it
// before using the result as an index.
uint16_t MetalTable::FindMetalByName(const CStr& name) const
{
    for (uint16_t i = 0; i < GetCount(); ++i)
        if (ItemAt(i).GetName().Equals(name))
            return i;
    return NotFound;
}

void MetalTable::AssignAll(const MetalTable& other)
{
    Assign(other);
    m_default = other.m_default;
}

// ---- averages ----------------------------------------------------------------------

namespace metal_cpp {
// The averages with the factor of each metal from factorOf (metal, out
// factor), which answers whether the metal's stoichiometry holds the gas.
template <class FactorOf>
CMetalAverages AveragesBy(const MetalTable& table, const FactorOf& factorOf)
{
    // With no contributing metal the sums stay 0 and the averages keep the values CMetalAverages
    // starts with.
    CMetalAverages a;
    double densitySum = 0, factorSum = 0, areaSum = 0;
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const Metal& metal = table.GetRow(i);
        const double d = metal.GetFormulaWeight().GetValue();
        // Keeps the division by the formula weight below from dividing by zero.
        if (d == 0)
            continue;
        double r = metal.GetPercentReduced().GetValue() / 100.0;
        double atoms = metal.GetMetalAtoms().GetValue();
        // A reduction of 0 percent is not taken as "no metal": the row counts as fully reduced
        // with one metal atom per formula.
        if (r == 0) {
            r = 1;
            atoms = 1;
        }
        const double f = metal.GetPercentOfSample().GetValue() / 100.0 * r;
        if (f == 0)
            continue;
        ++a.contributing;
        a.reducedMassFraction += f;
        // Moles of reduced metal per gram of sample. With 1 percent of the sample, 50 percent
        // reduced, two atoms and a formula weight of 100, f is 0.01 * 0.5 = 0.005 and n is 2 *
        // 0.005 / 100 = 0.0001.
        const double n = atoms * f / d;
        double factor = 0;
        // The metal is listed by name but still counts, with the default factor that was put into
        // `factor`.
        if (!factorOf(metal, factor))
            a.withoutStoichiometry.push_back(metal.GetName());
        const double density = metal.GetDensity().GetValue();
        // An unknown density still goes into the sum as 0 and pulls the average down, so check
        // densitiesKnown before relying on the density.
        if (density == 0)
            a.densitiesKnown = false;
        a.metalMoles += n;
        densitySum += density * n;
        factorSum += factor * n;
        areaSum += metal.GetCrossSectionalArea().GetValue() * n;
    }
    // Each mean is weighted by moles. Two metals with 1 and 3 parts and factors 2 and 1 give (2 *
    // 1 + 1 * 3) / 4 = 1.25.
    if (a.metalMoles != 0) {
        a.density = densitySum / a.metalMoles;
        a.stoichiometryFactor = factorSum / a.metalMoles;
        a.crossSectionalArea = areaSum / a.metalMoles;
    }
    return a;
}
} // namespace metal_cpp

// The gas is matched by description and short name. Metals that lack it are named in
// withoutStoichiometry.
CMetalAverages ComputeMetalAverages(const MetalTable& table, const CStr& gasDescription, const CStr& gasShortName)
{
    return AveragesBy(table, [&](const Metal& m, double& f) {
        return m.GetStoichiometryFactor(gasDescription, gasShortName, f);
    });
}

// ---- reports -----------------------------------------------------------------------

namespace metal_cpp {
// A column heading; the headings of the area and the density hold "%Unit"
// for the unit label of their quantity (the weights name g/mol in their text).
CStr MetalHeading(int textId)
{
    CStr text(textId);
    const CBaseFormatter* formatter = nullptr;
    switch (textId) {
    case 3172:
    case 3194: formatter = &GetDMetalCrossSectAreaFormatter(); break;
    case 3195: formatter = &GetDMetalDensityFormatter(); break;
    default: break;
    }
    // Other headings have no formatter and are returned as loaded, so a new heading with the
    // placeholder needs its own case above.
    if (formatter)
        text.ReplaceAll(u"%Unit", formatter->GetUnitsLabel());
    return text;
}

void HeadingFlags(CReportColumnTable& table, int column, const CStr& text)
{
    table.SetHeading(column, text);
    if (STableColumnInfo* info = table.GetColumnInfo(column))
        info->flags = uint8_t((info->flags | 4) & ~2);
}
} // namespace metal_cpp
using namespace metal_cpp;

// Lists all metals, those with no share in the sample included, and puts each metal's
// stoichiometry behind its row. Returns the item to chain the next section on.
CReportDataItemBase* AddMetalTableReport(const MetalTable& table, CReportTypeData* report, CReportModel& model,
                                         CReportDataItemBase* previous)
{
    constexpr int columns = 8;
    CReportColumnTable builder;
    CReportDataItemBase* last = previous;
    builder.CreateTitled(true, report, last, CStr(3188), columns, 75, 775, model);
    // The order here must match the cell numbers in the row loop below, as nothing else ties a
    // heading to its value.
    static const int headings[columns] = {3189, 3190, 3172, 3195, 3192, 3197, 3198, 3199};
    // The metal's name ("Molybdenum") whole on one line, also in print.
    static const int widths[columns] = {120, 82, 82, 82, 82, 82, 82, 82};
    for (int c = 0; c < columns; ++c) {
        HeadingFlags(builder, c, MetalHeading(headings[c]));
        if (STableColumnInfo* info = builder.GetColumnInfo(c))
            info->columnWidth = widths[c];
    }
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const Metal& m = table.GetRow(i);
        builder.AddText(0, m.GetName());
        builder.AddText(1, m.GetAtomicWeight().GetValueText());
        builder.AddText(2, m.GetCrossSectionalArea().GetValueText());
        builder.AddText(3, m.GetDensity().GetValueText());
        builder.AddText(4, m.GetPercentOfSample().GetValueText());
        builder.AddText(5, m.GetPercentReduced().GetValueText());
        builder.AddText(6, m.GetMetalAtoms().GetValueText());
        builder.AddText(7, m.GetOxygenAtoms().GetValueText());
        m.Stoichiometry().AddToReport(builder, columns);
    }
    CReportDataItemBase* item = builder.GetTable();
    builder.Release();
    // If no table came about, the caller's chain continues from the item it passed in.
    return item ? item : previous;
}

namespace metal_cpp {
// Fills a table the caller has created, which needs nine columns. In contrast to the full metal
// table, inactive metals are left out, and there is a formula weight and the factor for one gas.
template <class FactorOf>
void AddGasMetalTableBy(const MetalTable& table, CReportColumnTable& builder, const FactorOf& factorOf)
{
    struct SColumn {
        int width, heading;
    };
    // Wide enough for each figure on one line (a formula weight of four
    // decimals, a density of three).
    static const SColumn columns[9] = {{100, 3189}, {80, 3192}, {60, 3197}, {50, 3198}, {50, 3199},
                                       {90, 3191},  {90, 3193}, {100, 3194}, {70, 3195}};
    for (int c = 0; c < 9; ++c) {
        HeadingFlags(builder, c, MetalHeading(columns[c].heading));
        if (STableColumnInfo* info = builder.GetColumnInfo(c))
            info->columnWidth = columns[c].width;
    }
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const Metal& m = table.GetRow(i);
        if (!m.IsActive())
            continue;
        double factor = 0;
        // The answer can be ignored here: a metal without the gas still leaves its default factor
        // in `factor`, and that is what the row shows.
        factorOf(m, factor);
        builder.AddText(0, m.GetName());
        builder.AddText(1, m.GetPercentOfSample().GetValueText());
        builder.AddText(2, m.GetPercentReduced().GetValueText());
        builder.AddText(3, m.GetMetalAtoms().GetValueText());
        builder.AddText(4, m.GetOxygenAtoms().GetValueText());
        builder.AddText(5, m.GetFormulaWeight().GetValueText());
        builder.AddText(6, DStoichiometryFactor(factor).GetValueText());
        builder.AddText(7, m.GetCrossSectionalArea().GetValueText());
        // A density of 0 means not known and is shown as an empty cell, not as a figure.
        builder.AddText(8, m.GetDensity().GetValue() > 0 ? m.GetDensity().GetValueText() : CStr());
    }
}
} // namespace metal_cpp

// Uses the same lookup as ComputeMetalAverages, so for the same gas the factors listed here are
// the ones that go into the average.
void AddGasMetalTable(const MetalTable& table, CReportColumnTable& builder, const CStr& gasDescription,
                      const CStr& gasShortName)
{
    AddGasMetalTableBy(table, builder, [&](const Metal& m, double& f) {
        return m.GetStoichiometryFactor(gasDescription, gasShortName, f);
    });
}
