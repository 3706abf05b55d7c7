/*
 * Holds, stores and reports the masses and density of a sample. The constructor and SetDefaults
 * derive the total from mass and tare, while ReadBody takes the four stored quantities as they
 * are. ReadBody and WriteBody must keep the same field order, and the report rows and meta entries
 * share MassTypeText for the type.
 */
#include "samples/CSampleMass.h"

#include "foundation/BinaryIO.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int kTextMassTypeLabel = 3092;
constexpr int kTextMassDirect = 3093;
constexpr int kTextMassByDifference = 3094;
constexpr int kTextTotalLabel = 3095;
constexpr int kTextTareLabel = 3096;
constexpr int kTextMassLabel = 3091;
constexpr int kTextDensityLabel = 3097;

// A type outside the two known values, as a stored record may hold, gets the general unknown-value
// text instead of failing.
CStr MassTypeText(long long type)
{
    if (type == CSampleMass::MassDirect)
        return CStr(kTextMassDirect);
    if (type == CSampleMass::MassByDifference)
        return CStr(kTextMassByDifference);
    return NMeta::GetUnknownValueText();
}
} // namespace

TFormatter<double>& GetSampleMassFormatter()
{
    // Built on the first call and then shared: each DSampleMass is constructed with this address,
    // so the object has to outlive them all. As a local static it is also ready for a mass
    // constructed during static initialisation.
    static TFormatter<double> formatter(0.0001, 999.9999, 1.0, SNumberFormat::Fixed(8, 4), SNumberFormat::Fixed(0, 4),
                                        CUnitsList(Mass_T::Instance()));
    return formatter;
}

TFormatter<double>& GetSampleDensityFormatter()
{
    static TFormatter<double> formatter(0, 99.999, 1.0, SNumberFormat::Fixed(6, 3), SNumberFormat::Fixed(0, 3),
                                        CUnitsList(Density_T::Instance()));
    return formatter;
}

CSampleMass::CSampleMass() { SetDefaults(); }

// The total is not a parameter: a mass of 2.5 with a tare of 10 gives a total of 12.5.
CSampleMass::CSampleMass(int32_t type, double massValue, double tareValue, double densityValue)
    : massType(type), mass(massValue), tare(tareValue), total(massValue + tareValue), density(densityValue)
{
}

void CSampleMass::SetDefaults()
{
    massType = MassDirect;
    mass = DSampleMass();
    tare = DSampleMass();
    // Must follow the two lines above, since it adds the values they have just set.
    total = DSampleMass(tare.GetValue() + mass.GetValue());
    density = DSampleDensity();
}

bool CSampleMass::ReadBody(std::istream& in)
{
    // The version byte is not read here; the body is 4 + 4 * 8 = 36 bytes, which with that byte
    // makes the 37 of RecordBytes.
    massType = NBinary::Get<int32_t>(in);
    mass = DSampleMass(NBinary::GetDouble(in));
    tare = DSampleMass(NBinary::GetDouble(in));
    // Kept as stored, not computed again from mass and tare.
    total = DSampleMass(NBinary::GetDouble(in));
    density = DSampleDensity(NBinary::GetDouble(in));
    return bool(in);
}

bool CSampleMass::WriteBody(std::ostream& out) const
{
    NBinary::Put<int32_t>(out, massType);
    NBinary::PutDouble(out, mass.GetValue());
    NBinary::PutDouble(out, tare.GetValue());
    NBinary::PutDouble(out, total.GetValue());
    NBinary::PutDouble(out, density.GetValue());
    return bool(out);
}

void CSampleMass::AddReportRows(CReportParamTable& table) const
{
    table.AddRowId(kTextMassTypeLabel, MassTypeText(massType));
    // Tare and total are shown only for a mass by difference; a direct or unknown type gets the
    // type, mass and density rows alone.
    if (massType == MassByDifference) {
        table.AddRowId(kTextTareLabel, FormatValueAndUnit(tare));
        table.AddRowId(kTextTotalLabel, FormatValueAndUnit(total));
    }
    table.AddRowId(kTextMassLabel, FormatValueAndUnit(mass));
    table.AddRowId(kTextDensityLabel, FormatValueAndUnit(density));
}

void RegisterSampleMassMeta()
{
    using namespace NMeta;
    // Members are reached by their offset, so a new member shows up in the described values only
    // once it has an entry here.
    RegisterMetaType<CSampleMass>(
        LabelFunctionFromTextId(3440),
        {
            MakeMemberEntry(IntegerVisit<int32_t>(MassTypeText), LabelFunctionFromTextId(3446),
                            OffsetOf(&CSampleMass::massType)),
            MakeMemberEntry(FormattedVisit<double>(), LabelFunctionFromTextId(3460), OffsetOf(&CSampleMass::mass)),
            MakeMemberEntry(FormattedVisit<double>(), LabelFunctionFromTextId(3447), OffsetOf(&CSampleMass::tare)),
            MakeMemberEntry(FormattedVisit<double>(), LabelFunctionFromTextId(3448), OffsetOf(&CSampleMass::total)),
            MakeMemberEntry(FormattedVisit<double>(), LabelFunctionFromTextId(3463), OffsetOf(&CSampleMass::density)),
        });
}
