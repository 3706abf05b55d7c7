#pragma once
// The base of the chemisorption report types: a report type with its
// pressure window (first range) and its fit range (second range), both
// absolute and 0 to 1000 mmHg by default, the rule that decides how many
// CADs of a list a type draws, the names of its sub-reports, the curve of
// one sample in a report graph, the pressure table dialog behind a report
// and the hook through which it adds its options to a sample's XML export.
// The ranges are streamed by the types that use them.

#include <functional>
#include <memory>

#include <pugixml.hpp>

#include "reports/CReportTypeBase.h"
#include "foundation/TDynamicTable.h"
#include "foundation/CMMPoint.h"
#include "samples/CPressureRange.h"

class CAD;
class CADList;
class CChemStatSample;
class CReportGraphData;
class CReportParamTable;
class CRSGraphCurveData;
class DPressureAbs;
class DVolumeAds;
class Editor;
template <class X, class Y> class CPlotOptions;
namespace plat { class Window; }

// The symbol of the pressure a chemisorption report shows ("P"): a
// chemisorption run measures absolute pressures and no saturation pressure,
// whatever the pressure-symbol choice of gas adsorption says.
CStr ChemiPressureSymbol();

// The pressure table of a report with its two ranges (the dialog itself
// belongs to the chemisorption pressure grids; until it is registered the
// dialog ends as cancelled and changes nothing).
class CChemStatReportPressuresDialog {
public:
    struct Request {
        bool editable = false;
        int templateId = 13076;
        CAD* cad = nullptr;
        uint16_t kindCode = 0;
        CStr displayName;
        CChemStatPressureRange* first = nullptr;
        CChemStatPressureRange* second = nullptr;
    };
    // Runs the dialog modally; answers true when it ended cancelled.
    using Runner = std::function<bool(Request& request)>;
    static void SetRunner(Runner runner) { RunnerRef() = std::move(runner); }
    static bool Run(Request& request) { return RunnerRef() ? RunnerRef()(request) : true; }

private:
    static Runner& RunnerRef();
};

// Where Edit and InteractiveEdit of a report type class open its editors
// (set at start-up); until set, Edit answers 0 and no editor opens.
template <class Type>
struct TChemiEditorSeams {
    using Opener = std::function<int(Type& report, void* parent, std::shared_ptr<CADList> list)>;
    static Opener& Edit()
    {
        static Opener opener;
        return opener;
    }
    static Opener& Interactive()
    {
        static Opener opener;
        return opener;
    }
};

class CChemStatReportType : public CReportTypeBase {
public:
    // Every chemisorption type takes program switch 13 (the manual isotherm 6).
    static constexpr int32_t ProgramSwitch = 13;
    static constexpr int PressuresTemplate = 13076;

    explicit CChemStatReportType(CCoordSubset* parent, int32_t programSwitch = ProgramSwitch);
    CChemStatReportType(Hub* hub, const CFileSpec& file, uint16_t subsetId, int32_t programSwitch = ProgramSwitch,
                        int mode = 3);
    ~CChemStatReportType() override;

    CChemStatPressureRange& GetFirstRange() { return m_window; }
    CChemStatPressureRange& GetSecondRange() { return m_fit; }
    const CChemStatPressureRange& GetFirstRange() const { return m_window; }
    const CChemStatPressureRange& GetSecondRange() const { return m_fit; }
    // The first range is the report's pressure window, the second its fit range.
    CChemStatPressureRange& GetPressureWindow() { return m_window; }
    CChemStatPressureRange& GetFitRange() { return m_fit; }
    const CChemStatPressureRange& GetPressureWindow() const { return m_window; }
    const CChemStatPressureRange& GetFitRange() const { return m_fit; }

    // Adds the type's options to the sample's XML export; nothing by default.
    virtual void WriteOptionsXml(pugi::xml_node /*parent*/, int /*context*/) {}

    // ---- report generation over a list of CADs -------------------------------------
    virtual bool UsesOverlays() const { return false; }
    // Prepares the type's data from the list; true when it can report.
    virtual bool InitReport(const CADList& /*list*/) { return true; }
    virtual CStr GetSubReportName(int index) const;
    // Writes sub-report index; answers the last item written (the previous
    // one when nothing was written).
    virtual CReportDataItemBase* GenerateSubReport(int index, CChemStatSample* sample, CReportTypeData& report,
                                                   const CADList& list, CReportModel& model,
                                                   CReportDataItemBase* previous);
    // Opens the type's interactive editor over the shared list; the base
    // has none: it lets go of the list and answers 0.
    virtual int InteractiveEdit(plat::Window* parent, CChemStatReportType* isothermReport,
                                std::shared_ptr<CADList> list, int index);
    // The interactive editors the type offers, as the sample's report items.
    int GetReportItemCount() override { return IsSpecialReport(); }
    CStr GetReportItemName(int) override { return GetName(); }
    // How many CADs of the list the type draws.
    uint16_t GetOverlayCount(const CADList& list) const;

    // Adds a curve of two new model columns (x on the x axis key, y on the
    // y axis key) coloured and marked for the overlay and curve index.
    CRSGraphCurveData* AddSampleCurve(CReportGraphData& graph, CReportModel& model, const CStr& title, int32_t xAxis,
                                      int32_t yAxis, int overlayIndex, int twinMode, bool shaded, int curveIndex);

    // The interactive editors' transformed plot: an x axis (key 1) and a y
    // axis (key 2), both automatic and titled as given, and per dataset the
    // type draws and per isotherm kind (first, repeat and, of three kinds,
    // difference) a curve with a twin; the sample's curves carry a fitted
    // line in a paler colour, hidden until there is one.
    void AddInteractiveCurves(CReportModel& model, CReportGraphData& graph, const CADList& list, int kinds = 3,
                              const CStr& xTitle = CStr(u"X-Axis"), const CStr& yTitle = CStr(u"Y-Axis"));
    // Replaces the points of a curve's x and y columns by the given ones,
    // each turned into what is shown by the function.
    static void RefillCurve(CRSGraphCurveData* curve, const TDynamicTableBase<CMMPoint, 0>* points,
                            const std::function<CMMPoint(const CMMPoint&)>& shown);

    // The pressure table dialog for the type's ranges on behalf of an
    // options editor (kind 1008: the first range only).
    void EditPressures(Editor* editor);
    void EditPressuresOf(Editor* editor, CChemStatPressureRange* first, CChemStatPressureRange* second);
    // The dialog of EditPressuresOf for an editable editor: true when it
    // was accepted; a cancelled dialog leaves both ranges as they were.
    bool RunPressuresDialog(bool editable, CChemStatPressureRange* first, CChemStatPressureRange* second);

    static CStr GetRangeModeText(int mode);

    bool IsInteractive() const { return m_interactive; }
    void SetInteractive(bool on) { m_interactive = on; }
    bool IsShowingOverlays() const { return m_showOverlays; }
    void SetShowOverlays(bool on) { m_showOverlays = on; }
    // The sample the type's options belong to, or none.
    CChemStatSample* FindSample() const;

protected:
    // Earlier versions of the program kept the Langmuir, Temkin and script
    // report records without reading them, and a new one went out as the
    // version byte 1 with no body (a default sample file made then holds
    // such records). A record like that takes the type's defaults: true
    // when the record is one, after setting them.
    bool ReadsEmptyEarlierRecord(std::istream& in);

    // ---- the report's message list --------------------------------------------------
    // A dataset of a fit report: text 5422 for the sample (index 0); 5417,
    // then 5416 with the file path shortened to 54 characters for an overlay.
    void AddDatasetHeading(uint16_t index, const CAD& cad);
    // A dataset of the isotherm and analysis reports by its file: 1926, 1925
    // with the shortened file path, 1926.
    void AddFileHeading(const CAD& cad);
    // A fit with too few points: 8119 when the first isotherm has fewer than
    // two; else, when the repeat or the difference is used, 13379 for a
    // repeat and (when used) 13380 for a difference with fewer than two.
    void AddFewPointsMessages(uint16_t firstPoints, uint16_t repeatPoints, uint16_t differencePoints,
                              bool useRepeat, bool useDifference);

    // ---- the options table of AddToReport -------------------------------------------
    // The report item and model that AddToReport writes into.
    struct SOptionsTarget {
        CReportTypeData* report = nullptr;
        CReportModel* model = nullptr;
    };
    // Opens the label/value table that AddToReport starts with, at the top
    // of the report (75 to 550): titled, or with its title row hidden when the
    // title is empty. False (nothing made) without an item or a model.
    static bool StartOptionsTable(void* item, void* model, CReportParamTable& table, SOptionsTarget& target,
                                  const CStr& title = CStr());
    // Lets go of a finished table: answers its item, to link the next after.
    static CReportDataItemBase* FinishOptionsTable(CReportParamTable& table);
    // The isotherm plot's switch of a fit report in a table of its own after
    // the previous item and, while it is on, the plot's options titled with
    // the caption.
    static void AddIsothermPlotOptions(const SOptionsTarget& target, CReportDataItemBase* previous, int16_t shown,
                                       const CPlotOptions<DPressureAbs, DVolumeAds>& plot, int captionId,
                                       bool withDisplay);

    // Edit and InteractiveEdit through the seams of the type's class.
    template <class Type>
    uint16_t EditThroughSeam(Type& self, void* container)
    {
        const auto& opener = TChemiEditorSeams<Type>::Edit();
        if (!opener || !IsEditable())
            return 0;
        return opener(self, container, nullptr) ? 1 : 0;
    }
    template <class Type>
    int InteractiveEditThroughSeam(Type& self, plat::Window* parent, std::shared_ptr<CADList> list)
    {
        const auto& opener = TChemiEditorSeams<Type>::Interactive();
        if (!opener)
            return CChemStatReportType::InteractiveEdit(parent, nullptr, std::move(list), 0);
        return opener(self, parent, std::move(list)) ? 1 : 0;
    }

private:
    CChemStatPressureRange m_window;
    CChemStatPressureRange m_fit;
    bool m_showOverlays = true;
    bool m_interactive = false;
};

// A report type class (Type, over Base) whose Edit and InteractiveEdit open
// the editors set for the class at start-up; until they are set Edit answers
// 0 and InteractiveEdit lets go of the list and answers 0.
template <class Type, class Base = CChemStatReportType>
class TChemiEditableReportType : public Base {
public:
    using Base::Base;
    using EditorOpener = typename TChemiEditorSeams<Type>::Opener;
    static void SetEditorOpener(EditorOpener opener) { TChemiEditorSeams<Type>::Edit() = std::move(opener); }
    static void SetInteractiveEditorOpener(EditorOpener opener)
    {
        TChemiEditorSeams<Type>::Interactive() = std::move(opener);
    }

    uint16_t Edit(void* container) override { return this->EditThroughSeam(static_cast<Type&>(*this), container); }
    int InteractiveEdit(plat::Window* parent, CChemStatReportType*, std::shared_ptr<CADList> list, int) override
    {
        return this->InteractiveEditThroughSeam(static_cast<Type&>(*this), parent, std::move(list));
    }
};
