/*
 * Holds a graph curve's style, its links to data set columns, an optional overlay and an owned
 * twin, which may have a twin of its own. Style setters, visibility, relinking, streaming and both
 * exports work along this chain from the curve they are called on. Column pointers are not in the
 * stream; after ReadAt, Relink has to find the columns again by id and name before the exports can
 * use them.
 */
#include "reports/CRSGraphCurveData.h"

#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "foundation/BinaryIO.h"
#include "reports/CSheetBuilder.h"

namespace {
// The default stream precision keeps six significant digits: 1234567 becomes 1.23457e+06.
std::string NumberText(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

// The twin is compared with the old value, so the test has to come before the assignment. A twin
// that had the same value follows and passes the change on in the same way; the first one that
// differs stops it. Colours 5, 5, 7, 5 set to 9 become 9, 9, 7, 5.
#define CURVE_SETTER(Name, Type, field)                  \
    void CRSGraphCurveData::Name(Type v)                 \
    {                                                    \
        if (m_twin && m_twin->field == field)            \
            m_twin->Name(v);                             \
        field = v;                                       \
    }

CURVE_SETTER(SetDrawType, uint8_t, m_drawType)
CURVE_SETTER(SetMarker, uint8_t, m_marker)
CURVE_SETTER(SetSmooth, uint8_t, m_smooth)
CURVE_SETTER(SetColor, uint32_t, m_color)
CURVE_SETTER(SetFillColor, uint32_t, m_fillColor)
CURVE_SETTER(SetFillPattern, int32_t, m_fillPattern)
CURVE_SETTER(SetLineStyle, int32_t, m_lineStyle)
CURVE_SETTER(SetDefaultFill, uint8_t, m_defaultFill)
CURVE_SETTER(SetDefaultWidth, uint8_t, m_defaultWidth)
CURVE_SETTER(SetPenWidth, uint16_t, m_penWidth)

#undef CURVE_SETTER

CRSGraphCurveData::CRSGraphCurveData()
{
    m_labelFont.SetShared(8);
    m_labelFont.m_own.red = m_labelFont.m_own.green = m_labelFont.m_own.blue = 0;
}

CRSGraphCurveData::~CRSGraphCurveData()
{
    // Unchain iteratively so that a long chain does not recurse deeply.
    std::unique_ptr<CRSGraphCurveData> next = std::move(m_twin);
    // The move empties the node's m_twin before the old node is deleted, so each destructor finds
    // no chain left to recurse into.
    while (next)
        next = std::move(next->m_twin);
}

void CRSGraphCurveData::BindColumn(int position, CDataSetColumn* column, int32_t axisKey)
{
    if (position < 0 || position >= Positions)
        return;
    SCurveBinding& b = m_bindings[size_t(position)];
    if (!column) {
        b.bound = 0;
        return;
    }
    // The pointer is borrowed. The id and name are copied because they are what the stream stores
    // and what Relink searches by.
    b.column = column;
    b.columnId = column->GetId();
    b.columnName = column->GetName();
    b.axisKey = axisKey;
    b.bound = 1;
}

void CRSGraphCurveData::SetVisible(uint8_t on)
{
    for (CRSGraphCurveData* c = this; c; c = c->m_twin.get()) {
        c->m_visible = on;
        if (c->m_overlay)
            c->m_overlay->m_visible = on;
    }
}

void CRSGraphCurveData::LinkTwin(std::unique_ptr<CRSGraphCurveData> twin)
{
    if (!twin)
        return;
    // The inserted curves, with their overlays, take over this curve's visibility.
    twin->SetVisible(m_visible);
    // The inserted curve's own chain is kept behind the former twin's place.
    CRSGraphCurveData* last = twin.get();
    while (last->m_twin)
        last = last->m_twin.get();
    // With a chain of this and A, inserting B that already has C gives this, B, C, A. The old
    // chain must be moved to the end before m_twin is overwritten, or the assignment would delete
    // it.
    last->m_twin = std::move(m_twin);
    m_twin = std::move(twin);
}

CRSGraphOverlayData* CRSGraphCurveData::SetOverlayLine(double slope, double intercept)
{
    CPolynomial line;
    // InitLine takes the constant term first, the reverse of this method's order.
    line.InitLine(intercept, slope);
    m_overlay = std::make_unique<CRSGraphOverlayData>();
    m_overlay->m_kind = CRSGraphOverlayData::KindFunction;
    m_overlay->m_curve = CPolyCurve(line);
    // The keys are copied from the x and y bindings as they stand now, so those must be bound
    // first; a later rebinding does not reach the overlay.
    m_overlay->m_xAxisKey = m_bindings[0].axisKey;
    m_overlay->m_yAxisKey = m_bindings[1].axisKey;
    m_overlay->m_visible = 1;
    return m_overlay.get();
}

bool CRSGraphCurveData::IsEmpty(bool includeTwins) const
{
    const CDataSetColumn* x = m_bindings[0].column;
    // A curve with no x column counts as not empty, and so does a chain with such a twin when
    // twins are included. Only columns that are present and hold nothing make it empty.
    if (!x)
        return false;
    if (x->GetCount() != 0)
        return false;
    if (!includeTwins)
        return true;
    for (const CRSGraphCurveData* t = m_twin.get(); t; t = t->m_twin.get()) {
        const CDataSetColumn* tx = t->m_bindings[0].column;
        if (!tx || tx->GetCount() != 0)
            return false;
    }
    return true;
}

void CRSGraphCurveData::Relink(const CDataSetColumnList& columns)
{
    for (CRSGraphCurveData* c = this; c; c = c->m_twin.get()) {
        for (SCurveBinding& b : c->m_bindings) {
            if (!b.bound)
                continue;
            // The old pointer is dropped first, so a bound position whose column is gone ends as
            // null. For x or y, the exports then stop at that curve.
            b.column = nullptr;
            for (const auto& col : columns) {
                if (col->GetId() != b.columnId)
                    continue;
                // The id alone is enough when no name was stored; otherwise both must agree, and
                // the search goes on to later columns with the same id.
                if (b.columnName.IsEmpty() || col->GetName().Text() == b.columnName.Text()) {
                    b.column = col.get();
                    break;
                }
            }
        }
    }
}

void CRSGraphCurveData::Write(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, RecordVersion);
    m_title.Write(out);
    for (const SCurveBinding& b : m_bindings)
        b.columnName.Write(out);
    NBinary::Put<uint8_t>(out, m_drawType);
    NBinary::Put<uint8_t>(out, m_marker);
    NBinary::Put<uint8_t>(out, m_smooth);
    NBinary::Put<uint8_t>(out, m_visible);
    NBinary::Put<uint32_t>(out, m_color);
    NBinary::Put<int32_t>(out, m_lineStyle);
    NBinary::Put<uint32_t>(out, m_fillColor);
    NBinary::Put<int32_t>(out, m_fillPattern);
    NBinary::Put<uint8_t>(out, m_defaultFill);
    NBinary::Put<uint8_t>(out, m_defaultWidth);
    NBinary::Put<uint16_t>(out, m_penWidth);
    NBinary::Put<uint8_t>(out, m_labelPlacement);
    m_labelFont.WriteFont(out);
    for (const SCurveBinding& b : m_bindings)
        NBinary::Put<uint8_t>(out, b.bound);
    for (const SCurveBinding& b : m_bindings)
        NBinary::Put<int32_t>(out, b.columnId);
    for (const SCurveBinding& b : m_bindings)
        NBinary::Put<int32_t>(out, b.axisKey);
    // The twin's whole record is nested here, between its flag and the overlay, and brings its own
    // twin with it. ReadAt recurses at the same point.
    NBinary::Put<uint8_t>(out, m_twin ? 1 : 0);
    if (m_twin)
        m_twin->Write(out);
    NBinary::Put<uint16_t>(out, m_overlay ? 1 : 0);
    if (m_overlay)
        m_overlay->Write(out);
    NBinary::Put<uint8_t>(out, m_legendFlag);
}

void CRSGraphCurveData::ReadAt(std::istream& in, int depth)
{
    uint8_t version = NBinary::Get<uint8_t>(in);
    if (!in || version < 1 || version > RecordVersion) {
        in.setstate(std::ios::failbit);
        return;
    }
    // Records before version 6 have four positions. Names, bound flags, ids and axis keys are
    // stored as separate runs, so each loop must use the same count to stay in step with the
    // stream.
    const int n = version >= 6 ? 5 : 4;
    m_title.Read(in);
    for (int i = 0; i < Positions; ++i) {
        if (i < n)
            m_bindings[size_t(i)].columnName.Read(in);
        else
            m_bindings[size_t(i)].columnName = CStr();
    }
    m_drawType = NBinary::Get<uint8_t>(in);
    m_marker = NBinary::Get<uint8_t>(in);
    m_smooth = NBinary::Get<uint8_t>(in);
    m_visible = NBinary::Get<uint8_t>(in);
    m_color = NBinary::Get<uint32_t>(in);
    m_lineStyle = NBinary::Get<int32_t>(in);
    m_fillColor = NBinary::Get<uint32_t>(in);
    m_fillPattern = NBinary::Get<int32_t>(in);
    if (version >= 4) {
        m_defaultFill = NBinary::Get<uint8_t>(in);
        m_defaultWidth = NBinary::Get<uint8_t>(in);
        m_penWidth = NBinary::Get<uint16_t>(in);
    } else {
        m_defaultFill = m_defaultWidth = 1;
        m_penWidth = 1;
    }
    m_labelPlacement = NBinary::Get<uint8_t>(in);
    m_labelFont.ReadFont(in);
    for (int i = 0; i < n; ++i)
        m_bindings[size_t(i)].bound = NBinary::Get<uint8_t>(in);
    for (int i = 0; i < n; ++i)
        m_bindings[size_t(i)].columnId = NBinary::Get<int32_t>(in);
    for (int i = 0; i < n; ++i)
        m_bindings[size_t(i)].axisKey = NBinary::Get<int32_t>(in);
    for (int i = n; i < Positions; ++i) {
        m_bindings[size_t(i)].bound = 0;
        m_bindings[size_t(i)].columnId = 0;
        m_bindings[size_t(i)].axisKey = 0;
        m_bindings[size_t(i)].column = nullptr;
    }
    m_twin.reset();
    if (version >= 2) {
        uint8_t twin = NBinary::Get<uint8_t>(in);
        if (in && twin) {
            // The limit keeps a damaged record with endless twin flags from exhausting the stack.
            if (depth >= MaxTwinDepth) {
                in.setstate(std::ios::failbit);
                return;
            }
            m_twin = std::make_unique<CRSGraphCurveData>();
            m_twin->ReadAt(in, depth + 1);
        }
    }
    m_overlay.reset();
    if (version >= 3) {
        uint16_t overlay = NBinary::Get<uint16_t>(in);
        if (in && overlay) {
            m_overlay = std::make_unique<CRSGraphOverlayData>();
            m_overlay->Read(in);
        }
    }
    m_legendFlag = version >= 5 ? NBinary::Get<uint8_t>(in) : uint8_t(0);
}

void CRSGraphCurveData::WriteXml(pugi::xml_node& graph, const CStr& xTitle, const CStr& yTitle) const
{
    for (const CRSGraphCurveData* c = this; c; c = c->m_twin.get()) {
        const CDataSetColumn* x = c->m_bindings[0].column;
        const CDataSetColumn* y = c->m_bindings[1].column;
        // A curve without x or y ends the export, so the twins behind it are left out as well.
        if (!x || !y)
            return;
        pugi::xml_node curve = graph.append_child("curve");
        curve.append_child("title").text().set(c->m_title.ToUtf8().c_str());
        pugi::xml_node xs = curve.append_child("curvedata");
        xs.append_attribute("axistitle").set_value(xTitle.ToUtf8().c_str());
        pugi::xml_node ys = curve.append_child("curvedata");
        ys.append_attribute("axistitle").set_value(yTitle.ToUtf8().c_str());
        // Columns of unequal length are cut to the shorter, so that every number has its partner.
        size_t n = std::min(x->GetNumbers().size(), y->GetNumbers().size());
        for (size_t i = 0; i < n; ++i) {
            xs.append_child("number").text().set(NumberText(x->GetNumbers()[i]).c_str());
            ys.append_child("number").text().set(NumberText(y->GetNumbers()[i]).c_str());
        }
    }
}

void CRSGraphCurveData::ExportToSheet(CSheetBuilder& sheet, const CStr& xTitle, const CStr& yTitle, uint64_t row,
                                      uint64_t column, uint64_t& rows, uint64_t& columns) const
{
    rows = 0;
    columns = 0;
    for (const CRSGraphCurveData* c = this; c; c = c->m_twin.get()) {
        const CDataSetColumn* x = c->m_bindings[0].column;
        const CDataSetColumn* y = c->m_bindings[1].column;
        if (!x || !y)
            return;
        // Each curve takes two columns side by side: its title in the first row, the axis titles
        // in the second, values from the third. Curves of 10 and 4 points give rows = 12 and
        // columns = 4.
        uint64_t at = column + columns;
        sheet.SetText(row, at, c->m_title);
        sheet.SetText(row + 1, at, xTitle);
        sheet.SetText(row + 1, at + 1, yTitle);
        size_t n = std::min(x->GetNumbers().size(), y->GetNumbers().size());
        for (size_t i = 0; i < n; ++i) {
            sheet.SetNumber(row + 2 + i, at, x->GetNumbers()[i]);
            sheet.SetNumber(row + 2 + i, at + 1, y->GetNumbers()[i]);
        }
        rows = std::max<uint64_t>(rows, n + 2);
        columns += 2;
    }
}
