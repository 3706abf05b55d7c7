#pragma once
// The interactive editor of the isotherm report: the page on which the
// collected isotherm of a chemisorption sample is looked at and, for an
// imported sample, completed. Its form edits the free space (measured or
// entered), the gas property file of the non-ideality data, the gas and the
// analysis temperature of an imported sample, the sample mass, the import
// of points and the active metals. The isotherms of the sample and its
// overlays are drawn twice, on a linear (area 1) and on a logarithmic
// (area 2) pressure axis, beside the experiment log (area 3). Every change
// reloads the sample's report data and redraws.

#include <array>
#include <memory>

#include "chemisorption/editors/CChemStatInteractiveReport.h"
#include "chemisorption/editors/ChemiReportEditors.h"
#include "chemisorption/documents/CollectedData.h"
#include "samples/CSampleMass.h"

class CADList;
class CChemStatSample;
class CChemiIsothermReport;
class CGasDescriptionComboBox;
class CMMRadioField;
class CReportGraphData;
class CReportGraphWin;

class CChemiIsothermInteractiveEditor : public CChemiReportEditor,
                                        public CChemStatInteractiveReport,
                                        public IInteractiveEditor,
                                        public CollectedDataListener {
public:
    static constexpr int TemplateId = 13077;
    // The form of a sample with a second free space.
    static constexpr int SecondFreeSpaceTemplateId = 13078;
    // Subset options of the collected data: the gas property file is in
    // use; a second free space is in use.
    static constexpr int32_t GasPropertyOption = 4100;
    static constexpr int32_t SecondFreeSpaceOption = 4113;
    static constexpr int LinearArea = 1, LogArea = 2, TableArea = 3;
    enum Control : uint32_t {
        MeasuredRadio = 14304, EnteredRadio = 14305, MeasuredText = 14309, FirstFreeSpace = 14306,
        SecondFreeSpace = 14310, SecondMeasuredText = 14313, GasFileText = 2127, OpenGasFile = 500,
        SaveGasFile = 501, GasFileLabel = 503, ImportFromFile = 14301, ImportFromClipboard = 14303, GasCombo = 106,
        TemperatureLabel = 14315, TemperatureField = 14316, TemperatureUnits = 14317, TemperatureText = 14318,
        GasNameText = 14319, MetalsButton = 14323, MassField = 14324,
    };

    CChemiIsothermInteractiveEditor(CChemiIsothermReport* type, CollectedData* data, std::shared_ptr<CADList> list,
                                    CContainer* container);
    ~CChemiIsothermInteractiveEditor() override;

    // The form a sample's collected data is edited on.
    static int TemplateFor(const CollectedData& data);

    // IInteractiveEditor
    plat::Window* GetEditorWindow() override { return GetWnd(); }
    plat::Size GetMinLayoutSize() const override;
    // The window opens at the size of the whole layout (where it fits).
    int GetPreferredWidth() override;
    int GetPreferredHeight() override;
    void GetEditorScrollPos(int& x, int& y) const override { x = y = 0; }

    // Recomputes the report data and redraws the graphs and the log.
    void OnRefreshHook() override;
    void Refresh() override { OnRefreshHook(); }
    void OnViewSized(int width, int height) override;
    // Shown again (its tab chosen): the analysis temperature of a sample
    // without points follows its conditions, which another page may have
    // changed meanwhile.
    void OnShow(bool shown) override;
    // Writes the free-space and file-name texts before the fields attach.
    bool AttachFields() override;

    // The collected data changed: the sample's report data are loaded again
    // and everything is redrawn.
    void CollectedDataChanged(CollectedData& data) override;
    void ReloadSampleData();

    // The experiment log beside the graphs (empty for an imported sample).
    std::shared_ptr<CReportColumnTable> MakeSecondTable() override;
    void FillSecondTable(CReportColumnTable& table) override;

    bool IsImportedSample() const;
    // The sample has no data yet (none, held for a degas or degassed): its
    // run takes the free space from the analysis conditions.
    bool AwaitsRun() const;
    // The collected free space as the run will set it, from the conditions;
    // its fields shown but not offered.
    void TakeConditionsFreeSpace();
    void LockFreeSpaceFields();
    CollectedData* GetCollectedData() const { return m_data; }
    CChemStatSample* GetSample() const { return m_sample; }
    // The graphs of the isotherms: 0 linear, 1 logarithmic pressure axis.
    CReportGraphData* GetEditorGraph(int index) const;
    CReportGraphWin* GetEditorGraphWindow(int index) const;
    const DSampleMass& GetEditedMass() const { return m_mass; }

    // The handlers of the form.
    int OnFreeSpaceChanged(zEvent* = nullptr);
    int OnOpenGasFile(zEvent* = nullptr);
    int OnSaveGasFile(zEvent* = nullptr);
    int OnImport(zEvent* event);
    int OnGasSelected(zEvent* = nullptr);
    int OnMetals(zEvent* = nullptr);
    int OnMassChanged(zEvent* = nullptr);

private:
    void CreateFields();
    void WriteFreeSpaceTexts();
    void WriteFileNameText();
    void WriteTemperatureText();
    void ShowForSampleKind();
    void BuildGraphWindow(int index, bool linearX);
    void LayoutWindows(int width, int height);
    // The gas property folder with the given file name.
    CStr GasFolderPath(const CStr& name) const;

    CChemiIsothermReport* m_isotherm;
    CChemStatSample* m_sample;
    CollectedData* m_data;
    CChemStatCollFreespace* m_freeSpace;
    CMMNumericEditField<double>* m_firstFreeSpace = nullptr;
    CMMNumericEditField<double>* m_secondFreeSpace = nullptr;
    CMMField* m_fileText = nullptr;
    CMMField* m_secondMeasuredText = nullptr;
    CMMField* m_measuredText = nullptr;
    CMMRadioField* m_freeSpaceMode = nullptr;
    CGasDescriptionComboBox* m_gasCombo = nullptr;
    CMMField* m_temperatureText = nullptr;
    std::array<std::shared_ptr<CReportGraphData>, 2> m_graphs;
    std::array<std::shared_ptr<CReportGraphWin>, 2> m_graphWindows;
    DSampleMass m_mass;
    bool m_started = false;
};

// Opens the isotherm report's interactive editor as a page of the container
// (the parent window InteractiveEdit is given), on the collected data of
// the list's sample; answers 1 when it opened.
int OpenChemiIsothermInteractiveEditor(CChemiIsothermReport& type, void* container, std::shared_ptr<CADList> list);
