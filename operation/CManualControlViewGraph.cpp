/*
 * Builds a schematic from rows of text, in which each character names a prototype to clone at that
 * cell, and walks the focus through the result. m_controls owns the clones; m_focusList points at
 * the tab stops among them in the same order, so both are emptied together. Build may be called
 * again and replaces everything.
 */
#include "operation/CManualControlViewGraph.h"

#include <algorithm>

#include "operation/CMCControl.h"

CManualControlViewGraph::CManualControlViewGraph(CMMViewFrame* frame, const plat::Rect& rect)
    : CManualControlViewBase(frame, rect)
{
}

// Runs before the base destructor, which only drops its pending pointers without following them.
CManualControlViewGraph::~CManualControlViewGraph() { DeleteControls(); }

void CManualControlViewGraph::DeleteControls()
{
    for (CMCControl* c : m_controls)
        delete c;
    m_controls.clear();
    m_focusList.clear();
}

void CManualControlViewGraph::Build(const char* const* rows, const std::vector<CMCControl*>& prototypes)
{
    // Nothing may point at the old controls any more.
    while (GetPendingCount() > 0)
        RedrawPending();
    DeleteControls();
    ForgetLabelPlaces();
    // The old index is given as -1 because its control no longer exists.
    SetFocusControl(-1, -1);
    for (int r = 0; rows && rows[r]; ++r) {
        const char* row = rows[r];
        const int y = kCell * r;
        for (int c = 0; row[c] != 0; ++c) {
            const char ch = row[c];
            if (ch == ' ' || ch == '-')
                continue;
            // The first prototype with the letter wins; unknown characters leave their cell empty.
            auto it = std::find_if(prototypes.begin(), prototypes.end(),
                                   [ch](CMCControl* p) { return p && p->GetLetter() == ch; });
            if (it == prototypes.end())
                continue;
            const int x = kCell * c;
            char parameter = 0;
            // The parameter uses up its own column: in "A3 B", if A takes one, A stands in column
            // 0 with '3' and B in column 3.
            if ((*it)->TakesParameter() && row[c + 1] != 0)
                parameter = row[++c];
            if (CMCControl* clone = (*it)->Clone({x, y}, parameter)) {
                clone->m_operable = IsOperable() ? 1 : 0;
                m_controls.push_back(clone);
            }
        }
    }
    for (int i = 0; i < GetControlCount(); ++i)
        if (CMCControl* c = GetControl(i); c && c->m_tabStop)
            m_focusList.push_back(c);
    RedrawAll();
}

CMCControl* CManualControlViewGraph::GetControl(int i)
{
    // Callers may pass -1 and get null.
    return i < 0 || i >= GetControlCount() ? nullptr : m_controls[size_t(i)];
}

void CManualControlViewGraph::SetOperable(bool operable)
{
    CManualControlViewBase::SetOperable(operable);
    for (CMCControl* c : m_controls)
        c->m_operable = operable ? 1 : 0;
}

int CManualControlViewGraph::Walk(int i, bool forward)
{
    CMCControl* start = GetControl(i);
    if (!start || !start->m_tabStop || !start->m_visible)
        return 0;
    auto pos = std::find(m_focusList.begin(), m_focusList.end(), start);
    if (pos == m_focusList.end())
        return 0;
    const int n = static_cast<int>(m_focusList.size());
    int k = static_cast<int>(pos - m_focusList.begin());
    int wraps = 0;
    while (true) {
        if (forward) {
            if (++k >= n) {
                k = 0;
                ++wraps;
            }
        } else {
            if (--k < 0) {
                k = n - 1;
                ++wraps;
            }
        }
        CMCControl* c = m_focusList[size_t(k)];
        if (c->m_tabStop && c->m_visible) {
            // Converts back to an index in m_controls. With tab stops 1, 3 and 4, going forward
            // from 4 wraps to 1; a lone tab stop finds itself.
            auto at = std::find(m_controls.begin(), m_controls.end(), c);
            return at == m_controls.end() ? 0 : static_cast<int>(at - m_controls.begin());
        }
        if (wraps >= 2)
            return 0;
    }
}
