// The live views of the statistics items.

#include "servicetests/ScrItemViews.h"

#include <algorithm>

#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/CReportTypeWin.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

namespace NScrItemViews {
constexpr int ViewId = 7454;
// Page positions in hundredths of an inch: FitTableToPane multiplies their distance by the DPI and
// divides by 100.
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
// The table is never narrower than this (pixels): below it its labels
// would wrap word by word, and the pane scrolls instead.
constexpr int MinTableWidth = 288;
} // namespace NScrItemViews

CScrStatItemView::CScrStatItemView(const CStr& modelName, const CStr& itemName, const CScrRecordingSet* definition,
                                   CScrCollTableData* recording, RowsMaker rows)
    : m_model(std::make_unique<CReportModel>()), m_definition(definition), m_recording(recording),
      m_rows(std::move(rows))
{
    // The model, the report and its table exist before any window does; Create only attaches a
    // window to them. If AddReport gives nothing, the table is never built and Refill returns
    // early.
    m_model->SetTitle(modelName);
    m_type = m_model->AddReport(itemName);
    CReportDataItemBase* previous = nullptr;
    if (m_type) {
        CreateChainedParamTable(m_table, m_type, previous, CStr(u" "), NScrItemViews::Left, NScrItemViews::Right,
                                *m_model);
        m_table.SetSplit(0.33);
    }
}

CScrStatItemView::~CScrStatItemView()
{
    // Covers a view that goes away while still registered; after OnDestroy the flag is already
    // clear and this is skipped.
    if (m_observing && m_recording)
        m_recording->RemoveObserver(this);
    m_observing = false;
    if (m_window && m_window->IsCreated())
        m_window->Destroy();
}

// Builds the report window as a child of this view, registers with the recording and fills the
// table once. An empty rectangle is replaced by the frame's client area. A null recording still
// gives a window, just without rows.
bool CScrStatItemView::Create(plat::Window* parent, plat::Window* frame, const plat::Rect& rect)
{
    plat::Rect area = rect;
    if (area.IsEmpty() && frame && frame->IsCreated())
        area = frame->GetClientRect();
    if (!CreateChild(parent ? parent : frame, NScrItemViews::ViewId, area))
        return false;
    m_window = std::make_unique<CReportTypeWin>(2);
    if (m_type)
        m_window->AttachTo(m_type);
    m_window->CreateTypeWindow(m_type ? m_type->GetTitle() : CStr(), GetClientRect(), this);
    if (m_recording) {
        m_recording->AddObserver(this);
        m_observing = true;
    }
    Refill();
    return true;
}

// Generates the table again from the recording through the rows callback, then lays it out.
// Relayout comes before the fitting, which measures the laid-out table.
void CScrStatItemView::Refill()
{
    if (!m_type || !m_recording || !m_table.GetTable())
        return;
    CScrTableRows rows(*m_recording);
    m_rows(m_table, m_definition, rows);
    ++m_refreshes;
    if (m_window && m_window->IsCreated()) {
        m_window->Relayout();
        FitTableToPane();
        m_window->Invalidate();
    }
}

void CScrStatItemView::FitTableToPane()
{
    // The table is made page-wide; in the pane it takes the width the pane
    // shows (its columns narrowing with it), so that no horizontal bar is
    // needed. A vertical bar that comes with more rows narrows it once more.
    for (int pass = 0; pass < 2 && m_window && m_window->IsCreated(); ++pass) {
        CReportDataItemViewBase* table = m_window->GetViewCount() == 1 ? m_window->GetView(0) : nullptr;
        if (!table || !table->IsFrozen())
            return;
        const plat::Rect r = table->GetPixelRect();
        using namespace NScrItemViews;
        // Page width in pixels, rounded to nearest: at 96 DPI, (700 * 96 + 50) / 100 = 672.
        const int page = int((int64_t(Right - Left) * table->ScreenDpiX() + 50) / 100);
        // The inner min keeps the lower bound from exceeding the upper one, which std::clamp
        // requires. With a page of 672, a pane of 500 gives 500, one of 200 gives 288 and one of
        // 900 gives 672.
        const int width = std::clamp(m_window->GetContentClientRect().Width(), std::min(MinTableWidth, page), page);
        if (r.Width() == width)
            return;
        table->SetRectPixels({r.left, r.top, r.left + width, r.bottom}, true);
        m_window->Relayout();
    }
}

// An empty recording is skipped, so the table keeps what it showed before.
void CScrStatItemView::OnDataChanged()
{
    if (m_recording && m_recording->GetTotalRows() > 0)
        Refill();
}

void CScrStatItemView::OnUnitsChanged()
{
    if (m_window && m_window->IsCreated())
        Refill();
}

// Resizing only refits the existing table; the rows are not generated again.
void CScrStatItemView::OnSize(int cx, int cy)
{
    plat::Window::OnSize(cx, cy);
    if (m_window && m_window->IsCreated()) {
        m_window->Move({0, 0, cx, cy});
        FitTableToPane();
    }
}

// Unregisters while the window is going down, so that no notification reaches a view without a
// window.
void CScrStatItemView::OnDestroy()
{
    if (m_observing && m_recording)
        m_recording->RemoveObserver(this);
    m_observing = false;
    plat::Window::OnDestroy();
}

plat::Window* CScrRpt1DStat::CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                        const CScrRecordingSet* definition, CScrCollTableData* recording,
                                        std::shared_ptr<CSampleLog>)
{
    // The callback captures this item, so the item has to outlive the view. If Create fails, the
    // unique_ptr deletes the view; on success ownership passes to the caller as a raw pointer.
    auto view = std::make_unique<CScrStatItemView>(
        CStr(u"SVT 1-D Stat Report Model"), m_name, definition, recording,
        [this](CReportParamTable& table, const CScrRecordingSet* def, CScrRowSource& rows) {
            GenerateRows(table, def, rows);
        });
    if (!view->Create(parent, frame, rect))
        return nullptr;
    return view.release();
}

plat::Window* CScrRpt2DStat::CreateView(plat::Window* parent, plat::Window* frame, const plat::Rect& rect,
                                        const CScrRecordingSet* definition, CScrCollTableData* recording,
                                        std::shared_ptr<CSampleLog>)
{
    // As for the one-variable item, the callback refers back to this item; only the row generator
    // differs.
    auto view = std::make_unique<CScrStatItemView>(
        CStr(u"SVT 2-D Stat Report Model"), m_name, definition, recording,
        [this](CReportParamTable& table, const CScrRecordingSet* def, CScrRowSource& rows) {
            GenerateTwoVarRows(table, def, rows);
        });
    if (!view->Create(parent, frame, rect))
        return nullptr;
    return view.release();
}
