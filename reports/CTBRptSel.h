#pragma once
// The report toolbar on the right of a report frame: the list of the
// report's types and the buttons that show, hide and delete the selected
// ones, save the report as, print it, edit the default styles and close
// the frame.

#include <memory>
#include <vector>

#include "platform/window/Dialog.h"
#include "platform/window/ListView.h"

class CReportFrame;
class CReportModel;
class CReportTypeData;

class CTBRptSel : public plat::FormView {
public:
    static constexpr int TemplateId = 1016, ConfirmTemplateId = 1014;
    enum : int { List = 1003, ShowButton = 1004, DeleteButton = 1005, HideButton = 1006, SaveAsButton = 1025,
                 PrintButton = 1026, StylesButton = 1027, CloseButton = 1028 };

    CTBRptSel(CReportFrame* frame, CReportModel* model);
    ~CTBRptSel() override;

    bool CreateToolbar(plat::Window* parent);
    void RefreshList();
    // The model made anew (the report window remade its report).
    void SetModel(CReportModel* model)
    {
        m_model = model;
        RefreshList();
    }
    std::vector<CReportTypeData*> SelectedReports() const;
    plat::ListView* GetList() const { return m_list.get(); }

    void ShowSelected();
    void DeleteSelected();
    void HideSelected();

    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnSize(int cx, int cy) override;

private:
    CReportFrame* m_frame;
    CReportModel* m_model;
    std::unique_ptr<plat::ListView> m_list;
};
