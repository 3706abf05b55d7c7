/*
 * Compares and loads kernel identities, and reads a whole kernel file in the CDFTModel
 * constructor. The file's first byte is a version that selects how the header texts are stored;
 * the header, one density number and the three arrays follow in fixed order. Loading throws no
 * error of its own: callers ask IsGood afterwards.
 */
#include "numeric/CDFTModel.h"

#include <fstream>

#include "foundation/BinaryIO.h"

void CDFTModelSpecBase::Clear()
{
    Category = Type = Geometry = 0;
    Temperature = 0;
    Kind = 0;
    Valid = false;
    Gas.Empty();
    Identifier.Empty();
    Text3.Empty();
    Text4.Empty();
}

void CDFTModelSpecBase::Set(int category, int type, int geometry, double temperature, const CStr& gas,
                            const CStr& identifier)
{
    // Resets what the parameters do not cover, such as Kind, Valid and the two spare texts.
    // FilePath survives, as Clear does not touch it.
    Clear();
    Category = category;
    Type = type;
    Geometry = geometry;
    Temperature = temperature;
    Gas = gas;
    Identifier = identifier;
}

void CDFTModelSpecBase::Assign(const CDFTModelSpecBase& other)
{
    Category = other.Category;
    Type = other.Type;
    Geometry = other.Geometry;
    Gas = other.Gas;
    Identifier = other.Identifier;
    Text3 = other.Text3;
    Text4 = other.Text4;
    Temperature = other.Temperature;
    FilePath = other.FilePath;
    Valid = other.Valid;
}

bool CDFTModelSpecBase::SameKind(const CDFTModelSpecBase& other) const
{
    return Category == other.Category && Type == other.Type && Geometry == other.Geometry;
}

bool CDFTModelSpecBase::SameModel(const CDFTModelSpecBase& other) const
{
    // The identifier is compared without regard to case; gas and temperature play no part.
    return SameKind(other) && Identifier.CompareNoCase(other.Identifier) == 0;
}

bool CDFTModelSpecBase::GasMatches(const CStr& name) const { return Gas.CompareNoCase(name) == 0; }

// Both ends are excluded: a kernel at 77 accepts 78.9 but not 79.
bool CDFTModelSpecBase::TemperatureMatches(double t) const { return Temperature - 2 < t && t < Temperature + 2; }

bool CDFTModelSpecBase::Read(std::istream& in, uint8_t version)
{
    Category = NBinary::Get<uint16_t>(in);
    Type = NBinary::Get<uint16_t>(in);
    Geometry = NBinary::Get<uint16_t>(in);
    Temperature = NBinary::GetDouble(in);
    if (version >= 2) {
        Gas.Read(in);
        Identifier.Read(in);
        Text3.Read(in);
        Text4.Read(in);
    } else {
        // Versions 0 and 1 store narrow texts of fixed width, so these widths are part of the
        // format; another value would shift every field after it.
        Gas.ReadNarrow(in, NarrowGas);
        Identifier.ReadNarrow(in, NarrowIdentifier);
        Text3.ReadNarrow(in, NarrowText3);
        Text4.ReadNarrow(in, NarrowText4);
    }
    return !in.fail();
}

CDFTModel::CDFTModel(const CStr& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    if (in.good()) {
        const uint8_t version = NBinary::Get<uint8_t>(in);
        // Valid speaks for the header alone, while Bad below judges the whole file.
        Header.Valid = Header.Read(in, version);
        if (in) {
            RhoMin = NBinary::GetDouble(in);
        }
        // The readers check every count against the bytes that are there
        // and leave their member as it was once the stream has failed.
        if (in)
            Pressures.Read(in);
        if (in)
            Widths.Read(in);
        if (in)
            Kernel.Read(in);
    }
    // A readable file is still bad if its parts disagree: 50 pressures and 100 widths require a
    // kernel of 50 rows and 100 columns.
    Bad = in.fail() || !in.is_open() || Pressures.GetCount() != Kernel.GetRows() ||
          Widths.GetCount() != Kernel.GetColumns();
    // One zero per pressure, set up even when the model is bad.
    PointValues.Resize(Pressures.GetCount());
    PointValues.Fill(0.0);
}
