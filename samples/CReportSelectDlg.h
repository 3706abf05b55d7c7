#pragma once
// The report selection dialog (template 1198): a check list (1148) of the
// report types of a report-options object that the program's switches
// offer, in report-list order, ticked while the options select them.
// Ticking and clearing a row selects and deselects its report type in the
// options at once. The list and the dialog grow to the right (by at most
// 600 pixels) when the longest name does not fit, and OK and Cancel move
// with them.

#include <vector>

#include "forms/CMMFormDialog.h"
#include "foundation/CStr.h"

class CReportOptionsBase;
class CMMCheckListBoxField;

class CReportSelectDlg : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1198;
    static constexpr uint32_t ListId = 1148;
    static constexpr int MaxWidening = 600;

    CReportSelectDlg(plat::Window* parent, CReportOptionsBase* options);

    bool OnInitDialog() override;
    CMMCheckListBoxField* GetList() const { return m_list; }
    // The names shown, in list order.
    const std::vector<CStr>& GetNames() const { return m_names; }

    // The widening for a name of nameWidth pixels in a list listWidth wide:
    // nameWidth + 30 - listWidth, at most 600 (0 or less: none).
    static int WideningFor(int nameWidth, int listWidth);
    // How much the gap between OK and Cancel grows with a widening a.
    static int GapGrowth(int a);
    // Widens the list, the dialog and moves the buttons for the longest
    // name; answers the widening (0 when none was needed).
    int FitLongestName();

private:
    int OnCheckToggled(zEvent* event);

    CReportOptionsBase* m_options;
    CMMCheckListBoxField* m_list = nullptr;
    std::vector<CStr> m_names;
};
