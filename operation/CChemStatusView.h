#pragma once
// The chemisorption status view: the ports' status view in its chemisorption
// form (one port).

#include "operation/CGasAdsStatusView.h"

class CChemStatusView : public CGasAdsStatusView {
public:
    // The two tables are the unit configuration's descriptions of what the
    // view shows; the mode value selects the chemisorption layout.
    CChemStatusView(CMMViewFrame* frame, const plat::Rect& rect, int mode, const void* firstTable,
                    const void* secondTable);
    int GetMode() const { return m_mode; }

private:
    int m_mode;
    const void* m_firstTable;
    const void* m_secondTable;
};
