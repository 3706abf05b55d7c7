#pragma once
// The chemisorption status view: the ports' status view in its chemisorption
// form (one port). Its table has six cells over sevenths of the row: state,
// point, pressure, quantity adsorbed (two sevenths), elapsed time and gas;
// the second pressure and Po are left out.

#include <array>
#include <vector>

#include "operation/CGasAdsStatusView.h"

class CChemStatusView : public CGasAdsStatusView {
public:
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
    std::vector<SCell> PortCells(const SPortData& port, int left, int right) const;

protected:
    void DrawTableHeader(plat::DC& dc, const plat::Rect& row) override;
    void DrawTableRow(plat::DC& dc, const SPortData& port, const plat::Rect& row) override;

private:
    int m_mode;
    const void* m_firstTable;
    const void* m_secondTable;
};
