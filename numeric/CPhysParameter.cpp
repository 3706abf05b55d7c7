/*
 * Keeps named sets of five physical parameters, reads and writes them as binary data, and serves a
 * built-in table of them. The table and a separate default record, filled from its first entry,
 * are built together once; the getters hand out const references into that one shared object, so
 * callers copy a set before changing it.
 */
#include "numeric/CPhysParameter.h"

#include "foundation/BinaryIO.h"

void CPhysParameterBase::Reset() { SetPhysParameterValues(2.0, 1.0, 1e14, 1e-24, 1e-29); }

void CPhysParameterBase::SetPhysParameterValues(double v1, double v2, double v3, double v4, double v5)
{
    values[0] = v1;
    values[1] = v2;
    values[2] = v3;
    values[3] = v4;
    values[4] = v5;
}

void CPhysParameterBase::CopyValues(const CPhysParameterBase& other)
{
    for (int i = 0; i < ValueCount; ++i)
        values[i] = other.values[i];
}

void CPhysParameter::SetDefaults()
{
    Name.Empty();
    Reset();
}

bool CPhysParameter::ReadBody(std::istream& in)
{
    if (GetStoredVersion() == 1) {
        // Version 1 stored the name as a fixed-width byte field; the extra zeroed byte ends the
        // string even when the name fills the field.
        char narrow[NarrowNameBytes + 1] = {};
        in.read(narrow, NarrowNameBytes);
        if (!in)
            return false;
        Name.AssignNarrow(narrow); // ends at the first zero byte
    } else {
        Name.Read(in);
    }
    for (double& v : values)
        v = NBinary::GetDouble(in);
    // The stream is tested only after all values are read, so on false the name and values may
    // already be overwritten.
    return bool(in);
}

bool CPhysParameter::WriteBody(std::ostream& out) const
{
    // Writes the name in the form ReadBody expects for versions other than 1, whatever version is
    // stored; the order of the fields must match ReadBody.
    Name.Write(out);
    for (double v : values)
        NBinary::PutDouble(out, v);
    return bool(out);
}

namespace {
struct SRecords {
    CPhysParameter sets[BuiltInPhysParameterCount];
    CPhysParameter copy;
    SRecords()
    {
        static const struct {
            const char16_t* name;
            double v[5];
        } table[BuiltInPhysParameterCount] = {
            {u"N2", {3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29}},
            {u"Ar", {2.95, 2.53, 7.608e14, 1.63e-24, 3.22e-29}},
            {u"CO2", {3.23, 2.77, 5.45e14, 2.7e-24, 5e-29}},
            {u"Carbon-Graphite (Ross/Olivier)", {3.4, 2.918, 3.845e15, 1.02e-24, 1.05e-29}},
            {u"Carbon-Graphite (HK)", {3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28}},
            {u"Aluminophosphate", {2.6, 2.232, 1.48e15, 2.5e-24, 1.3e-29}},
            {u"Aluminosilicate", {2.76, 2.369, 1.31e15, 2.5e-24, 1.3e-29}},
            {u"Zeolite", {3.04, 2.609, 3.75e15, 8.5e-25, 1.94e-29}},
            {u"Other", {3.0, 2.575, 1.5e15, 1e-24, 1e-29}},
        };
        for (int i = 0; i < BuiltInPhysParameterCount; ++i) {
            sets[i].Name = CStr(table[i].name);
            sets[i].SetPhysParameterValues(table[i].v[0], table[i].v[1], table[i].v[2], table[i].v[3], table[i].v[4]);
        }
        copy = sets[0];
        copy.Name = sets[0].Name;
        copy.CopyValues(sets[0]);
    }
};

SRecords& Records()
{
    // A function-local static is built on first use, so start-up code elsewhere can call the
    // getters before this file's own globals are initialised.
    static SRecords records;
    return records;
}

// Made at program start, like the other program-wide records.
[[maybe_unused]] const bool gRecordsMade = (Records(), true);
} // namespace

const CPhysParameter& GetBuiltInPhysParameter(int index)
{
    // An index out of range, such as -1, yields the last entry, the same one as
    // GetOtherPhysParameter.
    return Records().sets[index >= 0 && index < BuiltInPhysParameterCount ? index : BuiltInPhysParameterCount - 1];
}
const CPhysParameter& GetN2PhysParameter() { return Records().sets[0]; }
const CPhysParameter& GetOtherPhysParameter() { return Records().sets[BuiltInPhysParameterCount - 1]; }
const CPhysParameter& GetDefaultPhysParameter() { return Records().copy; }
