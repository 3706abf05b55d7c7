#pragma once
// The report print dialog (template 1022): the printer and copies of the
// platform's print dialog and a list of the report's types to print. The
// rows of the report types shown as tabs start selected; OK needs at least
// one selected row and keeps the titles of the selected rows, in row order.

#include <memory>
#include <utility>
#include <vector>

#include "foundation/CStr.h"
#include "platform/print/Printing.h"
#include "platform/window/ListView.h"

class CRSysView;
class CReportTypeData;

class CRSPrintDlg : public plat::PrintDialog {
public:
    static constexpr int TemplateId = 1022;
    enum : int { List = 1008, SelectAllButton = 1009, ClearButton = 1010, VisibleButton = 1011, ShownButton = 1013 };
    using SelectionList = std::vector<std::pair<int, CStr>>;

    explicit CRSPrintDlg(CRSysView* view);
    ~CRSPrintDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    // Button 1009, 1010, 1011 and 1013.
    void SelectAll();
    void ClearSelection();
    void SelectVisible();
    void SelectShown();
    const SelectionList& GetSelectionList() const { return m_selection; }
    plat::ListView* GetList() const { return m_list.get(); }

private:
    void SelectRowsWhere(bool (*wanted)(CRSysView*, CReportTypeData*));

    CRSysView* m_view;
    SelectionList m_selection;
    std::unique_ptr<plat::ListView> m_list;
};
