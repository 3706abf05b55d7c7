#pragma once
// The report window on the main frame: an MDI child with the report view.
// It keeps for every report type of its model whether the user hid it, and
// carries out the commands on report types (show, hide, delete), save as,
// print and the default styles. It lists itself with the main frame while
// it is open. A report made from a document is made again when
// Options > Units changes, so that it shows the units chosen.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"
#include "platform/window/Frame.h"

class IMainFrame;
class CReportModel;
class CReportTypeData;
class CRSysView;
class CTBRptSel;

class CReportFrame : public plat::MdiChild, public CBaseUnitsNotify {
public:
    // The close request posted to a frame, and the commands the view hears.
    static constexpr unsigned CloseRequest = 16, CommandMessage = 0x0111, LayoutMessage = 0x8001;
    static constexpr int IdFileSave = 57603, IdFileSaveAs = 57604, IdFilePrint = 57607, IdFilePrintPreview = 57609;

    CReportFrame();
    ~CReportFrame() override;

    // Builds the frame's windows for the model; on failure the frame deletes
    // itself and the answer is false. Kinds: 0 screen, 1 printer, 2 file.
    bool LoadReport(IMainFrame* owner, std::shared_ptr<CReportModel> model, int kind);
    std::shared_ptr<CReportModel> GetModel() const { return m_model; }
    // Makes the report again (as its model says) and shows it in place of
    // the old one; a model that cannot be made again stays. The report
    // types the user deleted stay deleted, the hidden ones hidden, and the
    // one shown stays shown.
    void RemakeReport();
    void OnUnitsChanged() override;
    CRSysView* GetView() const { return m_view.get(); }
    // The main window is going: no call back into it from here on.
    void ForgetMainFrame() { m_main = nullptr; }
    CTBRptSel* GetToolbar() const { return m_toolbar.get(); }
    // The toolbar's client width measured after its creation (0 without one).
    int32_t GetToolbarWidth() const { return m_toolbarWidth; }

    // 1 shown as a tab, 0 hidden; 0 for a report type not in the model.
    int IsReportVisible(const CReportTypeData* type) const;
    void ShowReportType(CReportTypeData* type);
    void HideReportType(CReportTypeData* type);
    void DeleteReportType(CReportTypeData* type);
    void EditDefaultStyles();
    // Shows the report type in the view.
    void SelectReportType(CReportTypeData* type);

    void SetDefaultSavePath(const CStr& path) { m_defaultSavePath = path; }
    const CStr& GetDefaultSavePath() const { return m_defaultSavePath; }
    // The older name of the default save path (shown as the caption).
    void SetFilePath(const CStr& path);
    const CStr& GetFilePath() const { return m_defaultSavePath; }
    void ShowNormal() { Show(); }
    void Layout();
    // A window opened narrower or lower than the shown report's header needs
    // (in a small main window) grows by what the header lacks, as far as
    // the workspace reaches; it is neither moved nor made smaller.
    void GrowToShowHeader();

    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnSize(int cx, int cy) override;
    void OnFinalDestroy() override;

private:
    int IndexOf(const CReportTypeData* type) const;
    // The report type to show after a command on type.
    CReportTypeData* ChooseNext(CReportTypeData* type, CReportTypeData* start) const;
    void AddVisibleTabs();

    IMainFrame* m_main = nullptr;
    std::shared_ptr<CReportModel> m_model;
    std::unique_ptr<CRSysView> m_view;
    std::unique_ptr<CTBRptSel> m_toolbar;
    std::vector<int32_t> m_visible;
    int32_t m_toolbarWidth = 0;
    int32_t m_toolbarHeight = 0;
    CStr m_defaultSavePath;
};
