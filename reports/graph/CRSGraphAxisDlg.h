#pragma once
// The axis dialog of a graph: title, linear or logarithmic scale, automatic
// or given ends, direction, grids and the two fonts of one axis.

#include "platform/window/Dialog.h"
#include "reports/CRSGraphAxisData.h"

class CRSGraphAxisView;

class CRSGraphAxisDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1052;
    enum Control {
        TitleEdit = 1513, FirstScaleRadio = 1502, AutoMaxCheck = 1528, AutoMinCheck = 1531, MaxEdit = 1529,
        MinEdit = 1532, ReversedCheck = 1527, MajorGridList = 1525, MinorGridList = 1526, TitleFontButton = 1523,
        NumberFontButton = 1524
    };
    static constexpr int NotANumberText = 2784;

    // The view gives the current scale ends shown for automatic ends.
    CRSGraphAxisDlg(CRSGraphAxisData& axis, const CRSGraphAxisView& view);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    std::u16string m_title;
    int m_scaleKind = 0;
    bool m_autoMax = true, m_autoMin = true, m_reversed = false;
    double m_max = 1, m_min = 0;
    int m_majorGrid = 0, m_minorGrid = 0;
    CReportFont m_titleFont, m_numberFont;

    // "12.5", " -3e4 ": the whole text must be the number.
    static bool ParseNumber(const std::u16string& text, double& value);

private:
    void UpdateEnabling();
    CRSGraphAxisData& m_axis;
};
