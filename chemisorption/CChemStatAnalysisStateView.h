#pragma once
// The live view of a chemisorption analysis in the analysis wizard: the
// samples of the run and their graph. Until the live graph comes, the view
// lists the samples of the run and its graph stays empty.

#include <functional>
#include <memory>

#include "forms/CMMDrawView.h"

class CAnalysisSamplesData;

class CChemStatAnalysisStateView : public CTextView {
public:
    CChemStatAnalysisStateView(CMMViewFrame* frame, const plat::Rect& rect,
                               std::shared_ptr<CAnalysisSamplesData> samples);
    ~CChemStatAnalysisStateView() override;

    // Shows the samples of the run again.
    void RefreshSamples();
    // The graph view (empty for now).
    void RefreshGraph() { ++m_graphRefreshes; }
    int GetGraphRefreshCount() const { return m_graphRefreshes; }
    // The state that made the view forgets it when the view goes first.
    void SetOnDestroyed(std::function<void()> hook) { m_onDestroyed = std::move(hook); }

private:
    std::shared_ptr<CAnalysisSamplesData> m_samples;
    int m_graphRefreshes = 0;
    std::function<void()> m_onDestroyed;
};
