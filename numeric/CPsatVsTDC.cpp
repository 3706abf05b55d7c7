/*
 * Gives the point table its default contents, its binary and XML forms and its report cells.
 * ReadData picks one of two layouts by the stored version, and WriteBody writes only the newer
 * one: a 32-bit count followed by pressure and temperature pairs. Points enter through AddPoint,
 * so the table's size limit holds whatever the stream says.
 */
#include "numeric/CPsatVsTDC.h"

#include <cstdio>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/DPoPress.h"
#include "numeric/StreamRoom.h"

namespace {
constexpr double DefaultPoints[][2] = {
    {600.193, 75.4},  {634.512, 75.85}, {674.383, 76.35}, {720.42, 76.9},   {742.119, 77.15},
    {759.833, 77.35}, {777.867, 77.55}, {805.525, 77.85}, {853.268, 78.35}, {903.122, 78.85},
};
constexpr uint32_t OldPointSize = 18;  // uint16 version, x, y

// Keeps six significant digits: 600.193 stays as it is, while 1234567 becomes 1.23457e+06.
std::string General6(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}
} // namespace

CPsatVsTDC::CPsatVsTDC() { AddDefaultPoints(); }

void CPsatVsTDC::AddDefaultPoints()
{
    for (const auto& p : DefaultPoints)
        AddPoint(p[0], p[1]);
}

void CPsatVsTDC::SetDefaults()
{
    // Without clearing first, a full table would make AddPoint ignore the defaults.
    Clear();
    AddDefaultPoints();
}

bool CPsatVsTDC::ReadData(std::istream& in)
{
    if (GetStoredVersion() == 1) {
        // The old point table: count, an unused word, the default point,
        // then the points.
        const uint16_t count = NBinary::Get<uint16_t>(in);
        NBinary::Get<uint16_t>(in);
        NBinary::Get<uint16_t>(in);
        NBinary::GetDouble(in);
        NBinary::GetDouble(in);
        // The count is checked against the stream before anything is stored, so a failure here
        // leaves the present table as it was.
        if (!in || !NStreamRoom::HasRoomFor(in, count, OldPointSize))
            return false;
        // Points are gathered aside and taken over only if all were read; a stream that breaks off
        // midway leaves an empty table and answers false.
        std::vector<std::pair<double, double>> points;
        for (uint16_t i = 0; i < count; ++i) {
            NBinary::Get<uint16_t>(in);
            const double x = NBinary::GetDouble(in);
            const double y = NBinary::GetDouble(in);
            if (!in)
                break;
            points.emplace_back(x, y);
        }
        Clear();
        if (points.size() == count)
            for (const auto& p : points)
                AddPoint(p.first, p.second);
        return bool(in);
    }
    const uint32_t count = NBinary::Get<uint32_t>(in);
    // Unlike the old layout, this one empties the table before the count is checked, so a failed
    // read does not keep the former points.
    Clear();
    // A count beyond the points that are there fails before any is read.
    if (!in || !NStreamRoom::HasRoomFor(in, count, 16))
        return false;
    for (uint32_t i = 0; i < count && in; ++i) {
        const double p = NBinary::GetDouble(in);
        const double t = NBinary::GetDouble(in);
        if (!in)
            break;
        // Surplus pairs are still read, so with a count of 12 the stream ends up behind the
        // twelfth pair although two are dropped.
        AddPoint(p, t);  // keeps the first ten
    }
    return bool(in);
}

bool CPsatVsTDC::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, uint32_t(GetCount()));
    for (const auto& point : *this) {
        if (!out)
            break;
        NBinary::PutDouble(out, point.first);
        NBinary::PutDouble(out, point.second);
    }
    return bool(out);
}

void CPsatVsTDC::WriteXml(pugi::xml_node parent) const
{
    for (const auto& point : *this) {
        pugi::xml_node node = parent.append_child("point");
        node.append_child("saturationPressure").text().set(General6(point.first).c_str());
        node.append_child("temperature").text().set(General6(point.second).c_str());
    }
}

std::vector<std::vector<CStr>> CPsatVsTDC::GetReportTableCells() const
{
    // These two objects hold no point; they only supply the unit texts for the headings.
    const DPoPress pressure;
    const DPsatTemperature temperature;
    std::vector<std::vector<CStr>> cells;
    cells.push_back({CStr(),
                     CStr(wformat(CStr(TextIdPressureHeading)) % pressure.GetUnitsText()),
                     CStr(wformat(CStr(TextIdTemperatureHeading)) % temperature.GetUnitsText())});
    int number = 1;
    for (const auto& point : *this) {
        cells.push_back({CStr(wformat(u"%d") % number++),
                         GetPoPressFormatter().FormatA(point.first),
                         GetPsatTemperatureFormatter().FormatA(point.second)});
    }
    return cells;
}
