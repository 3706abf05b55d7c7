/*
 * Reads and writes a point's stored record and registers x and y as one labelled array of two
 * doubles.
 */
#include "foundation/CMMPoint.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"

#include <string>

bool CMMPoint::ReadBody(std::istream& in)
{
    NBinary::Get<uint16_t>(in);
    double nx = NBinary::GetDouble(in);
    double ny = NBinary::GetDouble(in);
    // Both values wait in locals, so a short stream leaves the point unchanged.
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

void CMMPoint::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    // The visit starts at x and steps by sizeof(double), so y must directly follow x in the class.
    RegisterMetaType<CMMPoint>(
        LabelFunction(),
        {MakeMemberEntry(ArrayVisit(2, sizeof(double), NumberVisit<double>(6),
                                    [](size_t i) { return CStr(std::to_string(i + 1)); }),
                         LabelFunctionFromTextId(3565), OffsetOf<CMMPoint, double>(&CMMPoint::x))});
}
