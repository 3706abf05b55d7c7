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
    Name.Read(in);
    for (double& v : values)
        v = NBinary::GetDouble(in);
    return bool(in);
}

bool CPhysParameter::WriteBody(std::ostream& out) const
{
    Name.Write(out);
    for (double v : values)
        NBinary::PutDouble(out, v);
    return bool(out);
}

namespace {
struct SRecords {
    CPhysParameter n2{CStr(u"N2")};
    CPhysParameter other{CStr(u"Other")};
    CPhysParameter copy;
    SRecords()
    {
        n2.SetPhysParameterValues(3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29);
        other.SetPhysParameterValues(3.0, 2.575, 1.5e15, 1e-24, 1e-29);
        copy = n2;
        copy.Name = n2.Name;
        copy.CopyValues(n2);
    }
};

SRecords& Records()
{
    static SRecords records;
    return records;
}

// Made at program start, like the other program-wide records.
[[maybe_unused]] const bool gRecordsMade = (Records(), true);
} // namespace

const CPhysParameter& GetN2PhysParameter() { return Records().n2; }
const CPhysParameter& GetOtherPhysParameter() { return Records().other; }
const CPhysParameter& GetDefaultPhysParameter() { return Records().copy; }
