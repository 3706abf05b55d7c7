#pragma once
// The legend dialog of a graph: legend style and legend font.

#include "platform/window/Dialog.h"
#include "reports/CReportGraphData.h"

class CRSGraphLegendDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1050;
    static constexpr int FirstStyleRadio = 1501;
    static constexpr int StyleCount = 8;
    static constexpr int FontButton = 1530;

    explicit CRSGraphLegendDlg(CReportGraphData& graph);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    int m_style = 0;
    CReportFont m_font;

private:
    CReportGraphData& m_graph;
};
