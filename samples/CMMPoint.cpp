#include "samples/CMMPoint.h"

#include "foundation/BinaryIO.h"

bool CMMPoint::ReadBody(std::istream& in)
{
    NBinary::Get<uint16_t>(in);
    double nx = NBinary::GetDouble(in);
    double ny = NBinary::GetDouble(in);
    if (!in)
        return false;
    x = nx;
    y = ny;
    return true;
}

bool CMMPoint::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, 2);
    NBinary::PutDouble(out, x);
    NBinary::PutDouble(out, y);
    return bool(out);
}
