#pragma once
// The title dialog of a graph: the title text and its font.

#include "platform/window/Dialog.h"
#include "reports/CReportTextData.h"

class CRSGraphTitleDlg : public plat::Dialog {
public:
    static constexpr int TemplateId = 1053;
    static constexpr int TitleEdit = 1513;
    static constexpr int FontButton = 1523;

    explicit CRSGraphTitleDlg(CReportTextData& title);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    std::u16string m_text;
    CReportFont m_font;

private:
    CReportTextData& m_title;
};
