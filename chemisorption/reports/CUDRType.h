#pragma once
// The script-defined report type of a chemisorption sample (subset 519,
// kind 1008): five configurations, each naming a script of the sample's own
// script library, a title, a pressure range and whether the overlays go to
// the script. A report run runs every configuration's script on the script
// worker and offers each output as one sub-report.
//
// Record, version 2: the five configuration records, then the script
// library. Version 1 begins with an old plot-options record.
// Configuration record, version 1: has script (i32), overlays (i16),
// script id (i32), title (string record), pressure range.

#include <memory>

#include "chemisorption/reports/CChemStatReportType.h"
#include "foundation/CDataContainer.h"
#include "reports/OpenScriptReport.h"
#include "samples/CPressureRange.h"
#include "userreports/SUDRState.h"

class CADList;
class CContainer;
class CMMBaseView;
class CUDRControlSet;

namespace NStaticChemi {

struct SUDRConfig : SUDRConfigBase, CDataContainer {
    SUDRConfig();

    // Rows outside it are not given to the script.
    CChemStatPressureRange range;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
};

struct SUDRChemiState : SUDRState {
    static constexpr uint32_t LibraryCapacity = 10;
    SUDRChemiState();

    void Reset() override;
    void GetConfigs(std::shared_ptr<SUDRConfigBase> (&out)[ConfigCount]) override;

    std::shared_ptr<SUDRConfig> configs[ConfigCount];
};

class CUDRType : public CUserDefReportType, public CChemStatReportType {
public:
    static constexpr uint16_t SubsetId = 519;
    static constexpr uint16_t KindCode = 1008;
    static constexpr int TemplateId = 13040;
    static constexpr uint8_t Version = 2;

    explicit CUDRType(CCoordSubset* parent);
    CUDRType(Hub* hub, const CFileSpec& file, int mode);
    ~CUDRType() override;

    std::shared_ptr<SUDRChemiState> GetChemiState() const { return m_state; }
    SUDRConfig& GetConfig(int index) const { return *m_state->configs[index]; }

    // Subset and data faces
    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    uint16_t Edit(void* container) override;
    // A configuration's report part in an editor container: its interactive
    // editor once one is installed, until then the options editor.
    uint16_t OpenReportEditor(void* container, int part) override;
    // The options listing of the options report.
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // Report type
    int GetTypeTextId() const override { return TemplateId; }
    uint16_t GetReportId() const override { return KindCode; }
    void GetName(CStr& out) const override { out = CStr(13452); }
    int IsReportQuery() const override { return 1; }
    CReportTypeBase* CreateNew(CCoordSubset* parent) const override { return new CUDRType(parent); }
    CStr GetReportClassText() const override { return CStr(u"CChemiUserDefReportType"); }
    CStr GetErrorTitle() const override { return CStr(3040); }
    // Every output of the five configurations' last runs.
    int GetReportCount() const override;
    // The five configurations, each opened in its interactive editor.
    int GetReportItemCount() override { return SUDRState::ConfigCount; }
    // The configuration's title; titles that several configurations share
    // (the five start as "Script") carry the configuration's number.
    CStr GetReportItemName(int index) override;
    bool UsesOverlays() const override { return true; }
    bool InitReport(const CADList& list) override;
    CStr GetSubReportName(int index) const override;
    CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                           const CADList& list, CReportModel& model,
                                           CReportDataItemBase* previous) override;
    int InteractiveEdit(plat::Window* parent, CChemStatReportType* isothermReport, std::shared_ptr<CADList> list,
                        int index) override;

    // How many analysed samples configuration index gives its script: 0
    // without a script, 1, or the whole list with the overlays.
    uint16_t GetSampleCount(int index, const CADList& list) const;
    // The prefix of the output names of configuration index.
    CStr GetTitlePrefix(int index) const;
    // Runs the configurations over the list (every one, or during an
    // interactive run the one marked); `available` false as without the
    // script engine.
    bool RunScripts(const CADList& list, bool available);
    bool IsRunningInteractively() const;

    // The pressure range dialog for configuration index (from the options
    // editor); nothing without a view to edit on.
    void EditRange(int index, CMMBaseView* view);

    // The report window's face of the type: the results of a run over the
    // sample and its overlays, each output one report.
    IScriptReportType& GetScriptReport();
    // The header options of the last run: the additional control set of
    // the first configuration that declared one, or none.
    const CUDRControlSet* GetHeaderControls() const;

    // The interactive editor of a configuration (the real one from
    // start-up; tests may replace it); answers whether one opened.
    using InteractiveOpener = std::function<bool(plat::Window* parent, CUDRType& type, std::shared_ptr<CADList> list,
                                                 int index)>;
    static void SetInteractiveOpener(InteractiveOpener opener);
    static bool HasInteractiveOpener();

private:
    class CScriptReport;
    void Construct();

    std::shared_ptr<SUDRChemiState> m_state;
    std::unique_ptr<CScriptReport> m_scriptReport;
};

// Registers the meta descriptions of the script report type's state and
// script library (texts 3569, 3639, 3640).
void RegisterUDRTypeMetaTypes();

} // namespace NStaticChemi
