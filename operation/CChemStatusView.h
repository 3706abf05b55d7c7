#pragma once
// The chemisorption status view: the ports' status view in its chemisorption
// form (one port).

#include "operation/CGasAdsStatusView.h"

// The chemisorption form: one row per port in six cells (state, point,
// pressure, quantity adsorbed over two sevenths, elapsed time, gas) under a
// heading row; the relative and saturation pressures are left out.
class CChemStatusView : public CGasAdsStatusView {
public:
    static constexpr int TextState = 8210, TextPoint = 8211, TextPressure = 8212, TextQuantity = 8213,
                         TextTime = 8216, TextGas = 8217;
    // One cell of a row: where it lies and what it shows.
    struct SCell {
        int left = 0;
        int right = 0;
        CStr text;
    };

    // The two tables are the unit configuration's descriptions of what the
    // view shows; the mode value selects the chemisorption layout.
    CChemStatusView(CMMViewFrame* frame, const plat::Rect& rect, int mode, const void* firstTable,
                    const void* secondTable);
    int GetMode() const { return m_mode; }

    // The cell edges of a row in sevenths: left, boundaries 1, 2, 3, 5, 6, right.
    static std::array<int, 7> CellEdges(int left, int right);
    std::vector<SCell> HeadingCells(int left, int right) const;
    std::vector<SCell> PortCells(int port, int left, int right) const;
    plat::Rect DrawHeadingRow(plat::DC& dc, const plat::Rect& row);
    plat::Rect DrawPortRow(plat::DC& dc, int port, const plat::Rect& row);
    void Draw(plat::DC& dc) override;

private:
    int m_mode;
    const void* m_firstTable;
    const void* m_secondTable;
};
