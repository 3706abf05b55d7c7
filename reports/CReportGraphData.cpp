/*
 * Holds, stores and exports one x-y chart. Curves and overlays refer to their axes by integer key,
 * not by pointer, and the key is looked up in m_axes when an axis title is needed. The Add methods
 * build the chart and return pointers to objects the graph keeps owning. Write and Read, with
 * ReadBody, are a pair that must change together, while WriteXml and ExportToSheet put out only
 * part of the data and have no reader here. The curves' columns belong to someone else;
 * RelinkColumns passes a new list of them on to the curves and the surface.
 */
#include "reports/CReportGraphData.h"

#include <algorithm>

#include <pugixml.hpp>

#include "foundation/BinaryIO.h"
#include "reports/CReportTextData.h"
#include "reports/CSheetBuilder.h"
#include "reports/ReportStream.h"

namespace {
void SetUpTitleItem(CReportTextData& item, uint16_t sharedFont)
{
    item.SetFitHeight(true);
    item.SetCentered();
    item.SetSingleFormat(true);
    // Works on a copy of the font, which has to be handed back through SetFont to take effect.
    CReportFont font = item.GetFont();
    font.SetShared(sharedFont);
    item.SetFont(font);
}
} // namespace

CReportGraphData::CReportGraphData()
    : CReportDataItemBase(KindGraph), CReportVersionCtrl(NReportTag::Graph, NReportTag::GraphVersion)
{
    m_title = std::make_unique<CReportTextData>();
    SetUpTitleItem(*m_title, 5);
    m_subtitle = std::make_unique<CReportTextData>();
    SetUpTitleItem(*m_subtitle, 1);
    m_legendFont.SetShared(9);
}

// Must stay in this file: the header only forward-declares CReportTextData, and its unique_ptr
// members need the complete type to delete it.
CReportGraphData::~CReportGraphData()
{
    m_surface.reset();
    m_title.reset();
    m_subtitle.reset();
    m_overlays.clear();
    m_curves.clear();
    m_axes.clear();
}

CRSGraphAxisData* CReportGraphData::AddAxis(uint8_t side, int32_t key, const CStr& title)
{
    auto axis = std::make_unique<CRSGraphAxisData>(side, key);
    axis->m_title = title;
    // Keys are unique, so a second axis with the same key replaces the first and goes to the end:
    // keys 1, 2 become 2, 1 after adding 1 again. Pointers to the replaced axis are then dangling;
    // the others survive growth of the vector because the nodes hold the axes by unique_ptr.
    std::erase_if(m_axes, [key](const AxisNode& n) { return n.key == key; });
    m_axes.push_back(AxisNode{key, std::move(axis)});
    return m_axes.back().axis.get();
}

CRSGraphAxisData* CReportGraphData::FindAxis(int32_t key) const
{
    for (const AxisNode& n : m_axes)
        if (n.key == key)
            return n.axis.get();
    return nullptr;
}

CStr CReportGraphData::AxisTitle(int32_t key) const
{
    const CRSGraphAxisData* axis = FindAxis(key);
    // An unknown key gives an empty title, so the exports still work for a curve whose axis is not
    // listed.
    return axis ? axis->m_title : CStr();
}

CRSGraphCurveData* CReportGraphData::AddCurve(const CStr& title, CDataSetColumn* column0, int32_t axis0,
                                              CDataSetColumn* column1, int32_t axis1, CDataSetColumn* column2,
                                              int32_t axis2)
{
    m_curves.push_back(std::make_unique<CRSGraphCurveData>());
    CRSGraphCurveData* curve = m_curves.back().get();
    // A null column leaves its binding as the new curve made it, and its axis key is then ignored.
    if (column0)
        curve->BindColumn(0, column0, axis0);
    if (column1)
        curve->BindColumn(1, column1, axis1);
    if (column2)
        curve->BindColumn(2, column2, axis2);
    curve->SetTitle(title);
    NotifyViews(NReportHint::Style);
    // The count already includes the new curve: 18 curves keep styles 1, 2 and 5, and the 19th
    // turns them into 3. The test is made only here, so SetLegendStyle can still choose a crowded
    // style afterwards.
    if (m_curves.size() > MaxCurvesForWideLegend && (m_legendStyle == 1 || m_legendStyle == 2 || m_legendStyle == 5))
        m_legendStyle = 3;
    return curve;
}

CRSGraphOverlayData* CReportGraphData::AddOverlayLine(double slope, double intercept, int32_t xAxisKey,
                                                      int32_t yAxisKey)
{
    CPolynomial line;
    // InitLine takes the intercept first, the reverse of this method's order; slope 2 and
    // intercept 1 go in as (1, 2).
    line.InitLine(intercept, slope);
    return AddOverlay(CPolyCurve(line), xAxisKey, yAxisKey);
}

CRSGraphOverlayData* CReportGraphData::AddOverlay(const CPolyCurve& curve, int32_t xAxisKey, int32_t yAxisKey)
{
    m_overlays.push_back(std::make_unique<CRSGraphOverlayData>());
    CRSGraphOverlayData* overlay = m_overlays.back().get();
    overlay->m_kind = CRSGraphOverlayData::KindFunction;
    overlay->m_curve = curve;
    overlay->m_xAxisKey = xAxisKey;
    overlay->m_yAxisKey = yAxisKey;
    return overlay;
}

void CReportGraphData::SetTitle(const CStr& text) { m_title->SetText(text); }

void CReportGraphData::SetSubtitle(const CStr& text) { m_subtitle->SetText(text); }

void CReportGraphData::SaveAxisRanges()
{
    for (const AxisNode& n : m_axes)
        n.axis->SaveResetRange();
}

void CReportGraphData::RelinkColumns(const CDataSetColumnList& columns)
{
    BeginUpdate();
    // Only the address is kept, so the list must outlive its use through GetLinkedColumns.
    m_linkedColumns = &columns;
    for (const auto& curve : m_curves)
        curve->Relink(columns);
    if (m_surface)
        m_surface->Relink(columns);
    EndUpdate();
}

void CReportGraphData::NotifyView(CLinkView<CReportDataItemBase>* view, unsigned long /*hint*/)
{
    // The hint passed in is ignored: a call with NReportHint::Style still reaches the view as
    // NReportHint::Graph.
    if (view)
        view->OnLinkNotify(NReportHint::Graph);
}

void CReportGraphData::Write(std::ostream& out) const
{
    WriteCommon(out);
    WriteVersion(out);
    NBinary::Put<uint8_t>(out, m_reserved);
    NBinary::Put<uint32_t>(out, m_frameColor);
    NBinary::Put<int32_t>(out, int32_t(m_axes.size()));
    // The node's key is not written by itself; ReadBody takes it back from the axis record.
    for (const AxisNode& n : m_axes)
        n.axis->Write(out);
    NBinary::Put<int32_t>(out, int32_t(m_curves.size()));
    for (const auto& c : m_curves)
        c->Write(out);
    NBinary::Put<int32_t>(out, int32_t(m_overlays.size()));
    for (const auto& o : m_overlays)
        o->Write(out);
    NBinary::Put<uint8_t>(out, m_surface ? 1 : 0);
    if (m_surface)
        m_surface->Write(out);
    m_title->Write(out);
    m_subtitle->Write(out);
    NBinary::Put<uint8_t>(out, LegendRecordVersion);
    NBinary::Put<uint8_t>(out, m_legendStyle);
    m_legendFont.WriteFont(out);
}

void CReportGraphData::Read(std::istream& in)
{
    BeginUpdate();
    ReadCommon(in);
    // The tag is read past without a test. The version goes on to ReadBody, which needs it to tell
    // whether a subtitle follows.
    NBinary::Get<uint16_t>(in);
    uint16_t version = NBinary::Get<uint16_t>(in);
    if (in)
        m_versionRead = version;
    ReadBody(in, version);
    EndUpdate();
}

void CReportGraphData::ReadBody(std::istream& in, uint16_t version)
{
    m_reserved = NBinary::Get<uint8_t>(in);
    m_frameColor = NBinary::Get<uint32_t>(in);

    int32_t count = NBinary::Get<int32_t>(in);
    m_axes.clear();
    // The count is checked against the smallest possible record before the loop trusts it, and the
    // loop also ends as soon as the stream fails.
    if (in && NReportStream::CheckCount(in, count, CRSGraphAxisData::MinRecordBytes)) {
        for (int32_t i = 0; i < count && in; ++i) {
            auto axis = std::make_unique<CRSGraphAxisData>();
            axis->Read(in);
            if (!in)
                break;
            int32_t key = axis->m_key;
            // Same rule as in AddAxis: of two records with one key, the later wins.
            std::erase_if(m_axes, [key](const AxisNode& n) { return n.key == key; });
            m_axes.push_back(AxisNode{key, std::move(axis)});
        }
    }

    count = NBinary::Get<int32_t>(in);
    m_curves.clear();
    if (in && NReportStream::CheckCount(in, count, CRSGraphCurveData::MinRecordBytes)) {
        for (int32_t i = 0; i < count && in; ++i) {
            auto curve = std::make_unique<CRSGraphCurveData>();
            curve->Read(in);
            m_curves.push_back(std::move(curve));
        }
    }

    count = NBinary::Get<int32_t>(in);
    m_overlays.clear();
    if (in && NReportStream::CheckCount(in, count, CRSGraphOverlayData::MinRecordBytes)) {
        for (int32_t i = 0; i < count && in; ++i) {
            auto overlay = std::make_unique<CRSGraphOverlayData>();
            overlay->Read(in);
            m_overlays.push_back(std::move(overlay));
        }
    }

    // Dropped before the flag is read, so reading over a graph that had a surface leaves none when
    // the flag is 0.
    m_surface.reset();
    uint8_t surface = NBinary::Get<uint8_t>(in);
    if (in && surface) {
        m_surface = std::make_unique<CRSGraphSurfaceData>();
        m_surface->Read(in);
    }

    if (!in)
        return;
    m_title->Read(in);
    // Version 16 has no subtitle record; the legend record follows the title at once, and the
    // subtitle keeps the text it had.
    if (version != 16)
        m_subtitle->Read(in);

    uint8_t legendVersion = NBinary::Get<uint8_t>(in);
    if (!in)
        return;
    // The layout behind another legend version is not known here, so the stream is marked as
    // failed for the caller to see.
    if (legendVersion != LegendRecordVersion) {
        in.setstate(std::ios::failbit);
        return;
    }
    m_legendStyle = NBinary::Get<uint8_t>(in);
    m_legendFont.ReadFont(in);
}

void CReportGraphData::WriteXml(pugi::xml_node& parent) const
{
    pugi::xml_node graph = parent.append_child("graph");
    graph.append_child("title").text().set(m_title->GetText().ToUtf8().c_str());
    graph.append_child("subtitle").text().set(m_subtitle->GetText().ToUtf8().c_str());
    for (const auto& c : m_curves)
        c->WriteXml(graph, AxisTitle(c->GetBinding(0).axisKey), AxisTitle(c->GetBinding(1).axisKey));
}

void CReportGraphData::ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                                     uint64_t& columns) const
{
    // Title, subtitle and an empty row come first, so data starts at row + 3 and the curves stand
    // side by side. At row 10, column 2, two curves of 5 and 8 rows with 2 columns each start at
    // row 13 in columns 2 and 4.
    sheet.SetText(row, column, m_title->GetText());
    sheet.SetText(row + 1, column, m_subtitle->GetText());
    uint64_t at = column;
    uint64_t most = 0;
    for (const auto& c : m_curves) {
        uint64_t r = 0, n = 0;
        c->ExportToSheet(sheet, AxisTitle(c->GetBinding(0).axisKey), AxisTitle(c->GetBinding(1).axisKey), row + 3,
                         at, r, n);
        most = std::max(most, r);
        at += n;
    }
    if (m_surface) {
        uint64_t r = 0, n = 0;
        m_surface->ExportToSheet(sheet, row + 3, at, r, n);
        most = std::max(most, r);
        at += n;
    }
    // The 4 is the three rows above the data plus one more; the example gives 8 + 4 = 12 rows and
    // 4 columns.
    rows = most + 4;
    columns = at - column;
}
