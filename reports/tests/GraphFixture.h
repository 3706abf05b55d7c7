#pragma once
// Helpers of the graph tests: a model with one graph item over number
// columns, and a graph window made by the item-window factory inside a
// top-level host window.

#include <memory>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/draw/DrawRecord.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CReportGraphWin.h"

struct GraphModel {
    CReportModel model;
    CReportTypeData* report = nullptr;
    CReportGraphData* graph = nullptr;

    GraphModel()
    {
        report = model.AddReport(CStr(u"Graphs"));
        graph = report->AddGraphItem();
        graph->SetRect(0, 0, 624, 416, false); // 600 x 400 pixels at 96 dpi
    }
    CDataSetColumn* Column(const std::vector<double>& values)
    {
        CDataSetColumn* c = model.NewColumn();
        c->SetNumbers(values.data(), int(values.size()));
        return c;
    }
    CDataSetColumn* TextColumn(const std::vector<const char16_t*>& texts)
    {
        CDataSetColumn* c = model.NewColumn();
        for (const char16_t* t : texts)
            c->AddText(CStr(t));
        return c;
    }
    // An x axis (key 1, bottom) and a y axis (key 2, left).
    void Axes(const char16_t* x = u"x", const char16_t* y = u"y")
    {
        graph->AddAxis(0, 1, CStr(x));
        graph->AddAxis(2, 2, CStr(y));
    }
    CRSGraphCurveData* Curve(const char16_t* title, const std::vector<double>& x, const std::vector<double>& y,
                             uint8_t drawType = 1)
    {
        CRSGraphCurveData* c = graph->AddCurve(CStr(title), Column(x), 1, Column(y), 2);
        c->m_drawType = drawType;
        c->m_smooth = 0;
        return c;
    }
};

struct GraphHost {
    plat::Window top;
    std::unique_ptr<CReportGraphWin> win;
    explicit GraphHost(CReportGraphData* graph, std::unique_ptr<CReportGraphWin> window = nullptr)
    {
        top.CreateTopLevel(u"host", {0, 0, 800, 600});
        if (window)
            win = std::move(window);
        else {
            std::unique_ptr<CReportDataItemViewBase> v = CReportDataItemViewBase::CreateItemView(graph->GetKind(), graph->GetName());
            win.reset(dynamic_cast<CReportGraphWin*>(v.release()));
        }
        win->CreateItemWindow(graph, &top);
        top.Show();
    }
};

// Draws the window's graph into an image of its client size and records it.
inline void RecordGraph(CReportGraphWin& win, plat::DrawRecord& record, plat::Image* keep = nullptr)
{
    const plat::Rect c = win.GetClientRect();
    plat::Image image(c.Width(), c.Height());
    {
        plat::DC dc(image);
        dc.SetRecord(&record);
        win.Draw(dc);
    }
    if (keep)
        *keep = image;
}
