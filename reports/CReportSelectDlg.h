#pragma once
// The report selection dialog (template 1198): a check list (1148) of the
// enabled report types of a report-options object, in report-list order;
// checking and clearing an item selects and deselects its report type.

#include "forms/CMMFormDialog.h"

class CReportOptionsBase;
class CMMCheckListBoxField;

class CReportSelectDlg : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1198;
    static constexpr uint32_t ListId = 1148;

    CReportSelectDlg(plat::Window* parent, CReportOptionsBase* options);

    bool OnInitDialog() override;
    CMMCheckListBoxField* GetList() const { return m_list; }

private:
    int OnCheckToggled(zEvent* event);

    CReportOptionsBase* m_options;
    CMMCheckListBoxField* m_list = nullptr;
};
