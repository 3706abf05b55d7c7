#pragma once
// The live view of a chemisorption analysis in the analysis wizard: a
// plain view whose whole client area is the live graph of the run, which
// draws the first and (when measured) the repeat isotherm of every port's
// sample collected so far, in the current units, and redraws when a port's
// collected data or a unit change. The graph's two options (thermal
// transpiration correction, linear or logarithmic pressure axis) are kept
// per analyzer unit in the profile, section "Unit %d".

#include <functional>
#include <memory>

#include "chemisorption/documents/CollectedData.h"
#include "forms/CMMDrawView.h"
#include "instrument/wizard/CWizardHeader.h"
#include "reports/graph/CLiveGraphBase.h"

class CAnalysisSamplesData;
class CChemStatPressureTable;
class CMMFormDialog;
class CIniFile;

class CChemStatAnalysisStateGraphView : public CLiveGraphBase,
                                        public CollectedDataListener,
                                        public CBaseUnitsNotify,
                                        public ILiveGraphView {
public:
    enum ELiveGraphPressScale : int16_t { Linear = 0, Logarithmic = 1 };
    static constexpr int OptionsTemplate = 13084;
    // The end of the options dialog while the view goes.
    static constexpr int EndedByView = 8;

    CChemStatAnalysisStateGraphView(CMMViewFrame* frame, plat::Window* parent,
                                    std::shared_ptr<CAnalysisSamplesData> samples, const plat::Rect& rect);
    ~CChemStatAnalysisStateGraphView() override;

    virtual void EditOptions();
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void Refresh();

    // CollectedDataListener, CBaseUnitsNotify
    void CollectedDataChanged(CollectedData&) override { Refresh(); }
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    // ILiveGraphView: the unit whose profile section holds the options.
    void SetUnitNumber(int unit) override { SetUnit(unit); }
    void ShowGraph() override { EditOptions(); }
    void Hook3() override { LoadSettings(); }

    ELiveGraphPressScale GetPressureScale() const { return m_scale; }
    bool GetThermalTranspiration() const { return m_thermTrans; }
    CMMFormDialog* GetOptionsDialog() const { return m_dialog; }
    // The profile the options live in (the program's, unless a test sets one).
    static void SetProfile(const CIniFile* profile) { ProfileRef() = profile; }

private:
    void AddPortCurve(int port, CChemStatPressureTable& table, bool first);
    void StopMonitoring();
    static const CIniFile* Profile();
    static const CIniFile*& ProfileRef();

    std::shared_ptr<CAnalysisSamplesData> m_samples;
    ELiveGraphPressScale m_scale = Linear;
    bool m_thermTrans = false;
    CMMFormDialog* m_dialog = nullptr;
    std::vector<CollectedData*> m_monitored;
};

class CChemStatAnalysisStateView : public CMMDrawView {
public:
    CChemStatAnalysisStateView(CMMViewFrame* frame, const plat::Rect& rect,
                               std::shared_ptr<CAnalysisSamplesData> samples);
    ~CChemStatAnalysisStateView() override;

    void Draw(plat::DC&) override {}
    void OnSized(int, int width, int height) override;
    void RefreshGraph();
    CChemStatAnalysisStateGraphView* GetGraph() const { return m_graph.get(); }
    // The state that made the view forgets it when the view goes first.
    void SetOnDestroyed(std::function<void()> hook) { m_onDestroyed = std::move(hook); }

private:
    std::unique_ptr<CChemStatAnalysisStateGraphView> m_graph;
    std::function<void()> m_onDestroyed;
};
