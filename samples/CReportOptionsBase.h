#pragma once
// The common part of every sample kind's report options: the selected
// report ids (in report-list order when used), the title text and picture
// heading the reports, the picture size, the overlay sample files and the
// report list whose report types keep their own options as child subsets.
//
// Body after the derived class's version byte (the base part, version 3):
//   base version u16 (only when the version byte is above 2), count u16,
//   30 x u16 ids, description, title text (string records; narrow 41 and
//   51 below base version 2), reduction flag i16, reserved u16, title flag
//   u16, graphic flag u16, graphic file (string record; narrow 256 below
//   base version 2), height f64, width f64 (these five from base version
//   1), overlay list record, and below base version 3 an obsolete overlay
//   block that is read and dropped.

#include <array>
#include <cstdint>

#include "samples/DBitmapSize.h"
#include "files/CCoordSubset.h"
#include "reports/OverlayList.h"
#include "samples/CReportListBase.h"

class CReportTypeBase;
class CReportTypeData;
class CReportModel;
class CReportDataItemBase;
class CReportParamTable;
namespace plat { class Window; }

class CReportOptionsBase : public CCoordSubset {
public:
    static constexpr int MaxSelected = 30;
    static constexpr uint16_t BaseVersion = 3;
    static constexpr int TitleLimit = 51;

    // Child of a sample.
    explicit CReportOptionsBase(CCoordSubset* parent);
    // A stand-alone report-options file.
    CReportOptionsBase(Hub* hub, const CFileSpec& file, int mode, int flags);
    ~CReportOptionsBase() override;

    // CCoordSubset
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    CStr GetName() const override { return m_description; }
    void SetName(const CStr& text) override { m_description = text; }

    // Data face
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    virtual CReportListBase& GetReportList() { return m_reportList; }
    const CReportListBase& GetReportList() const { return m_reportList; }
    // The n-th (from 0) selected report type in report-list order.
    virtual CReportTypeBase* GetSelectedReport(int n);
    // Called after reading a record of base version below 2.
    virtual void OnUpgrade() {}
    // Lets derived classes add rows to the options table.
    virtual void AddOptionRows(CReportParamTable& /*table*/) {}

    void SelectReport(uint16_t id);
    void DeselectReport(uint16_t id);
    void ClearSelection();
    int IsReportSelected(uint16_t id) const;
    bool IsSelectedAt(uint16_t index) const;
    int CountActiveSelectedReports() const;
    void OffsetSelectedIds(int16_t delta);
    void InitReportList(const CReportListBase& source, CCoordSubset* owner);
    // The report selection dialog over the window; true when it ended with OK.
    bool EditModal(plat::Window* parent);

    const CStr& GetDescription() const { return m_description; }
    void SetDescription(const CStr& text) { m_description = text; }
    const CStr& GetTitleText() const { return m_titleText; }
    void SetTitleText(const CStr& text) { m_titleText = text; }
    bool IsTitleShown() const { return m_titleFlag != 0; }
    void SetTitleShown(int flag) { m_titleFlag = uint8_t(flag & 0xFF); }
    bool IsGraphicShown() const { return m_graphicFlag != 0; }
    CStr GetGraphicFile() const { return m_graphicFile; }
    void SetGraphic(int flag, const DBitmapWidth& width, const DBitmapHeight& height, const CStr& file);
    DBitmapHeight GetBitmapHeight() const { return m_bitmapHeight; }
    DBitmapWidth GetBitmapWidth() const { return m_bitmapWidth; }
    static CStr GetDefaultGraphicFile() { return CStr(u"zedovad.eda"); }
    bool IsReductionFlagSet() const { return m_reductionFlag != 0; }
    OverlayList& GetOverlayList() { return m_overlays; }
    CStr GetOverlayFile(uint16_t n) const;
    uint16_t GetSelectionCount() const { return m_count; }
    const std::array<uint16_t, MaxSelected>& GetSelection() const { return m_selection; }

    // The options section of the settings report; answers the last item.
    CReportDataItemBase* AddOptionsReport(CReportTypeData* report, CReportModel& model, bool titleShown,
                                          CReportDataItemBase* previous);

    // Fields the editor binds.
    uint16_t& TitleFlag() { return m_titleFlag; }
    int16_t& ReductionFlag() { return m_reductionFlag; }
    uint16_t& GraphicFlag() { return m_graphicFlag; }
    CStr& TitleText() { return m_titleText; }
    CStr& GraphicFile() { return m_graphicFile; }
    CStr& Description() { return m_description; }
    DBitmapHeight& BitmapHeight() { return m_bitmapHeight; }
    DBitmapWidth& BitmapWidth() { return m_bitmapWidth; }

    static void RegisterMeta();

private:
    void SkipOldOverlayBlock(std::istream& in);

    uint16_t m_count = 0;
    std::array<uint16_t, MaxSelected> m_selection{};
    CStr m_description;
    int16_t m_reductionFlag = 0;
    CStr m_titleText;
    uint16_t m_titleFlag = 1;
    uint16_t m_graphicFlag = 1;
    CStr m_graphicFile;
    DBitmapHeight m_bitmapHeight;
    DBitmapWidth m_bitmapWidth;
    OverlayList m_overlays;
    CReportListBase m_reportList;
};
